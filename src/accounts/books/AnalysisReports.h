#pragma once

#include "accounts/books/LedgerAnalysis.h"
#include "core/formstate/ColumnReportSender.h"

#include <QStringList>
#include <functional>

namespace drav {

// Print widths of the balance listing; a width of 0 leaves its column out.
struct BalanceListWidths {
    int name = 24;
    int opening = 15;
    int debit = 12;
    int credit = 12;
    int closing = 15;
};
// The ledgers of an analysis as a column report in code order, always in actual amounts, with the title,
// date, ledger and filter lines as headings and a grand total.
ColumnReport balanceListReport(const LedgerAnalysis &analysis, const BalanceListWidths &widths = {});

// The ledger details of marked ledgers: their full ledger accounts over the range as one report.
struct LedgerDetailsRequest {
    QStringList codes;
    QDate from;
    QDate to;
    bool partyPageBreak = false; // each ledger on a page of its own, named in the first heading
    bool index = false;          // the text output ends with an index of the ledgers and their pages
    bool showMultiple = false;   // the other lines of a voucher of several lines are shown
    int firstPage = 1;
    MarkChoice marks = MarkChoice::All; // which postings of each ledger
    // Date, particulars, bill number, debit, credit, balance; 0 leaves a column out.
    int widths[6] = {11, 30, 10, 13, 13, 16};
};
// The ledger rows are made by the printed ledger account of the report area, which installs the maker.
using LedgerDetailsMaker = std::function<ColumnReport(const LedgerDetailsRequest &)>;
LedgerDetailsMaker setLedgerDetailsMaker(LedgerDetailsMaker maker);
// The report: per ledger in code order a group headed "(code)name" with an opening line, the entries with
// their running balance, a closing line and the ledger's debit and credit subtotals; codes that are no
// ledger are left out. AppError 1122 when no maker is installed.
ColumnReport ledgerDetailsReport(const LedgerDetailsRequest &request);

} // namespace drav
