#include "stock/StockShortfall.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/numbering/TxCode.h"
#include "core/schema/Schema.h"
#include "core/settings/TypedSettings.h"
#include "stock/StockLocks.h"
#include "stock/StockSign.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace drav {

namespace {

QString plain(double v)
{
    return QString::number(v, 'g', 15);
}

// One item batch of the document: its stock effect as stored and as it is to be.
struct BatchEffect {
    QString icode;
    QString batch;
    QString desc;
    double stored = 0;
    double wanted = 0;
    double quantity = 0;
};

BatchEffect &effectOf(QList<BatchEffect> &effects, const QString &icode, const QString &batch,
                      const QString &desc)
{
    const QString ic = stockKey(icode);
    const QString b = stockKey(batch);
    for (BatchEffect &e : effects)
        if (stockKey(e.icode) == ic && stockKey(e.batch) == b) return e;
    effects << BatchEffect{icode.trimmed(), batch.trimmed(), desc.trimmed()};
    return effects.last();
}

// What the document is called in a refusal.
QString documentName(std::optional<TxCode> tc)
{
    switch (tc.value_or(TxCode::Sale)) {
    case TxCode::StockAdjustment:
        return QStringLiteral("stock adjustment");
    case TxCode::Purchase:
        return QStringLiteral("purchase invoice");
    case TxCode::SaleReturn:
        return QStringLiteral("sale return");
    case TxCode::SaleRefund:
        return QStringLiteral("sale refund");
    case TxCode::ChallanPurchase:
        return QStringLiteral("challan");
    default:
        return QStringLiteral("bill");
    }
}

// Selects of one value each, run as the columns of one row: `select (s1), (s2), ...` with every select's
// values in turn. The statement's text follows from the selects' texts alone; a long list goes in pieces
// that stay within SQLite's older limit of 999 bound values.
QVariantList valuesTogether(Connection &conn, const QStringList &selects, const QList<QVariantList> &values)
{
    constexpr qsizetype kValuesPerStatement = 900;
    QVariantList out;
    out.reserve(selects.size());
    for (qsizetype from = 0; from < selects.size();) {
        QStringList columns;
        QVariantList params;
        qsizetype to = from;
        while (to < selects.size() &&
               (to == from || params.size() + values.at(to).size() <= kValuesPerStatement)) {
            columns << QLatin1Char('(') + selects.at(to) + QLatin1Char(')');
            params << values.at(to);
            ++to;
        }
        SqlResult q = conn.run(QStringLiteral("select ") + columns.join(QStringLiteral(", ")), params);
        const bool got = q.next();
        for (qsizetype i = from; i < to; ++i)
            out << (got ? q.value(int(i - from)) : QVariant());
        from = to;
    }
    return out;
}

// The batch table's batch as stockKey compares it.
const QLatin1String kKeptBatchKey("upper(trim(coalesce(Batchno, '')))");

// An item's kept balance, NULL where the master does not hold the code once (missing, or twice in an older
// database): there only its rows say what it holds.
const QLatin1String
    kKeptItemBalance("(select case when count(*) = 1 then max(balance) end from item where code = ?)");

// One ask's statement and its values.
struct StockStatement {
    QString sql;
    QVariantList values;
};

// The stock of an item batch without one bill, at a cost that does not grow with the batch's history: the
// figure the stock posting keeps in the same transaction as the rows (the batch table's row of a named
// batch, the item's balance for the whole item; the unbatched part of an item kept by batch is its balance
// less its batches), less what the bill's own stored rows moved. Both equal what every row gives by the
// stock rule (the kept tables follow every writer of the rows); only an item the master lacks is summed.
StockStatement stockWithoutStatement(const QString &icode, const QString &batch, const QString &billNo,
                                     const QString &tc, bool byBatch)
{
    const QString ic = icode.trimmed();
    // Bound as text even when blank: a NULL would equal nothing.
    const QString key = stockKey(batch).isEmpty() ? QStringLiteral("") : stockKey(batch);
    StockStatement s;
    QString kept;
    if (byBatch && !key.isEmpty()) {
        kept =
            QStringLiteral("(select coalesce(sum(qty), 0) from item_Batch_Detail where icode = ? and %1 = ?)")
                .arg(kKeptBatchKey);
        s.values << ic << key;
    } else if (byBatch) {
        kept =
            QStringLiteral("coalesce(%1 - (select coalesce(sum(qty), 0) from item_Batch_Detail where icode = "
                           "?), (%2))")
                .arg(kKeptItemBalance, stockByRowsSql(true));
        s.values << ic << ic << ic << key;
    } else {
        kept = QStringLiteral("coalesce(%1, (%2))").arg(kKeptItemBalance, stockByRowsSql(false));
        s.values << ic << ic;
    }
    QString own;
    if (!billNo.trimmed().isEmpty()) {
        own = QStringLiteral(" - (select coalesce(sum(qty * %1), 0) from billtr where billno = ? and tc = ? "
                             "and icode = ?")
                  .arg(stockSignSql({}, QStringLiteral("billtr")));
        s.values << billNo.trimmed() << tc << ic;
        if (byBatch) {
            own += QStringLiteral(" and %1 = ?").arg(batchKeySql());
            s.values << key;
        }
        own += QLatin1Char(')');
    }
    // Rounded as the kept figures are, so that a batch sold to its last unit stands at 0.
    s.sql = QStringLiteral("select round(%1%2, 3) + 0").arg(kept, own);
    return s;
}

} // namespace

