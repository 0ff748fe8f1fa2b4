#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace drav {

class Connection;

// One column of `dravsetvars`, the one row of billing defaults: a ledger (a `client` code) or the starting
// number of a bill series.
struct BillingDefaultField {
    QString column;
    QString caption;
    bool ledger = false;
};

// Every column the billing settings write, series first, then the ledgers, in the order they are shown.
// `CresalaAC` is not among them: no bill reads it.
const QList<BillingDefaultField> &billingDefaultFields();

// The stored row, column -> trimmed value; every field empty when the table has no row.
QMap<QString, QString> loadBillingDefaults(Connection *conn = nullptr);
bool hasBillingDefaults(Connection *conn = nullptr);

// Replaces the row with one holding these values, in one transaction (all rows deleted, one inserted).
// Managers only. A ledger that is not in the ledger list is refused before anything is written; a ledger is
// stored as the ledger list spells its code.
void saveBillingDefaults(const QMap<QString, QString> &values, Connection *conn = nullptr);

// The line a refusal adds to name the window where what is missing is set: the bill series, the party and
// the sale account of a new bill and of a new refund (the billing settings), the sale tax categories (their
// master, and the tuning screen of the sale or of the sale return, which gives a new bill its category).
QString billSeriesWhere();
QString defaultPartyWhere();
QString saleAccountWhere();
QString refundSaleAccountWhere();
QString taxCategoryWhere(bool saleReturn = false);

} // namespace drav
