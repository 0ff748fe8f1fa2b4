/*
 * Builds the batch rows of one medicine from one of two sources, then fills prices and expiries
 * still blank. The setting `syopmltrg` chooses between kept balance rows and sums over the store's
 * bill lines. Both queries return the same seven columns in the same order, so one loop reads
 * either result. Parameters are positional: each piece of SQL must be appended in the same order
 * as its values, including the value companyCondition may add.
 */
#include "core/Utility.h"
#include "core/db/BoundText.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "hospital/indents/ReceiptSearch.h"
#include "hospital/indents/StoreBatches.h"

// The batch list read from the linked accounting product's store instead of the hospital store.
namespace drav {

namespace {

// The companies whose rows count: every company, or this pharmacy's (its default, else "Default").
QString companyCondition(const QString &column, bool acrossCompanies, Connection &hosp, QVariantList &params)
{
    // This branch has no placeholder and adds no parameter; the other adds exactly one of each.
    if (acrossCompanies) return column + QStringLiteral(" IN (SELECT code FROM erp_store_companymaster)");
    SqlResult q = hosp.run(QStringLiteral("SELECT defaultcompany FROM orvik_ledgerforzu"));
    // "Default" stands in when the table has no row; a blank stored value is bound as it is.
    params << (q.next() ? toText(q.value(0)).trimmed() : QStringLiteral("Default"));
    return column + QStringLiteral(" = ?");
}

// Rows shown without MRP or expiry take them from the batch's receipts in the store: a higher MRP brings the
// earliest expiry with it, and a missing expiry takes that expiry.
void fillBlankMrps(QList<StoreBatchRow> &rows, const QString &icode, Connection &hosp)
{
    QStringList batches;
    for (const StoreBatchRow &r : rows)
        if (!r.batch.trimmed().isEmpty() && (r.mrp == 0 || !r.expiry.isValid())) batches << r.batch.trimmed();
    if (batches.isEmpty()) return;
    batches.removeDuplicates();
    QVariantList params{icode};
    for (const QString &b : batches)
        params << b;
    // One placeholder per distinct batch, after the item code: three batches give `?,?,?` and four
    // bound values.
    const QString sql =
        QStringLiteral(
            "SELECT b.batchno, MIN(b.expdate), MAX(b.mrp), MAX(medimast.rate) FROM ERP_Store_Billtr b "
            "LEFT OUTER JOIN medimast ON b.icode = medimast.code WHERE b.icode = ? AND b.batchno IN (") +
        QStringList(batches.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
        QStringLiteral(") AND b.tc IN ('GR', 'PU', 'OP', 'RI') GROUP BY b.batchno");
    SqlResult q = hosp.run(sql, params);
    while (q.next()) {
        const QString batch = toText(q.value(0)).trimmed().toUpper();
        const QDate expiry = storeExpiry(q.value(1));
        const double bought = toNumber(q.value(2));
        // The item's own rate stands in when no receipt has a price: receipts at 0 and a rate of
        // 52 give 52.
        const double mrp = bought > 0 ? bought : toNumber(q.value(3));
        applyReceiptRates(rows, {}, batch, mrp, expiry);
    }
}

} // namespace

StoreBatchList linkedStoreBatches(const StoreBatchRequest &r, Connection &hosp)
{
    registerIndentHospitalTables();
    StoreBatchList out;
    const QString icode = r.icode.trimmed();
    {
        SqlResult q = hosp.run(
            QStringLiteral("SELECT isrequiredbatchno FROM ERP_Store_itemmaster WHERE code = ?"), {icode});
        // An item without a master row is treated as not batch-wise.
        out.batchWise = q.next() && toNumber(q.value(0)) > 0;
    }
    // Compared with COALESCE(storecode, ''), where a bound NULL would match no row.
    const QString store = blankAsText(r.gcode.trimmed());
    const QString batchNo = r.useBatchNo.trimmed();
    QVariantList params;
    QString sql;
    const bool keptBalances = settingOn(QStringLiteral("syopmltrg"));
    if (keptBalances) {
        // Every kept balance row of the medicine, store and companies, as it stands.
        params << icode << store;
        // The zero-balance choice, the excluded bill and the date limit have no effect on this
        // branch.
        sql = QStringLiteral(
                  "SELECT T.batchno, T.expdate, T.balance, T.mrp, medimast.rate, medimast.qtyperpack, "
                  "medimast.taxp FROM ERP_Item_Balance_Batch T "
                  "LEFT OUTER JOIN medimast ON T.icode = medimast.code "
                  "WHERE T.icode = ? AND COALESCE(T.storecode, '') = ? AND ") +
              companyCondition(QStringLiteral("T.companycode"), r.acrossCompanies, hosp, params);
        if (!batchNo.isEmpty()) {
            sql += QStringLiteral(" AND T.batchno = ?");
            params << batchNo;
        }
        sql += QStringLiteral(" ORDER BY T.batchno");
    } else {
        params << icode << store;
        // The balance sums qty times ri: 10 with ri 1 and 4 with ri -1 leave 6. Expiry and MRP are
        // taken from rows with ri = 1. Without batches a constant replaces the batch number, so
        // the column positions stay the same.
        sql = QStringLiteral("SELECT %1, MAX(CASE WHEN b.ri = 1 THEN b.expdate END), SUM(b.qty * b.ri), "
                             "MAX(b.mrp * CASE WHEN b.ri = 1 THEN 1 ELSE 0 END), MAX(medimast.rate), "
                             "MAX(medimast.qtyperpack), MAX(medimast.taxp) FROM ERP_Store_Billtr b "
                             "LEFT OUTER JOIN medimast ON b.icode = medimast.code "
                             "LEFT OUTER JOIN ERP_Store_Bill sb ON b.billcode = sb.code "
                             "WHERE b.icode = ? AND COALESCE(b.storecode, '') = ? AND ")
                  .arg(out.batchWise ? QStringLiteral("b.batchno") : QStringLiteral("' '")) +
              companyCondition(QStringLiteral("b.companycode"), r.acrossCompanies, hosp, params);
        // Store bills dated after now do not count yet.
        sql += QStringLiteral(" AND sb.idate <= ?");
        // A line without a store bill has a NULL idate and fails this test, so the left join lets
        // none through.
        params << getServerDate(&hosp);
        if (!r.billno.trimmed().isEmpty()) {
            // Leaves out the named bill's own quantities: if it took 4 of 10 received, the balance
            // reads 10 and not 6.
            sql += QStringLiteral(" AND NOT (b.billcode = ?)");
            params << r.billno.trimmed();
        }
        if (!batchNo.isEmpty()) {
            sql += QStringLiteral(" AND b.batchno = ?");
            params << batchNo;
        }
        // Must follow the first selected column: grouping by batch gives a row per batch,
        // otherwise the item has a single row.
        sql += out.batchWise ? QStringLiteral(" GROUP BY b.batchno, b.icode")
                             : QStringLiteral(" GROUP BY b.icode");
        // Drops negative balances as well as zero ones; with the flag set, both are listed.
        if (!r.zeroBalance) sql += QStringLiteral(" HAVING SUM(b.qty * b.ri) > 0");
        if (out.batchWise) sql += QStringLiteral(" ORDER BY b.batchno");
    }
    SqlResult q = hosp.run(sql, params);
    while (q.next()) {
        StoreBatchRow row;
        // Summed rows of an item without batches get no batch and no expiry, and fillBlankMrps
        // passes over them because their batch is blank.
        row.batch = out.batchWise || keptBalances ? toText(q.value(0)).trimmed() : QString();
        row.expiry = out.batchWise || keptBalances ? storeExpiry(q.value(1)) : QDate();
        row.balance = toNumber(q.value(2));
        const double mrp = toNumber(q.value(3));
        // The item's rate already replaces a missing MRP here, so fillBlankMrps finds a zero when
        // that rate is missing too.
        row.mrp = mrp > 0 ? mrp : toNumber(q.value(4));
        row.qtyPerPack = toNumber(q.value(5));
        row.taxp = toNumber(q.value(6));
        out.rows << row;
    }
    fillBlankMrps(out.rows, icode, hosp);
    return out;
}

} // namespace drav
