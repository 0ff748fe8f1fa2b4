#include "accounts/posting/LedgerWork.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/schema/Schema.h"

#include <cmath>

namespace drav {

namespace {

const char *const kEntryColumns = "vdate,'' as vamtd,'' as vamtc,'' as vbal,narr2,'' as "
                                  "vbillno,narr,vcode,tc,cacode,'' as vchqdt,billno,amt,drcr,"
                                  "chqno,chqdt,bank,refno,rectno,grp,sgrp,acode,active";
// What the ledger reads of each line, in the order of LedgerLineColumn.
const char *const kLineColumns = "vdate,narr2,narr,vcode,tc,cacode,billno,amt,drcr,chqno,chqdt,bank";
const char *const kFoldColumns[] = {"drcr",  "billno", "acode", "amt",    "vdate",  "vcode",
                                    "grp",   "sgrp",   "tc",    "narr",   "narr2",  "active",
                                    "chqno", "chqdt",  "bank",  "cacode", "rectno", "refno"};

// Month or day of the month of `vdate` as a whole number.
QString datePartSql(const Connection &conn, bool month)
{
    if (conn.isPostgresDb())
        return QStringLiteral("CAST(EXTRACT(%1 FROM vdate) AS integer)").arg(month ? "MONTH" : "DAY");
    return QStringLiteral("CAST(strftime('%1', vdate) AS INTEGER)").arg(month ? "%m" : "%d");
}

KindHints entryHints()
{
    KindHints h;
    for (const char *c : {"vamtd", "vamtc", "vbal", "vbillno", "vchqdt"})
        h.insert(QString::fromLatin1(c), ColumnKind::Text);
    return h;
}

Recordset open(Connection &conn, const QString &sql, const QVariantList &params, const KindHints &hints)
{
    OpenOptions o;
    o.conn = &conn;
    o.hints = hints;
    return openRecordset(sql, params, o);
}

bool sameVoucher(const QVariantMap &a, const QVariantMap &b)
{
    auto key = [](const QVariantMap &r, const char *c) {
        return toText(r.value(QString::fromLatin1(c))).trimmed().toUpper();
    };
    return key(a, "vcode") == key(b, "vcode") && key(a, "tc") == key(b, "tc");
}

double signedAmt(const QVariantMap &r)
{
    const double amt = toNumber(r.value(QStringLiteral("amt")));
    return toText(r.value(QStringLiteral("drcr"))).trimmed().toUpper() == QLatin1String("D") ? amt : -amt;
}

void saveFolded(Connection &conn, const QVariantMap &row)
{
    QStringList names, marks;
    QVariantList values;
    for (const char *c : kFoldColumns) {
        names << QString::fromLatin1(c);
        marks << QStringLiteral("?");
        QVariant v = row.value(QString::fromLatin1(c));
        if (v.typeId() == QMetaType::QString) v = rtrim(v.toString());
        if (qstrcmp(c, "active") == 0 && v.isNull()) v = QString(""); // the work table requires it
        values << v;
    }
    conn.execute(
        QStringLiteral("insert into TMPLEDGER (%1) values (%2)").arg(names.join(','), marks.join(',')),
        values);
}

// Folds the entry rows voucher by voucher into TMPLEDGER: the net amount on its side, and the narrations of
// the largest line (the later one when two are equal).
void foldInto(Connection &conn, Recordset &entries)
{
    createWorkTable(conn, QStringLiteral("tmpledger"));
    conn.execute(QStringLiteral("DELETE FROM TMPLEDGER"));
    QVariantMap work;
    double largest = 0;
    for (entries.moveFirst(); !entries.eof(); entries.moveNext()) {
        const QVariantMap row = entries.currentRow();
        if (work.isEmpty() || !sameVoucher(work, row)) {
            if (!work.isEmpty()) saveFolded(conn, work);
            work = row;
            largest = std::abs(toNumber(row.value(QStringLiteral("amt"))));
            continue;
        }
        const double net = signedAmt(work) + signedAmt(row);
        work.insert(QStringLiteral("amt"), std::abs(net));
        work.insert(QStringLiteral("drcr"), net < 0 ? QStringLiteral("C") : QStringLiteral("D"));
        const double amt = std::abs(toNumber(row.value(QStringLiteral("amt"))));
        if (amt >= largest) {
            largest = amt;
            work.insert(QStringLiteral("narr"), row.value(QStringLiteral("narr")));
            work.insert(QStringLiteral("narr2"), row.value(QStringLiteral("narr2")));
        }
    }
    if (!work.isEmpty()) saveFolded(conn, work);
}

// The account's lines from the first to the last day, whole days, within the filter.
SqlPart entryCondition(Connection &c, const QString &acode, const QDate &from, const QDate &to,
                       const RowFilter &filter)
{
    SqlPart cond{QStringLiteral(" acode = ? and vdate >= ? and vdate < ? "),
                 {rtrim(acode), isoDateTime(QDateTime(from, QTime(0, 0))), isoDateTime(endOfDayBound(to))}};
    appendCond(cond, filterSql(c, QStringLiteral("accounts"), filter));
    return cond;
}

QString entryOrder(const Connection &c, const QString &orderSuffix, int orderByBill)
{
    const QString suffix = orderSuffix.trimmed().toUpper();
    if (!(suffix.isEmpty() || suffix == QLatin1String("ASC") || suffix == QLatin1String("DESC")))
        throw AppError(ErrGeneral, QStringLiteral("Unknown order: ") + orderSuffix);
    // Lines of one voucher on one day keep the order they were written in (the fold takes the later of two
    // equal lines), whatever index the database reads them through.
    return QStringLiteral(" order by vdate%1,vcode,tc %2, %3 %2")
        .arg(orderByBill == 1 ? QStringLiteral(",billno") : QString(), suffix,
             c.isSqliteDb() ? QStringLiteral("rowid") : QStringLiteral("ctid"));
}

} // namespace

SqlResult readLedgerEntries(const QString &acode, const QDate &from, const QDate &to, const RowFilter &filter,
                            Connection &conn)
{
    const SqlPart cond = entryCondition(conn, acode, from, to, filter);
    return conn.run(
        QStringLiteral("select %1 from accounts where %2 %3")
            .arg(QLatin1String(kLineColumns), cond.sql, entryOrder(conn, QStringLiteral("ASC"), 1)),
        cond.params);
}

Recordset fillTmpLedger(const QString &acode, const QDate &from, const QDate &to, const QString &orderSuffix,
                        const RowFilter &filter, bool monthly, bool daily, bool showMultiple, int orderByBill,
                        Connection *conn)
{
    Connection &c = connOrMain(conn);
    const SqlPart cond = entryCondition(c, acode, from, to, filter);
    const QString order = entryOrder(c, orderSuffix, orderByBill);
    if (monthly || daily) {
        const QString part = datePartSql(c, monthly);
        QString sql =
            QStringLiteral("select %1 as date1, round(sum(amt * (CASE WHEN drcr='D' THEN 1 ELSE -1 END)),3) "
                           "as balance")
                .arg(part);
        if (monthly)
            sql += QStringLiteral(", round(sum(CASE WHEN drcr='D' THEN amt ELSE 0 END),3) as debit, "
                                  "round(sum(CASE WHEN drcr='C' THEN amt ELSE 0 END),3) as Credit");
        sql += QStringLiteral(" from accounts where %1 group by %2").arg(cond.sql, part);
        return open(c, sql, cond.params,
                    {{QStringLiteral("date1"), ColumnKind::Number},
                     {QStringLiteral("balance"), ColumnKind::Amount},
                     {QStringLiteral("debit"), ColumnKind::Amount},
                     {QStringLiteral("Credit"), ColumnKind::Amount}});
    }
    const QString select = QStringLiteral("select %1 from %2 where %3 %4").arg(QLatin1String(kEntryColumns));
    Recordset entries =
        open(c, select.arg(QStringLiteral("accounts"), cond.sql, order), cond.params, entryHints());
    if (showMultiple) return entries;
    foldInto(c, entries);
    return open(c, select.arg(QStringLiteral("TMPLEDGER"), cond.sql, order), cond.params, entryHints());
}

} // namespace drav
