/*
 * Compares ordered with billed quantities and turns the difference into a grouped report.
 * pendingOrderReport() gathers the period's order rows into Run entries keyed by order, item and
 * party, takes the bill rows off, sorts the runs and emits heading and line rows.
 * pendingReportPrint() puts the lines, with the titles from pendingReportTitles(), into a
 * ColumnReport. The sort matters to both, because headings and print groups rest on equal heading
 * codes standing next to each other.
 */
#include "purchase/orders/PendingReport.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace drav {

namespace {

// Applied to the rounded quantity, where the smallest amount other than 0 is 0.001.
constexpr double kQtyTolerance = 0.0005;

// Running balance of one key: ordered less billed, negative when more was billed. The codes keep
// the spelling of the first order row read.
struct Run {
    QString orderNo;
    QString icode;
    QString acode;
    double pending = 0;
    bool final = false;
};

// The party is part of the key, so a bill row counts only against the same party's order. Trimming
// and upper case make " ab1" and "AB1" one key.
QString key(const QString &orderNo, const QString &icode, const QString &acode)
{
    const QChar sep(0x1f);
    return orderNo.trimmed().toUpper() + sep + icode.trimmed().toUpper() + sep + acode.trimmed().toUpper();
}

// The bounds go in as parameters, but column is put into the SQL as it is, so callers pass fixed
// names. Each added ? needs its value appended in the same step, as parameters match by position.
void addRange(QString &sql, QVariantList &params, const QString &column, const QString &from,
              const QString &to)
{
    if (!from.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ") + column + QStringLiteral(" >= ?");
        params << from.trimmed();
    }
    if (!to.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ") + column + QStringLiteral(" <= ?");
        params << to.trimmed();
    }
}

// Reads the whole table once, so naming the rows needs no query per line. table goes into the SQL
// as it is and must be a fixed name.
QHash<QString, QString> namesOf(Connection &c, const QString &table)
{
    QHash<QString, QString> out;
    SqlResult q = c.run(QStringLiteral("SELECT code, name FROM ") + table);
    while (q.next())
        out.insert(toText(q.value(0)).trimmed().toUpper(), toText(q.value(1)));
    return out;
}

// A code missing from the table and one with a blank name both show the code itself.
QString nameOr(const QHash<QString, QString> &names, const QString &code)
{
    const QString n = names.value(code.trimmed().toUpper());
    return n.isEmpty() ? code : n;
}

} // namespace

QList<PendingReportRow> pendingOrderReport(const PendingReportQuery &query, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const bool purchase = query.kind == PendingOrderKind::Purchase;
    const QString orderTc = purchase ? QStringLiteral("PE") : QStringLiteral("SO");
    const QString billTc = purchase ? QStringLiteral("PU") : QStringLiteral("SA");

    QList<Run> runs;
    QHash<QString, qsizetype> byKey;
    {
        // The left join keeps order lines whose head is missing; they count as not final.
        QString sql = QStringLiteral("SELECT t.billno, t.icode, t.acode, t.qty, m.isfinal FROM ordertr t "
                                     "LEFT JOIN orderm m ON m.billno = t.billno AND m.tc = t.tc "
                                     "WHERE t.tc = ? AND t.odate >= ? AND t.odate < ?");
        // The upper bound is the start of the day after query.to, so a row timed 15:30 on the last
        // day is still in: up to 31 March means before 1 April 00:00.
        QVariantList params{orderTc, QDateTime(query.from, QTime(0, 0)),
                            QDateTime(query.to.addDays(1), QTime(0, 0))};
        addRange(sql, params, QStringLiteral("t.icode"), query.fromItem, query.toItem);
        addRange(sql, params, QStringLiteral("t.acode"), query.fromParty, query.toParty);
        SqlResult q = c.run(sql, params);
        while (q.next()) {
            const QString k = key(toText(q.value(0)), toText(q.value(1)), toText(q.value(2)));
            auto it = byKey.find(k);
            if (it == byKey.end()) {
                runs.append({.orderNo = toText(q.value(0)).trimmed(),
                             .icode = toText(q.value(1)).trimmed(),
                             .acode = toText(q.value(2)).trimmed()});
                it = byKey.insert(k, runs.size() - 1);
            }
            runs[*it].pending += toNumber(q.value(3));
            // One final row marks the whole key, and no later row clears it.
            if (toNumber(q.value(4)) == 1) runs[*it].final = true;
        }
    }
    if (runs.isEmpty()) return {};
    {
        // There is no date limit here: a bill after the period still reduces an order placed
        // within it.
        QString sql = QStringLiteral("SELECT orderno, icode, acode, qty FROM billtr "
                                     "WHERE tc = ? AND TRIM(COALESCE(orderno, '')) <> ''");
        QVariantList params{billTc};
        addRange(sql, params, QStringLiteral("icode"), query.fromItem, query.toItem);
        addRange(sql, params, QStringLiteral("acode"), query.fromParty, query.toParty);
        SqlResult q = c.run(sql, params);
        while (q.next()) {
            const auto it = byKey.constFind(key(toText(q.value(0)), toText(q.value(1)), toText(q.value(2))));
            if (it != byKey.constEnd()) runs[*it].pending -= toNumber(q.value(3));
        }
    }

    const bool byParty = query.grouping == PendingGrouping::ByParty;
    // The group code comes first, then the other code, then the order number, ignoring case as the
    // heading comparison below does.
    std::sort(runs.begin(), runs.end(), [byParty](const Run &a, const Run &b) {
        const auto cmp = [](const QString &x, const QString &y) {
            return QString::compare(x, y, Qt::CaseInsensitive);
        };
        const int first = byParty ? cmp(a.acode, b.acode) : cmp(a.icode, b.icode);
        if (first != 0) return first < 0;
        const int second = byParty ? cmp(a.icode, b.icode) : cmp(a.acode, b.acode);
        if (second != 0) return second < 0;
        return cmp(a.orderNo, b.orderNo) < 0;
    });

    const QHash<QString, QString> items = namesOf(c, QStringLiteral("item"));
    const QHash<QString, QString> parties = namesOf(c, QStringLiteral("client"));
    QList<PendingReportRow> rows;
    QString heading;
    bool first = true;
    for (const Run &r : runs) {
        const double pending = roundTo(r.pending, 3);
        // The absolute value keeps over-deliveries: 10 ordered and 12 billed gives -2 and is
        // listed, while 10 and 10 is left out. Skipping comes before the heading test, so a group
        // with nothing left gets no heading.
        if (r.final || std::abs(pending) <= kQtyTolerance) continue;
        const QString headCode = byParty ? r.acode : r.icode;
        // heading starts empty, so without first a group with an empty code at the top would get
        // no heading row.
        if (first || QString::compare(headCode, heading, Qt::CaseInsensitive) != 0) {
            heading = headCode;
            first = false;
            rows.append({.heading = true,
                         .code = headCode,
                         .name = byParty ? nameOr(parties, headCode) : nameOr(items, headCode)});
        }
        const QString lineCode = byParty ? r.icode : r.acode;
        rows.append({.orderNo = r.orderNo,
                     .code = lineCode,
                     .name = byParty ? nameOr(items, lineCode) : nameOr(parties, lineCode),
                     .pending = pending,
                     .group = heading});
    }
    return rows;
}

