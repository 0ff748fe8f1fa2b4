/*
 * Sets up a fresh stock database for each test and gives the tests helpers to fill and read it.
 * SetUp builds the tables through createStockTables and adds two items; a test then makes lines
 * with row, which touches no table, and hands them to save, which passes them to saveBillItems.
 * What that left behind is read back with SQL by balance, billtrRows and batchTable. The helpers
 * that touch the database share the fixture's conn(), while setTun writes to the application state
 * instead.
 */
#include "StockFixture.h"

#include "billing/stock/BillItems.h"
#include "core/AppState.h"
#include "core/db/TableBuilder.h"

namespace drav::test {

namespace {

// "name type" pairs as the column tables give them, all nullable.
QStringList specs(const QStringList &cols)
{
    QStringList out;
    // The name is the text before the first blank and is put in front of the whole pair: "qty
    // decimal(20,3)" becomes "qty,qty decimal(20,3) null". An entry must therefore start with its
    // column name and a blank. Since " null" is added to every entry, a key column can't go
    // through here.
    for (const QString &c : cols) out << c.section(QLatin1Char(' '), 0, 0) + QLatin1Char(',') + c + QStringLiteral(" null");
    return out;
}

const QStringList kBilltr = {
    "billno char(10)", "icode char(10)", "acode char(10)", "date datetime", "desc varchar(500)", "igrp char(10)",
    "rate decimal(20,3)", "qty decimal(20,3)", "unit char(8)", "amt decimal(20,3)", "disc decimal(20,3)",
    "RI char(1)", "discp float", "tc char(2)", "fld1 varchar(50)", "fld2 varchar(50)", "fld3 varchar(50)",
    "fld4 varchar(50)", "fld5 varchar(50)", "active char(1)", "narr varchar(4000)", "efsabillno char(10)",
    "efpubillno char(10)", "saleman char(10)", "colour char(20)", "size char(10)", "quality char(10)",
    "company char(30)", "username char(8)", "sno integer", "cancel char(1)", "codefld1 char(10)",
    "codefld2 char(10)", "codefld3 char(10)", "qty2 decimal(20,3)", "qty3 decimal(20,3)", "ADDP decimal(20,3)",
    "saleac char(10)", "sitem char(10)", "subcode char(10)", "remitem varchar(100)", "expdt datetime",
    "MANUFACTDT datetime", "qtyperpack decimal(20,3)", "typepack char(10)", "purcbillno char(10)", "gcode char(10)",
    "FREEWITH char(10)", "ISFREE char(1)", "orderno char(10)", "warranty char(10)", "chlno char(10)",
    "pickdate datetime", "VCHRTYPE char(10)", "SCHEME char(10)", "taxp decimal(20,3)", "manfdate date",
    "amtbfrdiscount decimal(20,3)", "notIncludeinStockHand integer", "ItemMRP decimal(20,3)",
    "amtaftertax decimal(20,3)", "billedqty decimal(20,3)", "purpack decimal(20,3)", "experitem decimal(20,3)",
    "OrgQty decimal(20,3)", "OrgQty2 decimal(20,3)", "OrgQty3 decimal(20,3)", "OrgAmt decimal(20,3)",
    "OrgAmtafterTax decimal(20,3)", "indentno char(10)", "GrossAmt decimal(20,3)", "FreeItemQty decimal(20,3)",
    "ItemEffrate decimal(20,3)", "agnsbill char(10)", "IGSTPER decimal(20,3)", "CGSTPER decimal(20,3)",
    "SGSTPER decimal(20,3)", "IGSTAMT decimal(20,3)", "CGSTAMT decimal(20,3)", "SGSTAMT decimal(20,3)",
    "ItemTaxableAmt decimal(20,3)", "ItemTaxAmt decimal(20,3)", "ItemTaxperInclude decimal(20,3)",
    "packing integer", "RPACK decimal(20,3)", "MRP decimal(20,3)", "godowncode char(10)"};

// The code column is left out because it is the primary key; createStockTables puts it in front by
// hand.
const QStringList kItem = {"name varchar(50)", "balance decimal(20,3)", "rate decimal(20,3)", "prate decimal(20,3)",
                           "opsrate decimal(20,3)", "orate decimal(20,3)", "grp char(10)", "unit varchar(8)",
                           "opbal decimal(20,3)", "tmpbal decimal(20,3)", "balance2 decimal(20,3)",
                           "balance3 decimal(20,3)", "tmpbal2 decimal(20,3)", "tmpbal3 decimal(20,3)",
                           "itemMake char(10)", "packing integer"};

// No key is declared, so one item and batch may stand in several rows, and batchTable shows each
// of them.
const QStringList kBatch = {"Batchno varchar(255)", "icode char(10)", "unit varchar(10)", "expdate date",
                            "Mandate date", "qty decimal(20,3)", "prate decimal(20,3)", "MRP decimal(20,3)",
                            "pbillno varchar(10)", "psno varchar(10)", "grp varchar(10)", "manufacture varchar(10)",
                            "rateperpac decimal(20,3)", "packing integer", "purdate date"};

} // namespace

// The order matters: the base SetUp runs before anything uses conn(), and the item table must
// exist before addItem inserts into it.
void StockTest::SetUp()
{
    DbTest::SetUp();
    createStockTables();
    addItem(QStringLiteral("A1"));
    addItem(QStringLiteral("B2"));
    // An empty writer is set for every test, so one set by an earlier test doesn't carry over.
    setBilltrHistoryWriter({});
}

void StockTest::createStockTables()
{
    // The key column is written out as a finished spec, since specs() would end it in " null".
    addTable(QStringLiteral("igroup"), QStringList{"code,code char(10) not null primary key"} + specs({"name varchar(50)"}));
    addTable(QStringLiteral("item"), QStringList{"code,code char(8) not null primary key"} + specs(kItem));
    addTable(QStringLiteral("billtr"), specs(kBilltr));
    addTable(QStringLiteral("item_Batch_Detail"), specs(kBatch));
    addTable(QStringLiteral("bill"), specs({"billno char(10)", "tc char(2)", "date datetime", "saleac char(10)"}));
    addTable(QStringLiteral("panelitemrate"), specs({"panel char(10)", "icode char(10)", "rate decimal(20,3)"}));
    // Plain CREATE INDEX fails on a name already taken, so this method is meant to run once on a
    // database.
    conn().execute(QStringLiteral("CREATE INDEX billtr_icode_codefld1 ON billtr (icode, codefld1)"));
    conn().execute(QStringLiteral("CREATE INDEX billtr_billno_tc ON billtr (billno, tc)"));
    conn().execute(QStringLiteral("INSERT INTO igroup (code, name) VALUES ('G1', 'Tablets')"));
}

void StockTest::addItem(const QString &code, const QString &grp, double bal)
{
    // Only the code, group and first balance vary; the name is built from the code, "Item A1" for
    // A1. The three rates differ (10, 8 and 9), so a test can tell which one was used. Columns not
    // named here, such as packing and opbal, stay null.
    conn().execute(QStringLiteral("INSERT INTO item (code, name, grp, unit, balance, balance2, balance3, itemMake, "
                                  "rate, prate, orate) VALUES (?, ?, ?, 'NOS', ?, 0, 0, 'CIPLA', 10, 8, 9)"),
                   {code, QStringLiteral("Item ") + code, grp, bal});
}

itemtr StockTest::row(const QString &billNo, const QString &tc, const QString &icode, const QString &ri, double qty,
                      const QString &batch, const QDateTime &date)
{
    itemtr r;
    r.billno = billNo;
    r.tc = tc;
    r.icode = icode;
    r.RI = ri;
    r.Qty = qty;
    r.codefld1 = batch;
    // Without a valid date the line gets a fixed one, 10 April 2024 at 10:00, so results don't
    // hang on the day the test runs.
    r.idate = date.isValid() ? date : QDateTime(QDate(2024, 4, 10), QTime(10, 0));
    r.acode = QStringLiteral("CASH");
    r.rate = 12.5;
    // The amount follows from the fixed rate: a quantity of 2 gives 25. A test that changes the
    // rate or quantity afterwards must set the amount itself.
    r.amt = qty * 12.5;
    return r;
}

void StockTest::save(const QList<itemtr> &rows, bool isNew)
{
    // The lines carry their own tc; this one is handed over null and not read afterwards.
    QString tc;
    saveBillItems(rows, tc, isNew);
}

double StockTest::balance(const QString &code, const QString &column)
{
    // A placeholder can't stand for a column name, so the column is pasted into the SQL and must
    // be a plain column of item, such as balance2. The code is bound as a value.
    return scalar(QStringLiteral("SELECT %1 FROM item WHERE code = ?").arg(column), {code});
}

double StockTest::billtrRows(const QString &billNo, const QString &tc)
{
    // Both billno and tc must match, so a line with the same number under another tc isn't
    // counted.
    return scalar(QStringLiteral("SELECT COUNT(*) FROM billtr WHERE billno = ? AND tc = ?"), {billNo, tc});
}

// Gives each batch row as one text of 14 fields joined by "|", so a test can compare the whole
// table with a list of strings.
QStringList StockTest::batchTable()
{
    QStringList out;
    SqlResult q = conn().run(QStringLiteral("SELECT icode, Batchno, qty, unit, MRP, packing, rateperpac, Expdate, Mandate, "
                                            "grp, manufacture, prate, pbillno, purdate FROM item_Batch_Detail"));
    while (q.next()) {
        QStringList f;
        for (int i = 0; i < 14; ++i) {
            const QVariant v = q.value(i);
            // Quantity, MRP, rateperpac and prate are picked by position as well as by type,
            // because a driver may return a decimal as text. They get three decimals, so 5 reads
            // "5.000" and null reads "0.000". Other fields lose the padding of char columns and
            // are put in capitals. A change to the SELECT's column order must be matched in these
            // positions and in the count of 14.
            f << (v.typeId() == QMetaType::Double || (i == 2 || i == 4 || i == 6 || i == 11)
                      ? QString::number(v.toDouble(), 'f', 3)
                      : v.toString().trimmed().toUpper());
        }
        out << f.join(QLatin1Char('|'));
    }
    // The SELECT has no ORDER BY, so sorting makes the result independent of the order in which
    // rows come back.
    out.sort();
    return out;
}

void StockTest::setTun(const QString &code, const QString &value) { app().tun.put({code, code, value}); }

} // namespace drav::test
