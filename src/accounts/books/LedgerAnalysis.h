#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace drav {

class Connection;

// Which ledgers the analysis keeps by their closing balance.
enum class BalanceShow { All, Zero, NonZero, Credit, Debit };
// Which voucher lines count: all, only unmarked (NULL, '' and 'Y') or only marked ('N').
enum class MarkChoice { All, Unmarked, Marked };

// What the user asked for. An empty filter code means that filter is not ticked.
struct LedgerAnalysisQuery {
    QDate from;
    QDate to;
    bool allLedgers = true; // false: only codes from fromLedger to toLedger, both included
    QString fromLedger;
    QString toLedger;
    QString group;
    QString category;
    QString area;
    QString salesman;
    bool interchangeDebtors = false; // group DEBTOR or CREDITOR takes the ledgers of both kinds
    MarkChoice marks = MarkChoice::All;
    BalanceShow show = BalanceShow::All;
    bool hideIdle = false; // leave out ledgers without debits or credits in the range
};

// One ledger's four figures, debit balances positive, in whole currency units.
struct LedgerBalanceRow {
    QString code;
    QString name;
    double opening = 0;
    double debit = 0;
    double credit = 0;
    double closing = 0;
};

struct LedgerAnalysis {
    LedgerAnalysisQuery query;    // the options in force when the rows were read
    QList<LedgerBalanceRow> rows; // in code order
    double totalOpening = 0;
    double totalDebit = 0;
    double totalCredit = 0;
    double totalClosing = 0;
};

// Every ledger with lines up to the end of the to day: everything before the from day is its opening, the
// lines of the range its debits and credits. Sums are rounded to three places in the database and balances
// compare with the half-paisa tolerance, so 0.10 + 0.20 - 0.30 is a zero balance.
LedgerAnalysis analyseLedgers(const LedgerAnalysisQuery &query, Connection *conn = nullptr);

// The divisor of a "Show Figures In" choice: 1, 100, 1000 or 100000.
enum class FigureUnit { Units, Hundreds, Thousands, Lakhs };
int unitDivisor(FigureUnit unit);
// "Figures in Hundred's" and the like; empty for units.
QString unitCaption(FigureUnit unit);

// A figure in a unit with two decimals and grouping: 12345 in hundreds is "123.45". Balances carry " Dr" or
// " Cr" (none for zero).
QString analysisAmount(double value, FigureUnit unit);
QString analysisBalance(double value, FigureUnit unit);

// The title lines: "From Date :- 01/Apr/2024 to Date :- 31/Mar/2025", the ledger range and the filters.
QString analysisDateTitle(const LedgerAnalysisQuery &query);
QString analysisLedgerTitle(const LedgerAnalysisQuery &query);
QString analysisFilterTitle(const LedgerAnalysisQuery &query);

} // namespace drav