QString stockByRowsSql(bool byBatch)
{
    QString sql = QStringLiteral("select coalesce(sum(qty * %1), 0) from billtr where icode = ?")
                      .arg(stockSignSql({}, QStringLiteral("billtr")));
    // Item codes are stored trimmed and compare case-blind; the batch is compared by the expression an
    // index carries with the columns summed, so the sum reads only that batch's index entries.
    if (byBatch) sql += QStringLiteral(" and %1 = ?").arg(batchKeySql());
    return sql;
}

double stockWithout(const QString &icode, const QString &batch, const QString &billNo, const QString &tc,
                    Connection &conn, bool byBatch)
{
    const StockStatement s = stockWithoutStatement(icode, batch, billNo, tc, byBatch);
    SqlResult q = conn.run(s.sql, s.values);
    return q.next() ? toNumber(q.value(0)) : 0;
}

QList<double> stocksWithout(const QList<StockAsk> &asks, const QString &billNo, const QString &tc,
                            Connection &conn)
{
    // The same batch asked twice (a line's check and its batch's sum) is read once. The batches go before
    // the whole items, so the statement's text follows from how many there are of each and a connection
    // keeps few of them prepared.
    QHash<QString, qsizetype> columnOf;
    QList<qsizetype> column(asks.size(), -1);
    QStringList selects;
    QList<QVariantList> values;
    for (const bool byBatch : {true, false})
        for (qsizetype i = 0; i < asks.size(); ++i) {
            const StockAsk &a = asks.at(i);
            if (a.byBatch != byBatch) continue;
            const QString key = (byBatch ? QStringLiteral("1") : QStringLiteral("0")) + a.icode.trimmed() +
                                QLatin1Char('\x1f') + (byBatch ? stockKey(a.batch) : QString());
            auto it = columnOf.constFind(key);
            if (it == columnOf.constEnd()) {
                it = columnOf.insert(key, selects.size());
                StockStatement s = stockWithoutStatement(a.icode, a.batch, billNo, tc, byBatch);
                selects << s.sql;
                values << s.values;
            }
            column[i] = *it;
        }
    const QVariantList read = valuesTogether(conn, selects, values);
    QList<double> out;
    out.reserve(asks.size());
    for (const qsizetype c : std::as_const(column))
        out << toNumber(read.at(c));
    return out;
}

