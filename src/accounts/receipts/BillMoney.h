#pragma once

#include "core/numbering/TxCode.h"

#include <QList>
#include <QString>

namespace drav {

class Connection;

// What a bill still owes is measured from one of two records of what it asked: its net (the receipt
// windows), or its party account's postings that refer to it, debits less credits (the balance payment).
// Either way what the other roads took is taken off too: the receipts' paid-bill rows of its number, and
// the party's credits that refer to it.
enum class BillBalanceMeasure { Receipts, Books };

// Money a road takes against one bill, the bill found by its number and code.
struct MoneyOnBill {
    QString billNo;
    TxCode tc = TxCode::Sale;
    double amount = 0;
};

// A bill as the judge read it under its lock.
struct HeldBill {
    QString billNo; // as asked, trimmed
    TxCode tc = TxCode::Sale;
    bool found = false;
    double amount = 0; // its net
    QString ledger;    // its party account
    double balance = 0;
};

struct BillMoneyVerdict {
    QList<HeldBill> bills; // each bill once, in the order the parts first name it
    // The first bill that the parts naming it together take beyond its balance (within half a paisa);
    // empty when every part fits. A bill that is not there owes nothing.
    QString overBillNo;
    bool within() const { return overBillNo.isEmpty(); }
    // The bill of that number (ignoring case and blanks around it) and code as read; an empty one when the
    // parts did not name it.
    HeldBill bill(const QString &billNo, TxCode tc) const;
};

// The one judge of money taken against bills, inside the caller's save transaction: each bill's lock and
// then its row's, in one order (by code, then number) so two PCs never wait on each other crosswise, then
// its balance read under them. What another PC takes against the bill meanwhile waits for this save's end,
// and this save sees what an earlier one committed.
BillMoneyVerdict judgeMoneyOnBills(Connection &conn, const QList<MoneyOnBill> &parts,
                                   BillBalanceMeasure measure);

// A bill's balance by the measure as it stands, without a lock: what a window lists.
double billBalance(Connection &conn, const QString &billNo, TxCode tc, BillBalanceMeasure measure);

// The books' balance of the bill `b` as a column of a query over `bill b`.
QString booksBalanceSql();

} // namespace drav
