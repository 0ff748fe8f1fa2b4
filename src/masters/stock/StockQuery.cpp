#include "masters/stock/StockQuery.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "stock/BatchDetail.h"
#include "stock/StockAsOn.h"
#include "stock/StockSign.h"

#include <algorithm>
#include <cmath>

namespace drav {

namespace {

QString orderClause(const Dialect &d, StockOrder order)
{
    const QString grp = d.orderBy(QStringLiteral("item.grp"));
    const QString name = d.orderBy(QStringLiteral("item.name"));
    const QString code = d.orderBy(QStringLiteral("t.icode"));
    switch (order) {
    case StockOrder::GroupCode:
        return grp + QLatin1Char(',') + code;
    case StockOrder::GroupName:
        return grp + QLatin1Char(',') + name + QLatin1Char(',') + code;
    case StockOrder::Code:
        return code;
    case StockOrder::Name:
        return name + QLatin1Char(',') + code;
    }
    return code;
}

// The order of recency of an item's rows: by day, then bill number, then the higher rate, then the bill's
// later line, empty values last.
QString recencyOrder(const Dialect &d)
{
    QStringList order;
    for (const char *column : {"\"date\"", "billno", "rate", "sno"})
        order << d.orderBy(QString::fromLatin1(column), false);
    return order.join(QStringLiteral(", "));
}

} // namespace

QString groupCaption(const QString &name, const QString &code)
{
    const QString c = code.trimmed();
    return c.isEmpty() ? name : name + QLatin1Char('(') + c + QLatin1Char(')');
}

QString stockSumsSql(const Connection &conn, StockSumColumns columns)
{
    const Dialect &d = conn.dialect();
    // One grouping per item, with the rule per row, on both kinds. A grouping by item and marks first (the
    // rule then once per group) is a nested grouping whose size PostgreSQL cannot estimate: it guesses 200
    // rows and then joins every item's master rows one by one, which cost more than the rule it saved. Each
    // sum works the rule out again, so only the sums asked for are made.
    const QString s = stockSignSql();
    QStringList quantities{QStringLiteral("qty")};
    if (columns.otherQuantities) quantities << QStringLiteral("qty2") << QStringLiteral("qty3");
    QString sums;
    for (qsizetype i = 0; i < quantities.size(); ++i)
        sums += QStringLiteral(", %1 AS q%2")
                    .arg(d.numFmt(QStringLiteral("SUM(billtr.%1 * %2)").arg(quantities.at(i), s), 3, {}))
                    .arg(i + 1);
    // A purchase counts towards the rates when it is live and has a quantity.
    // The conditional sums leave the other rows out (NULL) rather than adding a 0 for each: a server's
    // exact sum of nothing costs as much as of a figure, at every row of the year.
    if (columns.purchases)
        sums += QStringLiteral(", COALESCE(SUM(CASE WHEN %1 AND billtr.qty <> 0 THEN billtr.amt END), 0) AS "
                               "pamt, COALESCE(SUM(CASE WHEN %1 THEN billtr.qty END), 0) AS pqty")
                    .arg(QStringLiteral("billtr.tc = 'PU' AND ") + liveRowSql());
    // The opening rows a closing writes hold what the stock carried into the year was worth; an opening
    // quantity typed in the item master carries no amount and says nothing of it.
    if (columns.openings)
        sums += QStringLiteral(", COALESCE(SUM(CASE WHEN %1 THEN billtr.amt END), 0) AS oamt, "
                               "COALESCE(SUM(CASE WHEN %1 THEN billtr.qty END), 0) AS oqty")
                    .arg(QStringLiteral(
                             "(billtr.tc = 'CO' OR billtr.tc = 'IO') AND %1 AND COALESCE(billtr.amt, 0) <> 0")
                             .arg(liveRowSql()));
    // The latest row's day is read in the same pass; the row itself is then looked up by its item and day.
    if (columns.latestOf) {
        // A code of the program's own, never a typed text.
        const QString latestCode = txCodeText(*columns.latestOf);
        sums += QStringLiteral(", MAX(CASE WHEN billtr.tc = '%1' AND %2 THEN billtr.\"date\" END) AS ldate")
                    .arg(latestCode, liveRowSql());
    }
    return QStringLiteral("SELECT billtr.icode AS icode%1 FROM billtr WHERE billtr.\"date\" < ? GROUP BY "
                          "billtr.icode")
        .arg(sums);
}

LatestRowSql latestRowSql(const Connection &conn, TxCode tc, const QDateTime &cut)
{
    const Dialect &d = conn.dialect();
    LatestRowSql out;
    out.columns = QStringLiteral("lp.acode, lp.\"date\", lp.billno, lp.rate, lp.amt, lp.qty");
    const QString code = txCodeText(tc);
    // SQLite reads the latest day in the sums' one pass over their covering index and finds the rows of that
    // day by item and day. A server would pay for that day in every row's aggregate, while its index on the
    // code reads the rows of the kind alone: there the latest of them is taken per item by a window, in the
    // order lastPurchases takes.
    out.sumsDay = !conn.isPostgresDb();
    if (out.sumsDay) {
        out.join = QStringLiteral(" LEFT JOIN billtr lp ON lp.icode = t.icode AND lp.\"date\" = t.ldate AND "
                                  "lp.tc = '%1' AND %2")
                       .arg(code, liveRowSql(QStringLiteral("lp")));
    } else {
        out.join =
            QStringLiteral(" LEFT JOIN (SELECT icode, acode, \"date\", billno, rate, amt, qty, sno, "
                           "ROW_NUMBER() OVER (PARTITION BY icode ORDER BY %1) AS rn FROM billtr WHERE "
                           "billtr.tc = '%2' AND %3 AND \"date\" < ?) lp ON lp.icode = t.icode AND "
                           "lp.rn = 1")
                .arg(recencyOrder(d), code, liveRowSql());
        out.params << cut;
    }
    // After the day, as lastPurchases breaks its ties.
    QStringList order;
    for (const char *column : {"lp.billno", "lp.rate", "lp.sno"})
        order << d.orderBy(QString::fromLatin1(column), false);
    out.order = order.join(QStringLiteral(", "));
    return out;
}

std::optional<LastPurchase> latestRowAt(const SqlResult &r, int first)
{
    if (r.value(first + 1).isNull()) return std::nullopt;
    LastPurchase p;
    p.vendor = toText(r.value(first)).trimmed();
    p.date = toDateTime(r.value(first + 1));
    p.billNo = toText(r.value(first + 2)).trimmed();
    p.rate = toNumber(r.value(first + 3));
    p.amt = toNumber(r.value(first + 4));
    p.qty = toNumber(r.value(first + 5));
    return p;
}

QHash<QString, LastPurchase> lastPurchases(const QDate &asOn, TxCode tc, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const Dialect &d = c.dialect();
    // One statement on both kinds: the first row of each item in the order of recency, which names every
    // tie-breaker down to the line, so neither kind picks between equal rows its own way.
    const QString sql =
        QStringLiteral("SELECT icode, acode, \"date\", billno, rate, amt, qty FROM (SELECT icode, acode, "
                       "\"date\", billno, rate, amt, qty, ROW_NUMBER() OVER (PARTITION BY icode ORDER BY %1) "
                       "AS rn FROM billtr WHERE billtr.tc = ? AND %2 AND \"date\" < ?) t "
                       "WHERE rn = 1")
            .arg(recencyOrder(d), liveRowSql());
    QHash<QString, LastPurchase> out;
    SqlResult r = c.run(sql, {txCodeText(tc), stockCutOff(QDateTime(asOn, QTime(0, 0)), false)});
    while (r.next()) {
        LastPurchase p;
        p.vendor = toText(r.value(1)).trimmed();
        p.date = toDateTime(r.value(2));
        p.billNo = toText(r.value(3)).trimmed();
        p.rate = toNumber(r.value(4));
        p.amt = toNumber(r.value(5));
        p.qty = toNumber(r.value(6));
        out.insert(toText(r.value(0)).trimmed().toUpper(), p);
    }
    return out;
}

double worthOf(double qty, const UnitWorth &worth, int decimals)
{
    if (worth.per == 0) return 0;
    __extension__ typedef __int128 Wide;
    // Each figure in thousandths, the decimals the columns hold; beyond what those can hold exactly the
    // figures are worked in doubles.
    const auto thousandths = [](double x, qint64 &out) {
        const double m = roundTo(x, 3) * 1000;
        if (!std::isfinite(m) || std::fabs(m) > 9e15) return false;
        out = std::llround(m);
        return true;
    };
    qint64 q = 0, a = 0, p = 0;
    if (decimals < 0 || decimals > 3 || !thousandths(qty, q) || !thousandths(worth.amount, a) ||
        !thousandths(worth.per, p) || p == 0)
        return roundTo(qty * worth.amount / worth.per, decimals) + 0.0;
    // In units of the last decimal kept: q a 10^decimals / (1000 p), rounded half away from zero.
    Wide scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    Wide num = Wide(q) * a * scale;
    Wide den = Wide(p) * 1000;
    const bool negative = (num < 0) != (den < 0);
    if (num < 0) num = -num;
    if (den < 0) den = -den;
    const Wide units = (num * 2 + den) / (den * 2);
    const double out = double(units) / double(scale);
    return negative && units != 0 ? -out : out;
}

UnitWorth carriedWorth(double openingAmt, double openingQty)
{
    return openingQty != 0 ? UnitWorth{openingAmt, openingQty} : UnitWorth{0, 1};
}

UnitWorth unitCost(const LastPurchase &line)
{
    return line.qty > 0 ? UnitWorth{line.amt, line.qty} : UnitWorth{line.rate, 1};
}

UnitWorth lastPurchaseWorth(const std::optional<LastPurchase> &last, double openingAmt, double openingQty)
{
    return last ? unitCost(*last) : carriedWorth(openingAmt, openingQty);
}

UnitWorth valuationWorth(StockRateMethod method, double masterPurchase, double masterSale,
                         const std::optional<LastPurchase> &last, double purchaseAmt, double purchaseQty,
                         double openingAmt, double openingQty)
{
    const UnitWorth master{masterPurchase, 1};
    switch (method) {
    case StockRateMethod::None:
        return {0, 1};
    case StockRateMethod::PurchaseMaster:
        return master;
    case StockRateMethod::SaleMaster:
        return {masterSale, 1};
    case StockRateMethod::LastPurchase: {
        const UnitWorth w = lastPurchaseWorth(last, openingAmt, openingQty);
        return w.rate() > 0 ? w : master;
    }
    case StockRateMethod::AveragePurchase:
        if (purchaseQty != 0) return purchaseAmt != 0 ? UnitWorth{purchaseAmt, purchaseQty} : master;
        break;
    }
    // Not bought in the year: stock carried in and not moved is worth what it was carried at.
    const UnitWorth carried = carriedWorth(openingAmt, openingQty);
    return carried.rate() > 0 ? carried : master;
}

QList<StockLine> stockInHand(const StockInHandOptions &o, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const Dialect &d = c.dialect();
    // The sums per item first, so the masters are joined once per item, not once per row. The opening rows
    // are summed only for the methods that go by purchases.
    const bool byPurchases =
        o.method == StockRateMethod::LastPurchase || o.method == StockRateMethod::AveragePurchase;
    // Only the average goes by the sums of the purchases; each sum left out is a state less per item.
    const bool byAverage = o.method == StockRateMethod::AveragePurchase;
    const std::optional<TxCode> byLast =
        o.method == StockRateMethod::LastPurchase ? std::optional(TxCode::Purchase) : std::nullopt;
    const QDateTime cut = stockCutOff(QDateTime(o.asOn, QTime(0, 0)), false);
    const LatestRowSql latest = byLast ? latestRowSql(c, *byLast, cut) : LatestRowSql{};
    QString sql =
        QStringLiteral(
            "SELECT t.icode, item.grp, igroup.name, item.name, t.q1, t.q2, t.q3, item.reorder, "
            "item.minlavel, item.maxlavel, GenericMast.name, DravMakeMaster.name, item.prate, item.rate, "
            "%5, %2, %3 FROM (%1) t LEFT JOIN item ON item.code = t.icode LEFT JOIN igroup ON "
            "igroup.code = item.grp LEFT JOIN DravMakeMaster ON DravMakeMaster.code = item.itemMake "
            "LEFT JOIN GenericMast ON GenericMast.code = item.Gencode%4 WHERE 1 = 1")
            .arg(stockSumsSql(c, {.purchases = byAverage,
                                  .openings = byPurchases,
                                  .latestOf = latest.sumsDay ? byLast : std::nullopt}),
                 byPurchases ? QStringLiteral("t.oamt, t.oqty") : QStringLiteral("0, 0"),
                 byLast ? latest.columns : QStringLiteral("NULL, NULL, NULL, NULL, NULL, NULL"), latest.join,
                 byAverage ? QStringLiteral("t.pamt, t.pqty") : QStringLiteral("0, 0"));
    QVariantList params = QVariantList{cut} + latest.params;
    switch (o.show) {
    case StockShow::All:
        sql += QStringLiteral(" AND NOT (t.q1 = 0 AND t.q2 = 0 AND t.q3 = 0)");
        break;
    case StockShow::Zero:
        sql += QStringLiteral(" AND t.q1 = 0");
        break;
    case StockShow::Negative:
        sql += QStringLiteral(" AND t.q1 < 0");
        break;
    case StockShow::BelowReorder:
        // Only items with a reorder level.
        sql += QStringLiteral(" AND COALESCE(item.reorder, 0) > 0 AND t.q1 < item.reorder");
        break;
    }
    if (o.group) {
        // The column itself is compared, so the comparison keeps its case-blind collation.
        if (o.group->trimmed().isEmpty()) {
            sql += QStringLiteral(" AND COALESCE(item.grp, '') = ''");
        } else {
            sql += QStringLiteral(" AND item.grp = ?");
            params << o.group->trimmed();
        }
    }
    auto addIn = [&](const QString &column, const QStringList &codes) {
        if (codes.isEmpty()) return;
        QStringList trimmed;
        for (const QString &code : codes)
            trimmed << code.trimmed();
        const SqlPart in = d.inList(column, trimmed);
        sql += QStringLiteral(" AND ") + in.sql;
        params << in.params;
    };
    addIn(QStringLiteral("item.Gencode"), o.salts);
    addIn(QStringLiteral("item.itemMake"), o.companies);
    sql += QStringLiteral(" ORDER BY ") + orderClause(d, o.order);
    if (byLast) sql += QStringLiteral(", ") + latest.order;

    QList<StockLine> out;
    SqlResult r = c.run(sql, params);
    QString previous;
    while (r.next()) {
        // An item with several rows on its latest day comes once, with the first of them.
        const QString code = toText(r.value(0));
        if (byLast && !out.isEmpty() && code == previous) continue;
        previous = code;
        StockLine l;
        l.icode = toText(r.value(0)).trimmed();
        l.grp = toText(r.value(1)).trimmed();
        l.grpName = toText(r.value(2)).trimmed();
        l.name = toText(r.value(3)).trimmed();
        // + 0.0 turns a rounded -0 into 0.
        l.qty1 = toNumber(r.value(4)) + 0.0;
        l.qty2 = toNumber(r.value(5)) + 0.0;
        l.qty3 = toNumber(r.value(6)) + 0.0;
        l.reorder = toNumber(r.value(7));
        l.minLevel = toNumber(r.value(8));
        l.maxLevel = toNumber(r.value(9));
        l.salt = toText(r.value(10)).trimmed();
        l.company = toText(r.value(11)).trimmed();
        l.lastPurchase = latestRowAt(r, 18);
        const UnitWorth worth = valuationWorth(o.method, toNumber(r.value(12)), toNumber(r.value(13)),
                                               l.lastPurchase, toNumber(r.value(14)), toNumber(r.value(15)),
                                               toNumber(r.value(16)), toNumber(r.value(17)));
        l.rate = worth.rate();
        l.value = worthOf(l.qty1, worth) + 0.0;
        out << l;
    }
    return out;
}

QList<StockGroupLine> summariseByGroup(const QList<StockLine> &lines, bool byCode)
{
    QList<StockGroupLine> out;
    QHash<QString, int> at;
    for (const StockLine &l : lines) {
        const QString key = l.grp.trimmed().toUpper();
        auto it = at.constFind(key);
        if (it == at.constEnd()) {
            it = at.insert(key, int(out.size()));
            out.append({key, groupCaption(l.grpName, key), 0, 0, 0});
        }
        StockGroupLine &g = out[*it];
        g.qty1 += l.qty1;
        g.qty2 += l.qty2;
        g.qty3 += l.qty3;
    }
    std::stable_sort(out.begin(), out.end(), [byCode](const StockGroupLine &a, const StockGroupLine &b) {
        return byCode ? a.grp < b.grp : a.grpName.compare(b.grpName, Qt::CaseInsensitive) < 0;
    });
    for (StockGroupLine &g : out) {
        g.qty1 = roundTo(g.qty1, 3) + 0.0;
        g.qty2 = roundTo(g.qty2, 3) + 0.0;
        g.qty3 = roundTo(g.qty3, 3) + 0.0;
    }
    return out;
}

StockTotals totalOf(const QList<StockLine> &lines)
{
    StockTotals t;
    for (const StockLine &l : lines) {
        t.qty1 += l.qty1;
        t.qty2 += l.qty2;
        t.qty3 += l.qty3;
        t.value += l.value;
    }
    t.qty1 = roundTo(t.qty1, 3) + 0.0;
    t.qty2 = roundTo(t.qty2, 3) + 0.0;
    t.qty3 = roundTo(t.qty3, 3) + 0.0;
    t.value = roundTo(t.value, 2) + 0.0;
    return t;
}

} // namespace drav
