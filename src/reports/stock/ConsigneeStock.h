#pragma once

#include "reports/stock/StockReports.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// One item's stock at a consignee: a party whose bills carry it as sale account. Goods sent to it ("I",
// "O") are received, its returns and uses ("R", "S", "X") issued.
struct ConsigneeLedgerLine {
    QDate date;
    QString ri;
    QString tc;
    QString billNo;
    QString party; // the row's account's name, or two blanks without one
    QString narration;
    double received = 0;
    double issued = 0;
    double balance = 0; // running, at full precision
};

struct ConsigneeLedger {
    QString icode;
    QString consignee; // its account code (bill.saleac)
    QDate from;
    QDate to;
    double opening = 0;
    double closing = 0;
    QList<ConsigneeLedgerLine> lines;
};

// The whole days from `from` to `to`: the opening is what the consignee held before `from` by
// getItemQtyAsOn (sign reversed) with the consignee's "X" rows of the day before too, the lines are the live
// rows of its bills in the range by bill date and bill number, so the closing is what it holds at the end
// of `to`.
ConsigneeLedger loadConsigneeLedger(const QString &icode, const QString &consignee, const QDate &from,
                                    const QDate &to, Connection *conn = nullptr);

// The printed ledger: an "OPENING BALANCE" line and then the lines, with the widths of zqldate, zqlbillno,
// zqlname, zqlreceive, zqlissue and zqlbalance (at most 50; an empty box leaves the column out).
StockPrint consigneeLedgerPrint(const ConsigneeLedger &ledger, const QString &consigneeName,
                                const QString &itemName, const WidthTexts &widths);

// The item groups from `group` down (the group first, the others by code); a group met twice is listed once,
// so a loop in the tree ends. Empty when the group does not exist.
QStringList groupTree(const QString &group, Connection *conn = nullptr);

} // namespace drav
