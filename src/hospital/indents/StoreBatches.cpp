#include "hospital/indents/StoreBatches.h"

#include "core/Utility.h"
#include "core/db/BoundText.h"
#include "core/db/Connection.h"
#include "hospital/indents/ReceiptSearch.h"
#include "stock/StockSign.h"

#include <QHash>

namespace drav {

namespace {

const QDate kNoDateBefore(1980, 1, 1);

QDate realDate(const QVariant &v)
{
    const QDate d = toDateTime(v).date();
    return d.isValid() && d >= kNoDateBefore ? d : QDate();
}

// The rows left out when a saved bill is edited, and the store; the parameters in the order of the text.
QString storeConds(const StoreBatchRequest &r, QVariantList &params)
{
    QString sql = QStringLiteral(" AND COALESCE(StoreBillTr.gcode, '') = ?");
    params << blankAsText(r.gcode.trimmed());
    if (!r.billno.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND NOT (StoreBillTr.billno = ? AND StoreBillTr.tc = ?)");
        params << r.billno.trimmed() << r.tc.trimmed();
    }
    return sql;
}

const QString kBought = QStringLiteral("(StoreBillTr.tc = 'PU' OR StoreBillTr.tc = 'OI')");

// Rows shown without MRP or expiry take them from the purchase and opening rows of their batch: a higher MRP
// brings its expiry, and a missing expiry takes the first one met.
void fillBlankMrps(QList<StoreBatchRow> &rows, const QString &icode, Connection &hosp)
{
    QStringList batches;
    for (const StoreBatchRow &r : rows)
        if (!r.batch.trimmed().isEmpty() && (r.mrp == 0 || !r.expiry.isValid())) batches << r.batch.trimmed();
    if (batches.isEmpty()) return;
    batches.removeDuplicates();
    QVariantList params;
    for (const QString &b : batches)
        params << b;
    QString sql =
        QStringLiteral("SELECT StoreBillTr.icode, StoreBillTr.codefld1, StoreBillTr.expdt, StoreBillTr.mrp "
                       "FROM StoreBillTr WHERE StoreBillTr.codefld1 IN (") +
        QStringList(batches.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QStringLiteral(") AND ") +
        kBought;
    if (!icode.isEmpty()) {
        sql += QStringLiteral(" AND StoreBillTr.icode = ?");
        params << icode;
    }
    SqlResult q = hosp.run(sql, params);
    while (q.next()) {
        const QString item = toText(q.value(0)).trimmed().toUpper();
        const QString batch = toText(q.value(1)).trimmed().toUpper();
        const QDate expiry = realDate(q.value(2));
        const double mrp = toNumber(q.value(3));
        applyReceiptRates(rows, item, batch, mrp, expiry);
    }
}

} // namespace

void applyReceiptRates(QList<StoreBatchRow> &rows, const QString &icode, const QString &batch, double mrp,
                       const QDate &expiry)
{
    const QString item = icode.trimmed().toUpper();
    const QString key = batch.trimmed().toUpper();
    for (StoreBatchRow &r : rows) {
        if (r.batch.trimmed().toUpper() != key) continue;
        if (!r.icode.isEmpty() && r.icode.trimmed().toUpper() != item) continue;
        if (r.mrp < mrp) {
            r.mrp = mrp;
            r.expiry = expiry;
        }
        if (!r.expiry.isValid()) r.expiry = expiry;
    }
}

QDate storeExpiry(const QVariant &value)
{
    return realDate(value);
}

StoreBatchList storeBatches(const StoreBatchRequest &r, Connection &hosp)
{
    if (r.linkedStore || isOpdVkStrOn()) return linkedStoreBatches(r, hosp);
    registerIndentHospitalTables();
    StoreBatchList out;
    const QString icode = r.icode.trimmed();
    {
        SqlResult q = hosp.run(QStringLiteral("SELECT isbatch FROM medimast WHERE code = ?"), {icode});
        out.batchWise = q.next() && toNumber(q.value(0)) > 0;
    }
    const QString sign = getStoreStockSignExpr();
    QVariantList params{icode};
    QString sql =
        QStringLiteral(
            "SELECT %1, MAX(CASE WHEN %2 THEN StoreBillTr.expdt END), SUM(StoreBillTr.qty * %3), "
            "MAX(StoreBillTr.mrp * CASE WHEN %2 THEN 1 ELSE 0 END), MAX(medimast.mrp), "
            "MAX(StoreBillTr.qtyperpack) FROM StoreBillTr "
            "LEFT OUTER JOIN medimast ON StoreBillTr.icode = medimast.code WHERE StoreBillTr.icode = ?")
            .arg(out.batchWise ? QStringLiteral("StoreBillTr.codefld1") : QStringLiteral("' '"), kBought,
                 sign);
    sql += storeConds(r, params);
    sql += out.batchWise ? QStringLiteral(" GROUP BY StoreBillTr.codefld1, StoreBillTr.icode")
                         : QStringLiteral(" GROUP BY StoreBillTr.icode");
    if (!r.zeroBalance) sql += QStringLiteral(" HAVING SUM(StoreBillTr.qty * %1) > 0").arg(sign);
    sql += out.batchWise ? QStringLiteral(" ORDER BY StoreBillTr.codefld1") : QString();
    SqlResult q = hosp.run(sql, params);
    while (q.next()) {
        StoreBatchRow row;
        row.batch = out.batchWise ? toText(q.value(0)).trimmed() : QString();
        row.expiry = out.batchWise ? realDate(q.value(1)) : QDate();
        row.balance = toNumber(q.value(2));
        const double bought = toNumber(q.value(3));
        row.mrp = bought > 0 ? bought : toNumber(q.value(4));
        row.qtyPerPack = toNumber(q.value(5));
        out.rows << row;
    }
    fillBlankMrps(out.rows, icode, hosp);
    return out;
}

QList<StoreBatchRow> genericStoreBatches(const StoreBatchRequest &r, Connection &hosp)
{
    registerIndentHospitalTables();
    const QString icode = r.icode.trimmed();
    QString salt;
    {
        SqlResult q = hosp.run(QStringLiteral("SELECT saltcode FROM medimast WHERE code = ?"), {icode});
        if (q.next()) salt = toText(q.value(0)).trimmed();
    }
    QList<StoreBatchRow> rows;
    if (salt.isEmpty()) return rows;
    const QString sign = getStoreStockSignExpr();
    QVariantList params{salt};
    QString sql = QStringLiteral("SELECT StoreBillTr.icode, MAX(medimast.name), StoreBillTr.codefld1, "
                                 "MAX(CASE WHEN %1 THEN StoreBillTr.expdt END), SUM(StoreBillTr.qty * %2), "
                                 "MAX(StoreBillTr.mrp * CASE WHEN %1 THEN 1 ELSE 0 END), MAX(medimast.mrp), "
                                 "MAX(StoreBillTr.qtyperpack) FROM medimast "
                                 "INNER JOIN StoreBillTr ON medimast.code = StoreBillTr.icode "
                                 "WHERE medimast.saltcode = ?")
                      .arg(kBought, sign);
    sql += storeConds(r, params);
    sql += QStringLiteral(" AND StoreBillTr.icode <> ? GROUP BY StoreBillTr.icode, StoreBillTr.codefld1");
    params << icode;
    if (!r.zeroBalance) sql += QStringLiteral(" HAVING SUM(StoreBillTr.qty * %1) > 0").arg(sign);
    sql += QStringLiteral(" ORDER BY StoreBillTr.icode, StoreBillTr.codefld1");
    SqlResult q = hosp.run(sql, params);
    while (q.next()) {
        StoreBatchRow row;
        row.icode = toText(q.value(0)).trimmed();
        row.name = toText(q.value(1)).trimmed();
        row.batch = toText(q.value(2)).trimmed();
        row.expiry = realDate(q.value(3));
        row.balance = toNumber(q.value(4));
        const double bought = toNumber(q.value(5));
        row.mrp = bought > 0 ? bought : toNumber(q.value(6));
        row.qtyPerPack = toNumber(q.value(7));
        rows << row;
    }
    fillBlankMrps(rows, {}, hosp);
    return rows;
}

QString medicineName(const QString &icode, Connection &hosp)
{
    registerIndentHospitalTables();
    SqlResult q = hosp.run(QStringLiteral("SELECT name FROM medimast WHERE code = ?"), {icode.trimmed()});
    const QString name = q.next() ? toText(q.value(0)).trimmed() : QString();
    return name.isEmpty() ? icode.trimmed() : name;
}

bool expiresSoon(const QDate &expiry, const QDate &today)
{
    if (!expiry.isValid() || expiry <= kNoDateBefore) return false;
    const int months = (expiry.year() - today.year()) * 12 + expiry.month() - today.month();
    return months <= 3;
}

} // namespace drav
