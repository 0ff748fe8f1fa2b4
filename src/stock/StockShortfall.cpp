#include "stock/StockShortfall.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/numbering/TxCode.h"
#include "core/schema/Schema.h"
#include "core/settings/TypedSettings.h"
#include "stock/StockLocks.h"
#include "stock/StockSign.h"

namespace drav {

namespace {

// Quantities compare within half of 0.001.
constexpr double kQtyTolerance = 0.0005;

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
QString documentName(const QString &tc)
{
    if (tc.trimmed().compare(QLatin1String("SZ"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("stock adjustment");
    switch (txCodeFrom(tc).value_or(TxCode::Sale)) {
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

} // namespace

QString stockWithoutSql(bool byBatch, bool leavesBillOut)
{
    // Item codes are stored trimmed and compare case-blind; the batch is compared by the expression an
    // index carries with the columns summed, so the sum reads only that batch's index entries.
    QString sql = QStringLiteral("select coalesce(sum(qty * %1), 0) from billtr where icode = ?")
                      .arg(stockSignSql({}, QStringLiteral("billtr")));
    if (byBatch) sql += QStringLiteral(" and %1 = ?").arg(batchKeySql());
    if (leavesBillOut) sql += QStringLiteral(" and not (billno = ? and tc = ?)");
    return sql;
}

double stockWithout(const QString &icode, const QString &batch, const QString &billNo, const QString &tc,
                    Connection &conn, bool byBatch)
{
    QVariantList params{icode.trimmed()};
    if (byBatch) params << stockKey(batch);
    const bool leavesBillOut = !billNo.trimmed().isEmpty();
    if (leavesBillOut) params << billNo.trimmed() << tc;
    SqlResult q = conn.run(stockWithoutSql(byBatch, leavesBillOut), params);
    return q.next() ? toNumber(q.value(0)) : 0;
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
        if (e.wanted >= e.stored - kQtyTolerance) continue; // the change does not lower this batch
        const double left = batchStockWithout(e.icode, e.batch, no, code, conn) + e.wanted;
        if (left >= -kQtyTolerance) continue;
        return BatchShortfall{e.icode, e.batch, e.desc, e.quantity, left};
    }
    return std::nullopt;
}

QString removalRefusal(const BatchShortfall &s, const QString &tc, StockRemoval removal)
{
    return QStringLiteral("We cannot ") +
           (removal == StockRemoval::Cancel ? QStringLiteral("cancel") : QStringLiteral("delete")) +
           QStringLiteral(" this ") + documentName(tc) +
           QStringLiteral(" as this will create a negative Balance of ") + plain(s.left) +
           QStringLiteral(" in the Item ") + s.icode + QStringLiteral(" Name ") + s.desc +
           QStringLiteral("\r\n") + QStringLiteral(" for Batch no ") + s.batch;
}

} // namespace drav
