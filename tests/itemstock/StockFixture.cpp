/*
 * Supplies the tools of the stock tests: filling the item screen, writing bill lines, reading back
 * what the database holds for an item, and making a chosen write fail. A test can take a snapshot,
 * act and compare, or arm failOn first to see what a failed save leaves behind.
 */
#include "StockFixture.h"

#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "stock/BillItems.h"
#include "stock/StockSign.h"

using namespace drav;

// Loads the screen with one item and empties both grids, so calls to batch() must come after it.
// When adding, key stays empty while current already holds the code; otherwise both hold the code.
void ItemMastScreen::item(const QString &code, const QString &batchFlag, double opbal, bool addingItem)
{
    fill({{"CODE", code},
          {"NAME", "Item " + code},
          {"Gencode", ""},
          {"OPBAL", opbal},
          {"BATCHOPT", batchFlag},
          {"issatetax", 0}});
    adding = addingItem;
    key = addingItem ? QString() : code;
    current = code;
    grid.clear();
    taxGrid.clear();
}

// Appends one grid row of six texts. The order of the cells matters: batch number and expiry
// first, quantity last, with fixed figures between.
void ItemMastScreen::batch(const QString &batchNo, double qty, const QString &expiry)
{
    grid << QStringList{batchNo,
                        expiry,
                        QStringLiteral("50"),
                        QStringLiteral("10"),
                        QStringLiteral("60"),
                        QString::number(qty)};
}

// Lists the item, its bill lines, batches and taxes as text, in that order. Values are trimmed and
// numbers reformatted, so column padding and number storage do not cause differences. A code with
// no data gives an empty list.
QStringList StockTest::snapshot(const QString &code)
{
    QStringList out;
    SqlResult item =
        conn().run(QStringLiteral("select code, name, balance, batchopt from item where code = ?"), {code});
    while (item.next())
        out << QStringLiteral("item %1 %2 %3 %4")
                   .arg(toText(item.value(0)).trimmed(), toText(item.value(1)).trimmed(),
                        QString::number(toNumber(item.value(2))), toText(item.value(3)).trimmed());
    // Sorting by all four selected columns keeps the result repeatable; lines that still tie read
    // the same.
    SqlResult rows = conn().run(QStringLiteral("select billno, tc, codefld1, qty from billtr where icode = ? "
                                               "order by tc, billno, codefld1, qty"),
                                {code});
    while (rows.next())
        out << QStringLiteral("row %1 %2 %3 %4")
                   .arg(toText(rows.value(0)).trimmed(), toText(rows.value(1)).trimmed(),
                        toText(rows.value(2)).trimmed(), QString::number(toNumber(rows.value(3))));
    SqlResult batches = conn().run(
        QStringLiteral("select batchno, qty from item_Batch_Detail where icode = ? order by batchno"),
        {code});
    while (batches.next())
        out << QStringLiteral("batch %1 %2")
                   .arg(toText(batches.value(0)).trimmed(), QString::number(toNumber(batches.value(1))));
    SqlResult taxes = conn().run(
        QStringLiteral("select dtaxp from Drav_Date_ItemTax where itemcode = ? order by dtaxp"), {code});
    while (taxes.next())
        out << QStringLiteral("tax %1").arg(toNumber(taxes.value(0)));
    return out;
}

// Saves the given number of identical lines in a single call, all on one fixed date.
void StockTest::addBillRow(const QString &billNo, const QString &tc, const QString &icode,
                           const QString &batch, double qty, const QString &ri, int rows)
{
    BillItemRow row;
    row.billNo = billNo;
    row.tc = tc;
    row.icode = icode;
    row.batchNo = batch;
    row.qty = qty;
    row.stockMark = ri;
    row.date = QDateTime(QDate(2026, 4, 1), QTime(0, 0));
    saveBillItems(QList<BillItemRow>(rows, row), true, &conn());
}

// Adds up the bill quantities with the sign that stockSignSql gives each line. An item without
// lines yields 0, because COALESCE replaces the null sum.
double StockTest::rowsStock(const QString &code)
{
    return scalar(QStringLiteral("select COALESCE(sum(qty * %1), 0) from billtr where icode = ?")
                      .arg(stockSignSql({}, QStringLiteral("billtr"))),
                  {code});
}

// Installs a trigger that makes the given event, such as INSERT, fail on the table. It fires per
// row, so a statement touching no rows still succeeds. The trigger name is fixed, so a second call
// on the same database fails unless the first trigger is gone. Table and event go into the text
// because SQL cannot bind them as values.
void StockTest::failOn(const QString &table, const QString &event)
{
    if (kind() == DbKind::Sqlite) {
        // ABORT undoes the failing statement but leaves an open transaction open, so earlier
        // writes go only if the caller rolls back.
        conn().execute(QStringLiteral("CREATE TRIGGER t_fail BEFORE %1 ON %2 "
                                      "BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                           .arg(event, table));
    } else {
        // PostgreSQL triggers call a function, which must exist before the trigger is created.
        conn().execute(QStringLiteral("CREATE FUNCTION f_fail() RETURNS trigger AS $$ BEGIN "
                                      "RAISE EXCEPTION 'injected failure'; END $$ LANGUAGE plpgsql"));
        conn().execute(QStringLiteral("CREATE TRIGGER t_fail BEFORE %1 ON %2 FOR EACH ROW "
                                      "EXECUTE FUNCTION f_fail()")
                           .arg(event, table));
    }
}