QStringList pendingReportTitles(const PendingReportQuery &query)
{
    const auto range = [](const QString &what, const QString &from, const QString &to) {
        QString s;
        if (!from.trimmed().isEmpty())
            s += QStringLiteral(" From ") + what + QLatin1Char(' ') + from.trimmed();
        if (!to.trimmed().isEmpty()) s += QStringLiteral(" To ") + what + QLatin1Char(' ') + to.trimmed();
        return s;
    };
    return {QStringLiteral("From ") + fmtDate(query.from, QStringLiteral("dd/MMM/yyyy")) +
                QStringLiteral(" To ") + fmtDate(query.to, QStringLiteral("dd/MMM/yyyy")),
            query.fromItem.trimmed().isEmpty() && query.toItem.trimmed().isEmpty()
                ? QStringLiteral("For All Items")
                : range(QStringLiteral("Item"), query.fromItem, query.toItem),
            query.fromParty.trimmed().isEmpty() && query.toParty.trimmed().isEmpty()
                ? QStringLiteral("For All Vendors")
                : range(QStringLiteral("Vendor"), query.fromParty, query.toParty)};
}

ColumnReport pendingReportPrint(const QList<PendingReportRow> &rows, const QStringList &titles,
                                const PendingReportWidths &widths)
{
    // Built in memory in list order: nothing shared between workstations, no order lost on reading back.
    ColumnReport rep;
    Recordset &rs = rep.rows;
    rs.appendField(QStringLiteral("code"), ColumnKind::Text, 20);
    rs.appendField(QStringLiteral("orderno"), ColumnKind::Text, 15);
    rs.appendField(QStringLiteral("itemname"), ColumnKind::Text, 30);
    rs.appendField(QStringLiteral("pending"), ColumnKind::Number);
    rs.appendField(QStringLiteral("grpcode"), ColumnKind::Text, 20);
    for (const PendingReportRow &r : rows) {
        // Headings are not printed as rows; the lines carry their heading code in grpcode instead.
        if (r.heading || r.orderNo.trimmed().isEmpty()) continue;
        rs.addNew();
        rs.setValue(QStringLiteral("code"), r.code);
        rs.setValue(QStringLiteral("orderno"), r.orderNo);
        rs.setValue(QStringLiteral("itemname"), r.name);
        rs.setValue(QStringLiteral("pending"), r.pending);
        rs.setValue(QStringLiteral("grpcode"), r.group);
    }
    const PrnColOptions plain{.grpfl = QStringLiteral("grpcode")};
    const PrnColOptions summed{.grpfl = QStringLiteral("grpcode"), .totals = true};
    addPrnCol(rep.columns, QStringLiteral("Order No"), QStringLiteral("orderno"), widths.orderNo, plain);
    addPrnCol(rep.columns, QStringLiteral("Code"), QStringLiteral("code"), widths.code, plain);
    addPrnCol(rep.columns, QStringLiteral("Name"), QStringLiteral("itemname"), widths.name, plain);
    addPrnCol(rep.columns, QStringLiteral("Pending Qty"), QStringLiteral("pending"), widths.qty, summed);
    // value() gives an empty string past the end of the list, so fewer than three titles are
    // accepted.
    for (int i = 0; i < 3; ++i)
        rep.headings[i] = titles.value(i);
    return rep;
}

} // namespace drav
