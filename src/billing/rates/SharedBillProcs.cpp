/*
 * Reads saved bills back for the books and ledger prints: item rows from billtr and transport
 * details from bill, and tells whether an account belongs to a trading group. The single-bill
 * loaders share billRows, which matches number and code together, while readBookBillItems builds
 * its own batched statements so that many bills cost few round trips. Nothing here writes to the
 * database.
 */
#include "billing/rates/SharedBillProcs.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Dialect.h"
#include "core/db/TableBuilder.h"

#include <QSet>

namespace drav {

namespace {

// Columns, table and order go into the statement's text as they are, so they must come from code
// and not from user input; only the number and code are bound. A non-empty order must begin with
// its own space.
Recordset billRows(const QString &columns, const QString &table, const QString &billNo, const QString &tc,
                   const QString &order, Connection *conn)
{
    OpenOptions o;
    o.conn = &connOrMain(conn);
    return openRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE billno = ? AND tc = ?%3").arg(columns, table, order),
        {rtrim(billNo), rtrim(tc)}, o);
}

} // namespace

bool getLedgerKind(const QString &code, bool codeIsGroup, Connection *conn)
{
    QString group = code;
    if (!codeIsGroup) {
        OpenOptions o;
        o.conn = &connOrMain(conn);
        const Recordset rs =
            openRecordset(QStringLiteral("SELECT sgrp FROM client WHERE code = ? LIMIT 1"), {rtrim(code)}, o);
        // An account that is not in client gets an empty group, which matches no trading group, so
        // the answer is false.
        group = rs.isEmpty() ? QString() : toText(rs.value(0));
    }
    static const QStringList trading = {QStringLiteral("SALE"),     QStringLiteral("PURC"),
                                        QStringLiteral("SALERETU"), QStringLiteral("PURCRETU"),
                                        QStringLiteral("CHALSALE"), QStringLiteral("CHALRECV")};
    return trading.contains(group.trimmed().toUpper());
}

QList<BookItemLine> loadBillItems(const QString &billNo, const QString &tc, Connection *conn)
{
    QList<BookItemLine> items;
    // desc is a reserved word in SQL, so the name is quoted by the connection's dialect; the
    // result column is still read by its plain name.
    const QString desc = connOrMain(conn).dialect().quoteIdent(QStringLiteral("desc"));
    Recordset rs = billRows(QStringLiteral("icode, rate, qty2, qty, unit, amt, %1, disc, discp").arg(desc),
                            QStringLiteral("billtr"), billNo, tc, QStringLiteral(" ORDER BY sno"), conn);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        BookItemLine s;
        s.amt = toNumber(rs.value(QStringLiteral("amt")));
        s.name = toText(rs.value(QStringLiteral("desc")));
        s.qty = toNumber(rs.value(QStringLiteral("qty")));
        s.rate = toNumber(rs.value(QStringLiteral("rate")));
        s.unit = toText(rs.value(QStringLiteral("unit")));
        s.qty2 = toNumber(rs.value(QStringLiteral("qty2")));
        s.discper = toNumber(rs.value(QStringLiteral("discp")));
        s.discamt = toNumber(rs.value(QStringLiteral("disc")));
        items.append(s);
    }
    return items;
}

BookBillItems readBookBillItems(const QList<BookBill> &bills, Connection &conn)
{
    QSet<QString> wanted, tcs, seen;
    QStringList numbers;
    for (const BookBill &b : bills) {
        // The exact pairs are kept because the statements filter number and code separately: for
        // 5/SA and 7/PU they can also bring back 5/PU and 7/SA, which the check against wanted
        // drops.
        wanted.insert(bookBillKey(b.billNo, b.tc));
        tcs.insert(rtrim(b.tc).toUpper());
        const QString number = rtrim(b.billNo);
        // A number is asked for once, ignoring case. Under two codes it could otherwise land in
        // two batches, and as every batch filters on all the codes, its rows would be listed
        // twice.
        if (!seen.contains(number.toUpper())) {
            seen.insert(number.toUpper());
            numbers << number;
        }
    }
    const Dialect &d = conn.dialect();
    const SqlPart codes = d.inList(QStringLiteral("tc"), QStringList(tcs.cbegin(), tcs.cend()));
    BookBillItems out;
    // The numbers go a few hundred to a statement, well within what either kind binds.
    constexpr qsizetype kPerStatement = 500;
    // 1200 numbers make batches of 500, 500 and 200; no bills make none and give an empty result.
    // A number lies in one batch only, so ORDER BY sno keeps each bill's rows in order even when
    // bills are interleaved.
    for (qsizetype first = 0; first < numbers.size(); first += kPerStatement) {
        const SqlPart part = d.inList(QStringLiteral("billno"), numbers.mid(first, kPerStatement));
        SqlResult q =
            conn.run(QStringLiteral("SELECT billno, tc, %1, qty, rate, amt FROM billtr WHERE %2 AND %3 "
                                    "ORDER BY sno")
                         .arg(d.quoteIdent(QStringLiteral("desc")), part.sql, codes.sql),
                     part.params + codes.params);
        while (q.next()) {
            const QString key = bookBillKey(toText(q.value(0)), toText(q.value(1)));
            if (wanted.contains(key))
                out[key] << BookBillItem{toText(q.value(2)), toNumber(q.value(3)), toNumber(q.value(4)),
                                         toNumber(q.value(5))};
        }
    }
    return out;
}

QList<TransportDetail> getBillTransport(const QString &billNo, const QString &tc, Connection *conn)
{
    QList<TransportDetail> details;
    Recordset rs = billRows(QStringLiteral("girno, girto, girdate, transport, pvtmark"),
                            QStringLiteral("bill"), billNo, tc, {}, conn);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        TransportDetail d;
        d.gr = toText(rs.value(QStringLiteral("girno")));
        d.grdate = toDateTime(rs.value(QStringLiteral("girdate")));
        d.grto = toText(rs.value(QStringLiteral("girto")));
        d.pvt = toText(rs.value(QStringLiteral("pvtmark")));
        d.trans = toText(rs.value(QStringLiteral("transport")));
        details.append(d);
    }
    return details;
}

QString getRepoValue(const QString &key, QString &tooltipOut)
{
    Q_UNUSED(key);
    Q_UNUSED(tooltipOut);
    return {};
}

} // namespace drav
