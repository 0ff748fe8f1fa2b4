#pragma once

#include "accounts/books/Books.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace drav {

class Connection;

// One item line of a bill, as the books print it under a voucher line.
struct BookItemLine {
    QString name;
    double rate = 0;
    double qty = 0;
    double qty2 = 0;
    QString unit;
    double amt = 0;
    double discper = 0;
    double discamt = 0;
};

// The transport details of a bill, as the ledger print shows them under the bill's line. An invalid
// grdate is no date.
struct TransportDetail {
    QString gr;
    QDateTime grdate;
    QString grto;
    QString trans;
    QString pvt;
};

// True when the account's group (client.sgrp), or the code itself when codeIsGroup, is one of the
// trading groups SALE, PURC, SALERETU, PURCRETU, CHALSALE, CHALRECV (ignoring case and blanks).
bool getLedgerKind(const QString &code, bool codeIsGroup, Connection *conn = nullptr);

// The item rows of the bill (its number and code together), cancelled rows included, in the bill's row
// order. A Null number reads as 0.
QList<BookItemLine> loadBillItems(const QString &billNo, const QString &tc, Connection *conn = nullptr);

// The item lines of each of the bills as the books list them (what loadBillItems reads for one bill), read
// together: a few statements for any number of bills. A bill without item rows is left out.
BookBillItems readBookBillItems(const QList<BookBill> &bills, Connection &conn);

// The transport details of the bill.
QList<TransportDetail> getBillTransport(const QString &billNo, const QString &tc, Connection *conn = nullptr);

// The number-format kind of a report column: 2 when decimals are shown, else 1.
inline int toTwoOne(int showDecimals)
{
    return showDecimals != 0 ? 2 : 1;
}
// The number-format kind of a column's amount type: 1 for 1, 4 for 3, 2 for anything else.
inline int mapAmtType(long amountType)
{
    return amountType == 1 ? 1 : amountType == 3 ? 4 : 2;
}

// A report value by key, with its tool-tip. Nothing fills the registry, so every key answers an empty
// text and the tool-tip stays as it was.
QString getRepoValue(const QString &key, QString &tooltipOut);

} // namespace drav
