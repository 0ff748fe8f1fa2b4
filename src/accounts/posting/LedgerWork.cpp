#include "accounts/posting/LedgerWork.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Dialect.h"
#include "core/format/NumberFormat.h"
#include "core/schema/Schema.h"

#include <cmath>

namespace drav {

namespace {

const char *const kEntryColumns = "vdate,'' as vamtd,'' as vamtc,'' as vbal,narr2,'' as "
                                  "vbillno,narr,vcode,tc,cacode,'' as vchqdt,billno,amt,drcr,"
                                  "chqno,chqdt,bank,refno,rectno,grp,sgrp,acode,active";
// What the ledger reads of each line, in the order of LedgerLineColumn.
const char *const kLineColumns = "vdate,narr2,narr,vcode,tc,cacode,billno,amt,drcr,chqno,chqdt,bank";
// The work table's columns and where the entry lines carry them (kEntryColumns).
const struct {
    const char *name;
    int position;
} kFoldColumns[] = {{"drcr", 13},  {"billno", 11}, {"acode", 21}, {"amt", 12},   {"vdate", 0},
                    {"vcode", 7},  {"grp", 19},    {"sgrp", 20},  {"tc", 8},     {"narr", 6},
                    {"narr2", 4},  {"active", 22}, {"chqno", 14}, {"chqdt", 15}, {"bank", 16},
                    {"cacode", 9}, {"rectno", 18}, {"refno", 17}};
constexpr VoucherFoldColumns kEntryFold{.vcode = 7, .tc = 8, .amt = 12, .drcr = 13, .narr = 6, .narr2 = 4};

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

void saveFolded(Connection &conn, const QVariantList &line)
{
    QStringList names, marks;
    QVariantList values;
    for (const auto &c : kFoldColumns) {
        names << QString::fromLatin1(c.name);
        marks << QStringLiteral("?");
        QVariant v = line.at(c.position);
        if (qstrcmp(c.name, "active") == 0 && v.isNull()) v = QString(""); // the work table requires it
        values << v;
    }
    conn.execute(
        QStringLiteral("insert into TMPLEDGER (%1) values (%2)").arg(names.join(','), marks.join(',')),
        values);
}

// Folds the entry rows voucher by voucher into TMPLEDGER.
void foldInto(Connection &conn, const Recordset &entries)
{
    createWorkTable(conn, QStringLiteral("tmpledger"));
    conn.execute(QStringLiteral("DELETE FROM TMPLEDGER"));
    int row = 0;
    foldVoucherLines(
        kEntryFold,
        [&](QVariantList &line) {
            if (row >= entries.recordCount()) return false;
            line.resize(entries.fieldCount());
            for (int c = 0; c < entries.fieldCount(); ++c)
                line[c] = entries.valueAt(row, c);
            ++row;
            return true;
        },
        [&](const QVariantList &folded) { saveFolded(conn, folded); });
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
    // By moment, bill, voucher and code (the suffix is the code's), then by the line's own values: lines of
    // one voucher at one moment come alike on both kinds, and the fold keeps the same first line and
    // narration. Debits come before credits, as a voucher is written. The physical order of rows differs
    // between the kinds and moves on PostgreSQL when a row is updated, so it decides only between lines alike
    // in all these.
    const Dialect &d = c.dialect();
    QStringList terms{d.orderBy(QStringLiteral("vdate"))};
    if (orderByBill == 1) terms << d.orderBy(QStringLiteral("billno"));
    terms << d.orderBy(QStringLiteral("vcode"))
          << d.orderBy(QStringLiteral("tc"), suffix != QLatin1String("DESC"))
          << d.orderBy(QStringLiteral("drcr"), false);
    for (const char *column : {"cacode", "amt", "narr2", "narr", "chqno", "chqdt", "bank", "refno", "rectno"})
        terms << d.orderBy(QString::fromLatin1(column));
    terms << (c.isSqliteDb() ? QStringLiteral("rowid") : QStringLiteral("ctid"));
    return QStringLiteral(" order by ") + terms.join(QStringLiteral(", "));
}

} // namespace

void foldVoucherLines(const VoucherFoldColumns &columns, const std::function<bool(QVariantList &)> &next,
                      const std::function<void(const QVariantList &)> &folded)
{
    const auto key = [](const QVariant &v) { return toText(v).trimmed().toUpper(); };
    const auto signedAmount = [&](const QVariantList &line) {
        const double amt = toNumber(line.at(columns.amt));
        return key(line.at(columns.drcr)) == QLatin1String("D") ? amt : -amt;
    };
    QVariantList work, line;
    QString vcode, tc;
    double net = 0, largest = 0;
    bool joined = false;
    const auto finish = [&] {
        // A lone line keeps its own side and amount; a voucher's net is read as the work table stored it.
        if (joined) {
            work[columns.amt] = roundTo(std::abs(net), 3);
            work[columns.drcr] = net < 0 ? QStringLiteral("C") : QStringLiteral("D");
        }
        for (QVariant &v : work)
            if (v.typeId() == QMetaType::QString) v = rtrim(v.toString());
        folded(work);
    };
    while (next(line)) {
        const QString lineVcode = key(line.at(columns.vcode));
        const QString lineTc = key(line.at(columns.tc));
        const double amt = std::abs(toNumber(line.at(columns.amt)));
        if (!work.isEmpty() && lineVcode == vcode && lineTc == tc) {
            net += signedAmount(line);
            joined = true;
            if (amt >= largest) {
                largest = amt;
                work[columns.narr] = line.at(columns.narr);
                work[columns.narr2] = line.at(columns.narr2);
            }
            continue;
        }
        if (!work.isEmpty()) finish();
        work = line;
        vcode = lineVcode;
        tc = lineTc;
        net = signedAmount(line);
        largest = amt;
        joined = false;
    }
    if (!work.isEmpty()) finish();
}

SqlResult readLedgerEntries(const QString &acode, const QDate &from, const QDate &to, const RowFilter &filter,
                            Connection &conn)
{
    const SqlPart cond = entryCondition(conn, acode, from, to, filter);
    // On PostgreSQL the moment comes as the program's own text, read digit by digit: a time stamp is read
    // into the local time, which cost more than the rest of the line over a year of the busiest ledger. It is
    // named apart, so the order still goes by the stored time stamp.
    const QString columns = conn.isPostgresDb()
                                ? QStringLiteral("to_char(vdate, 'YYYY-MM-DD HH24:MI:SS') as vmoment") +
                                      QLatin1String(kLineColumns + 5)
                                : QString::fromLatin1(kLineColumns);
    return conn.run(QStringLiteral("select %1 from accounts where %2 %3")
                        .arg(columns, cond.sql, entryOrder(conn, QStringLiteral("ASC"), 1)),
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