QList<bool> itemsKeptByBatch(const QStringList &icodes, Connection &conn)
{
    QStringList selects;
    QList<QVariantList> values;
    for (const QString &icode : icodes) {
        selects << QStringLiteral("select batchopt from item where code = ?");
        values << QVariantList{icode.trimmed()};
    }
    const QVariantList read = valuesTogether(conn, selects, values);
    QList<bool> out;
    out.reserve(icodes.size());
    for (const QVariant &v : read)
        out << (toText(v).trimmed().toUpper() == QLatin1String("Y"));
    return out;
}

std::optional<BatchShortfall> batchShortfall(Connection &conn, const QString &billNo, const QString &tc,
                                             const QList<BillItemRow> &rows)
{
    if (!settingOn(QStringLiteral("syisqtbal"))) return std::nullopt;
    const QString no = billNo.trimmed();
    const QString code = normalizedMark(tc);
    QList<BatchEffect> effects;
    if (!no.isEmpty()) {
        SqlResult q =
            conn.run(QStringLiteral("SELECT icode, codefld1, %1, qty, ri, %2, tc, notIncludeinStockHand "
                                    "FROM billtr WHERE billno = ? AND tc = ? ORDER BY sno")
                         .arg(conn.dialect().quoteIdent(QStringLiteral("desc")),
                              conn.dialect().quoteIdent(QStringLiteral("cancel"))),
                     {no, code});
        while (q.next()) {
            if (toText(q.value(0)).trimmed().isEmpty()) continue;
            const int sign = stockSign(toText(q.value(4)), toText(q.value(5)), toText(q.value(6)),
                                       toNumber(q.value(7)) != 0);
            effectOf(effects, toText(q.value(0)), toText(q.value(1)), toText(q.value(2))).stored +=
                sign * toNumber(q.value(3));
        }
    }
    for (const BillItemRow &r : rows) {
        if (r.icode.trimmed().isEmpty()) continue;
        BatchEffect &e = effectOf(effects, r.icode, r.batchNo, r.desc);
        e.wanted += stockSign(r.stockMark, r.cancelMark, code, false) * r.qty;
        e.quantity += r.qty;
    }
    for (const BatchEffect &e : std::as_const(effects)) {
        if (e.wanted >= e.stored - kStockQtyTolerance) continue; // the change does not lower this batch
        const double left = batchStockWithout(e.icode, e.batch, no, code, conn) + e.wanted;
        if (left >= -kStockQtyTolerance) continue;
        return BatchShortfall{e.icode, e.batch, e.desc, e.quantity, left};
    }
    return std::nullopt;
}

QString removalRefusal(const BatchShortfall &s, std::optional<TxCode> tc, StockRemoval removal)
{
    return QStringLiteral("We cannot ") +
           (removal == StockRemoval::Cancel ? QStringLiteral("cancel") : QStringLiteral("delete")) +
           QStringLiteral(" this ") + documentName(tc) +
           QStringLiteral(" as this will create a negative Balance of ") + plain(s.left) +
           QStringLiteral(" in the Item ") + s.icode + QStringLiteral(" Name ") + s.desc +
           QStringLiteral("\r\n") + QStringLiteral(" for Batch no ") + s.batch;
}

QString batchStockShortText(const QString &icode, const QString &name, const QString &batch, double stock)
{
    QString item = icode.trimmed();
    if (!name.trimmed().isEmpty()) item += QStringLiteral(" (") + name.trimmed() + QLatin1Char(')');
    if (!batch.trimmed().isEmpty()) item += QStringLiteral(" Batch ") + batch.trimmed();
    return QStringLiteral("Sorry the quantity is greater than the stock. Item ") + item +
           QStringLiteral(": ") + plain(std::round(stock * 1000) / 1000 + 0.0) + QStringLiteral(" in stock.");
}

QString batchNotBlankText(const QString &icode)
{
    return QStringLiteral("Sorry Batch No Not Blank For Item ") + icode.trimmed();
}

} // namespace drav
