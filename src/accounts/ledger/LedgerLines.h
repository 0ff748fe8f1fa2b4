#pragma once

#include "accounts/posting/PostingCommon.h"
#include "core/StoredMoment.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace drav {

class Connection;

// What one ledger account shows: the account, the period and which of its postings.
struct LedgerQuery {
    QString acode;
    QDate from;
    QDate to;
    RowFilter filter;                               // the opener's condition and the chosen transaction codes
    bool showMultiple = true;                       // false: the lines of one voucher fold into one entry
    QString clientTable = QStringLiteral("CLIENT"); // where the account's row is; see isLedgerClientTable
};

// One entry of the ledger, amounts in actual figures.
struct LedgerEntry {
    // Invalid when the posting has no date. Kept as read: a year's entries are many, the rows shown few.
    StoredMoment vdate;
    double amt = 0; // never negative; drcr tells the side
    QString drcr;   // "D" or "C"
    double debit = 0;
    double credit = 0;
    double balance = 0;  // running balance after the entry
    QString particulars; // the counter account's name (narr2)
    QString billNoShown; // the party's own bill number for purchases and sale returns, else billNo
    QString narr;
    QString vcode;
    QString tc;
    QString cacode;
    QString chequeText; // "Chq No.… Dt::…" with a "Drawn On::" line where the rules allow
    QString billNo;     // as posted
    QString chqno;
    QString bank;

    // 01/01/1900 is the date of opening postings: shown without a date, counted in the balances.
    bool hasShownDate() const;
};

} // namespace drav

// A year's entries grow their list in place.
Q_DECLARE_TYPEINFO(drav::LedgerEntry, Q_RELOCATABLE_TYPE);

namespace drav {

struct LedgerAccount {
    QString acode;
    QString name;
    QString group; // the account's sub-group, trimmed and in capitals
    LedgerQuery query;
    double opening = 0; // everything before the first day at 00:00
    QList<LedgerEntry> entries;
    double debitTotal = 0;
    double creditTotal = 0;
    double closing = 0;
    QDate lockDate; // the settled-up-to day when locks are on and one is after 01/01/1980; else invalid

    QString lockCaption() const;
};

// The tables an account's row may be read from: "client", and tables registered by the ledger analysis.
bool isLedgerClientTable(const QString &table);
void registerLedgerClientTable(const QString &table);

// An account's name and sub-group as its table holds them.
struct LedgerAccountName {
    QString name;
    QString group; // upper case, trimmed
};

// The account's name and sub-group from its table; nothing when it has no row there.
std::optional<LedgerAccountName> readLedgerAccount(const QString &acode, const QString &clientTable,
                                                   Connection *conn = nullptr);

// Loads the ledger: the opening balance, every entry of the period with its running balance and cheque text,
// the totals and the lock day. The period is half-open: the last day counts to its end.
LedgerAccount loadLedger(const LedgerQuery &query, Connection *conn = nullptr);

// The figures of the ledger in a unit ("Show in": 1, 100, 1000 or 100000), always computed from the actual
// amounts, so one unit after another never compounds.
struct LedgerFigures {
    double opening = 0;
    QList<double> debits;
    QList<double> credits;
    QList<double> balances;
    double debitTotal = 0;
    double creditTotal = 0;
    double closing = 0;
};
LedgerFigures ledgerFigures(const LedgerAccount &ledger, int divisor);

// The ledger's grid: a row per entry, its texts made when a cell is read, so a year's ledger holds no text
// per cell. The columns: date, debit, credit, balance (20 places), particulars, bill number shown,
// description, voucher code, code, counter code, cheque text, bill number posted, actual amount, side.
// After a change of unit (`rescaled`) the side without an amount shows 0.00. It shares the entries and
// figures it was made from; the grouping of amounts is read once, when it is made.
class LedgerGrid {
public:
    enum Column : int {
        Date,
        Debit,
        Credit,
        Balance,
        Particulars,
        BillNoShown,
        Narration,
        VoucherCode,
        Tc,
        CounterCode,
        ChequeText,
        BillNo,
        Amount,
        Side,
        ColumnCount
    };

    LedgerGrid() = default;
    LedgerGrid(const LedgerAccount &ledger, const LedgerFigures &figures, bool rescaled);

    int rowCount() const { return int(m_entries.size()); }
    // The text of a cell; empty outside the grid.
    QString text(int row, int column) const;
    // The cell as the grid's table holds it: always text, an invalid value outside the grid.
    QVariant cell(int row, int column) const;

private:
    QString sideText(double amount) const;

    QList<LedgerEntry> m_entries;
    QList<double> m_debits;
    QList<double> m_credits;
    QList<double> m_balances;
    bool m_rescaled = false;
    bool m_international = false;
};

// "1,250.00 Dr" / "1,250.00 Cr": a balance of 0 or more is a debit balance. With a width the text is fitted
// into it and right-aligned.
QString balanceText(double balance, int width = 0);
// An amount with two decimals and grouping; zero shows as the zero text.
QString amountText(double amount);
// "05/APR/2024"; empty for a date that is not shown.
QString ledgerDateText(const LedgerEntry &entry);

// The ledger's filter with the chosen transaction codes added to the opener's own condition; no codes
// keeps `current` as it is.
RowFilter withTypes(const RowFilter &original, const RowFilter &current, const QStringList &tcs);

} // namespace drav
