#include "admin/yearend/ClosingStock.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/db/RowWriter.h"
#include "core/db/TableBuilder.h"
#include "masters/stock/StockQuery.h"
#include "stock/BatchDetail.h"
#include "stock/StockSign.h"

#include <cmath>

namespace drav {

namespace {

QDateTime cutOff(const QDate &asOn)
{
    return QDateTime(asOn.addDays(1), QTime(0, 0));
}

QDateTime dateOrNone(const QVariant &v)
{
    if (v.isNull()) return {};
    const QDateTime d = toDateTime(v);
    // The stored "no date" values of older data read as none.
    return d.isValid() && d.date() > QDate(1900, 1, 1) ? d : QDateTime();
}

} // namespace

QString itemBatchKey(const QString &icode, const QString &batch)
{
    return icode.trimmed().toUpper() + QLatin1Char('\x1f') + batch.trimmed().toUpper();
}

QHash<QString, CarriedPurchase> heldPurchases(Connection &conn)
{
    QHash<QString, CarriedPurchase> out;
    if (!tableExists(conn, QStringLiteral("item_Batch_Detail"))) return out;
    SqlResult r =
        conn.run(QStringLiteral("select icode, Batchno, pbillno, purdate from item_Batch_Detail where "
                                "pbillno is not null and TRIM(pbillno) <> ''"));
    while (r.next())
        out.insert(
            itemBatchKey(toText(r.value(0)), toText(r.value(1))),
            {0, toText(r.value(2)).trimmed(), r.value(3).isNull() ? QDateTime() : toDateTime(r.value(3))});
    return out;
}

CarriedPurchase carriedPurchase(const ClosingStockRow &s, const QHash<QString, CarriedPurchase> &held)
{
    CarriedPurchase p{.rate = s.maxPurchaseRate != 0 ? s.maxPurchaseRate : s.masterPurchaseRate,
                      .billNo = s.lastPurchaseBillNo.trimmed(),
                      .day = s.lastPurchaseDate};
    if (p.billNo.isEmpty()) {
        const CarriedPurchase h = held.value(itemBatchKey(s.icode, s.batch));
        p.billNo = h.billNo;
        p.day = h.day;
    }
    return p;
}

bool isLaterPurchase(const CarriedPurchase &a, const CarriedPurchase &b)
{
    if (a.billNo.trimmed().isEmpty()) return false;
    if (b.billNo.trimmed().isEmpty()) return true;
    if (a.day.isValid() != b.day.isValid()) return a.day.isValid();
    if (a.day != b.day) return a.day > b.day;
    return a.billNo.trimmed().compare(b.billNo.trimmed(), Qt::CaseInsensitive) > 0;
}

void setCarriedPurchase(UpdateCollection &row, const CarriedPurchase &p, double amount)
{
    const QString bill = p.billNo.trimmed();
    const std::pair<const char *, QVariant> values[] = {
        {"rate", p.rate},
        {"amt", amount},
        {"purcbillno", bill.isEmpty() ? QVariant() : QVariant(bill)},
        {"pickdate", p.day.isValid() ? QVariant(p.day) : QVariant()}};
    for (const auto &[name, value] : values) {
        const QString column = QString::fromLatin1(name);
        if (UpdateData *d = row.find(column))
            d->value = value;
        else
            addUpdCol(row, column, value);
    }
}

QList<double> carriedAmounts(const QList<double> &qtys, const UnitWorth &worth)
{
    double whole = 0;
    for (double q : qtys)
        whole += q;
    whole = roundTo(whole, 3);
    // To the thousandths the amount column keeps: a unit worth of three decimals (a rate, or an amount over a
    // quantity that divides it) then comes back exactly as a row's amount over its quantity, so what is left
    // of the row after a sale is worth what the old year said. The whole still rounds to the paisa the
    // valuation gave it.
    const double paise = worthOf(whole, worth);
    double total = worthOf(whole, worth, 3);
    if (std::fabs(roundTo(total, 2) - paise) > 0.0005) total = paise;
    QList<double> out;
    double given = 0;
    for (qsizetype i = 0; i < qtys.size(); ++i) {
        const double amount = i + 1 < qtys.size() ? worthOf(qtys.at(i), worth, 3) : roundTo(total - given, 3);
        out << amount + 0.0;
        given += amount;
    }
    return out;
}

void readClosingStock(Connection &conn, const QDate &asOn,
                      const std::function<void(ClosingStockRow &&)> &take)
{
    const Dialect &d = conn.dialect();
    const QString s = stockSignSql();
    // Nearly every row is read, so through the table rather than its date index.
    const QString rows = d.wholeTable(QStringLiteral("billtr"));
    const QString batch = d.caseBlind(QStringLiteral("COALESCE(billtr.codefld1, '')"));
    // Every row counts for the balance, but only the few receipt and purchase rows say what is known of a
    // batch: they are summed apart, in one pass that also finds the latest receipt and the latest purchase
    // (its bill and day, one row's), so the grouping of a year's sales carries only what the balance needs.
    // A cancelled line is neither (batchReceiptRowSql, batchPurchaseRowSql); an item's "IO" opening row is
    // a purchase but no receipt, so it lends no details.
    const QString receipt = batchReceiptRowSql();
    const auto ofReceipt = [&receipt](const char *column) {
        return QStringLiteral("CASE WHEN %1 THEN billtr.%2 END").arg(receipt, QString::fromLatin1(column));
    };
    const QString receipts =
        QStringLiteral(
            "SELECT icode, codefld1, receipts, mrp, packing, rpack, expdt, mfd, prate, pbillno, pdate, "
            "lexpdt, lmrp, lpacking FROM (SELECT billtr.icode AS icode, %2 AS codefld1, "
            "COUNT(CASE WHEN %3 THEN 1 END) OVER w AS receipts, "
            "MAX(%9) OVER w AS mrp, MAX(%10) OVER w AS packing, "
            "MAX(%11) OVER w AS rpack, MAX(%12) OVER w AS expdt, "
            "MAX(%13) OVER w AS mfd, MAX(%5) OVER w AS prate, "
            "FIRST_VALUE(%4) OVER p AS pbillno, "
            "FIRST_VALUE(%6) OVER p AS pdate, billtr.expdt AS lexpdt, "
            "billtr.MRP AS lmrp, billtr.packing AS lpacking, ROW_NUMBER() OVER (PARTITION BY billtr.icode, "
            "%2 ORDER BY CASE WHEN %3 THEN 0 ELSE 1 END, billtr.\"date\" DESC, billtr.billno DESC) AS rn "
            "FROM %1 WHERE (%3 OR %8) AND "
            "billtr.\"date\" < ? WINDOW w AS (PARTITION BY billtr.icode, %2), p AS (PARTITION BY "
            "billtr.icode, %2 ORDER BY %7)) x WHERE rn = 1")
            .arg(rows, batch, receipt, batchPurchaseBillSql(), batchPurchaseRateSql(), batchPurchaseDaySql(),
                 batchPurchaseOrderSql(d), batchPurchaseRowSql(), ofReceipt("MRP"))
            .arg(ofReceipt("packing"), ofReceipt("RPACK"), ofReceipt("expdt"), ofReceipt("MANUFACTDT"));
    const QString sql =
        QStringLiteral(
            "SELECT t.icode, t.codefld1, t.bal, item.name, t.unit, t.igrp, item.unit, item.grp, igroup.name, "
            "item.itemMake, item.batchopt, item.prate, item.packing, COALESCE(r.receipts, 0), "
            "COALESCE(r.mrp, 0), COALESCE(r.packing, 0), COALESCE(r.rpack, 0), r.expdt, r.mfd, "
            "COALESCE(r.prate, 0), r.pbillno, r.pdate, r.lexpdt, r.lmrp, r.lpacking "
            "FROM (SELECT billtr.icode AS icode, %2 AS codefld1, ROUND(SUM(billtr.qty * %3), 3) AS bal, "
            "MAX(billtr.unit) AS unit, "
            "MAX(billtr.igrp) AS igrp FROM %1 WHERE billtr.\"date\" < ? GROUP BY billtr.icode, %2 HAVING "
            "ROUND(SUM(billtr.qty * %3), 3) <> 0) t LEFT JOIN (%4) r ON r.icode = t.icode AND r.codefld1 = "
            "t.codefld1 LEFT JOIN item ON t.icode = item.code LEFT JOIN igroup ON item.grp = igroup.code "
            "ORDER BY t.icode, t.codefld1")
            .arg(rows, batch, s, receipts);
    SqlResult r = conn.run(sql, {cutOff(asOn), cutOff(asOn)});
    while (r.next()) {
        ClosingStockRow row;
        row.icode = toText(r.value(0));
        row.batch = toText(r.value(1));
        row.qty = toNumber(r.value(2));
        row.name = toText(r.value(3));
        row.rowUnit = toText(r.value(4));
        row.rowGroup = toText(r.value(5));
        row.itemUnit = toText(r.value(6));
        row.itemGroup = toText(r.value(7));
        row.groupName = toText(r.value(8));
        row.company = toText(r.value(9));
        row.batchOpt = toText(r.value(10));
        row.masterPurchaseRate = toNumber(r.value(11));
        row.masterPacking = toNumber(r.value(12));
        row.receipts = int(toNumber(r.value(13)));
        row.maxMrp = toNumber(r.value(14));
        row.maxPacking = toNumber(r.value(15));
        row.maxRpack = toNumber(r.value(16));
        row.maxExpiry = dateOrNone(r.value(17));
        row.maxManufactured = dateOrNone(r.value(18));
        row.maxPurchaseRate = toNumber(r.value(19));
        row.lastPurchaseBillNo = toText(r.value(20));
        row.lastPurchaseDate = dateOrNone(r.value(21));
        row.latestExpiry = dateOrNone(r.value(22));
        row.latestMrp = toNumber(r.value(23));
        row.latestPacking = toNumber(r.value(24));
        take(std::move(row));
    }
}

QList<ClosingStockRow> closingStock(Connection &conn, const QDate &asOn)
{
    QList<ClosingStockRow> out;
    readClosingStock(conn, asOn, [&out](ClosingStockRow &&row) { out << std::move(row); });
    return out;
}

} // namespace drav
