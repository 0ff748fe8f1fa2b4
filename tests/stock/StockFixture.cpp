/*
 * Prepares a database with the stock schema, one group and two items, and gives the tests short
 * ways to write document rows and read back what they changed. The group and the tables must exist
 * before the items go in, so SetUp() keeps that order. row() only fills a row in memory; nothing
 * reaches the database until save().
 */
#include "StockFixture.h"

#include "core/AppState.h"
#include "core/schema/Schema.h"
#include "stock/BatchDetail.h"
#include "stock/BillItems.h"
#include "support/Rows.h"

namespace drav::test {

void StockTest::SetUp()
{
    DbTest::SetUp();
    createStockTables();
    addItem(QStringLiteral("A1"));
    addItem(QStringLiteral("B2"));
}

void StockTest::createStockTables()
{
    registerSchema();
    expectQuiet(upgradeSchema(conn()));
    ensureBatchDetailIndex(conn());
    conn().execute(QStringLiteral("INSERT INTO igroup (code, name) VALUES ('G1', 'Tablets')"));
}

void StockTest::addItem(const QString &code, const QString &grp, double bal)
{
    rows::item(code)
        .name(QStringLiteral("Item ") + code)
        .grp(grp)
        .set({{"unit", "NOS"}, {"balance", bal}, {"balance2", 0}, {"balance3", 0}, {"itemMake", "CIPLA"}})
        .rate(10)
        .prate(8)
        .set("orate", 9)
        .insert(conn());
}

BillItemRow StockTest::row(const QString &billNo, const QString &tc, const QString &icode, const QString &ri,
                           double qty, const QString &batch, const QDateTime &date)
{
    BillItemRow r;
    r.billNo = billNo;
    r.tc = tc;
    r.icode = icode;
    r.stockMark = ri;
    r.qty = qty;
    r.batchNo = batch;
    r.date = date.isValid() ? date : QDateTime(QDate(2024, 4, 10), QTime(10, 0));
    r.acode = QStringLiteral("CASH");
    r.rate = 12.5;
    // Worked out once: 4 pieces give 50. A test that changes the rate or quantity afterwards keeps
    // this amount unless it sets it too.
    r.amt = qty * 12.5;
    return r;
}

void StockTest::save(const QList<BillItemRow> &rows, bool isNew)
{
    saveBillItems(rows, isNew);
}

double StockTest::balance(const QString &code, const QString &column)
{
    // A column name cannot be bound, so it goes into the text as it is; pass only a fixed name of
    // an item column.
    return scalar(QStringLiteral("SELECT %1 FROM item WHERE code = ?").arg(column), {code});
}

double StockTest::billtrRows(const QString &billNo, const QString &tc)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM billtr WHERE billno = ? AND tc = ?"), {billNo, tc});
}

QStringList StockTest::batchTable()
{
    QStringList out;
    SqlResult q = conn().run(
        QStringLiteral("SELECT icode, Batchno, qty, unit, MRP, packing, rateperpac, Expdate, Mandate, "
                       "grp, manufacture, prate, pbillno, purdate FROM item_Batch_Detail"));
    while (q.next()) {
        QStringList f;
        for (int i = 0; i < 14; ++i) {
            const QVariant v = q.value(i);
            // Quantity, MRP, rate per pack and purchase rate are picked by position and written
            // with three decimals whatever type the driver returns, so 5 always reads 5.000.
            // Changing the select list means changing these positions and the 14.
            f << (v.typeId() == QMetaType::Double || (i == 2 || i == 4 || i == 6 || i == 11)
                      ? QString::number(v.toDouble(), 'f', 3)
                      : v.toString().trimmed().toUpper());
        }
        out << f.join(QLatin1Char('|'));
    }
    // The query sets no order, so sorting makes two readings comparable.
    out.sort();
    return out;
}

void StockTest::setTun(const QString &code, const QString &value)
{
    app().tun.put({code, code, value});
}

} // namespace drav::test
