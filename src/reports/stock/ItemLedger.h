#pragma once

#include "reports/stock/StockReports.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// What one item's stock ledger covers: the whole days from `from` to `to`, in one godown and for one
// ledger account when they are given, and only the transaction codes listed (none listed: every code).
struct ItemLedgerQuery {
    QString icode;
    QDate from;
    QDate to;
    QString godown;
    QString ledger;
    QStringList tcs;
    bool inQty2 = false; // count the second quantity
};

// One stock-moving item row. `received` and `issued` are the counted quantity on its side (0 on the other);
// `balance` the running balance after the row, at full precision.
struct ItemLedgerLine {
    QDate date; // the ledger shows days only
    QString ri;
    QString tc;
    QString billNo;
    QString partyBillNo; // the bill's party number, or the own number when it has none
    QString account;     // the account's name, with "(" the bill's party name ")" when it has one
    QString narration;
    QString batchNo; // codefld1, as stored
    QString codeField2;
    double qty = 0;
    double qty2 = 0;
    double qty3 = 0;
    double rate = 0;
    double received = 0;
    double issued = 0;
    double balance = 0;
};

struct ItemLedger {
    ItemLedgerQuery query;
    QString name;
    double opening = 0;
    double closing = 0;
    int decimals = 0; // of the quantity counted (SYimdecimal or SYimdecqty2)
    QList<ItemLedgerLine> lines;
};

// The ledger: the opening balance is the stock before `from` by getStockAsOn, the lines are the rows in
// the range that the same stock rule counts (a cancelled row, a consignment sale, an "X"/"O" row and a row
// kept out of the stock in hand are not lines), ordered by date, the code's place in tcmas, code, bill
// number and S before R before I. So the closing balance is always the stock as on `to`.
ItemLedger loadItemLedger(const ItemLedgerQuery &query, Connection *conn = nullptr);

// The transaction codes that the item's rows carry, with their names, for the code filter.
QList<QPair<QString, QString>> itemLedgerCodes(const QString &icode, Connection *conn = nullptr);

// The printed ledger: an "OPENING BALANCE" row and then the lines, with the print widths of the window's
// boxes (zqldate, zqlbillno, zqlname, zqlreceive, zqlissue, zqlbalance).
StockPrint itemLedgerReport(const ItemLedger &ledger, const QString &ledgerName, const WidthTexts &widths);

} // namespace drav
