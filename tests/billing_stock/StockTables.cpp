/*
 * Creates the stock tables and their indexes on any connection it is given, for tests that don't
 * use the StockTest fixture. createStockTables turns the column lists into specs, and addTable
 * registers each table and then has it built from the registered definition. No rows are inserted,
 * so the caller supplies its own groups and items. The column lists match those in
 * StockFixture.cpp, and a column added to one must be added to the other to keep the two schemas
 * alike.
 */
#include "StockTables.h"

#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"
#include "core/db/TableBuilder.h"

#include <QStringList>

namespace drav::test {

namespace {

// "name type" pairs as the column tables give them, all nullable.
QStringList specs(const QStringList &cols)
{
    QStringList out;
    // Turns "sno integer" into "sno,sno integer null": the name, a comma, then the full column
    // definition. A type may hold a comma of its own, as decimal(20,3) does, so only the first
    // comma ends the name.
    for (const QString &c : cols) out << c.section(QLatin1Char(' '), 0, 0) + QLatin1Char(',') + c + QStringLiteral(" null");
    return out;
}

// No column here is a key or required, so a test may insert a line with just the columns it needs.
// The name desc is an SQL keyword and has to be quoted in SQL written by hand.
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

// Lacks code, which createStockTables adds as the primary key.
const QStringList kItem = {"name varchar(50)", "balance decimal(20,3)", "rate decimal(20,3)", "prate decimal(20,3)",
                           "opsrate decimal(20,3)", "orate decimal(20,3)", "grp char(10)", "unit varchar(8)",
                           "opbal decimal(20,3)", "tmpbal decimal(20,3)", "balance2 decimal(20,3)",
                           "balance3 decimal(20,3)", "tmpbal2 decimal(20,3)", "tmpbal3 decimal(20,3)",
                           "itemMake char(10)", "packing integer"};

// Batchno holds up to 255 characters, while codefld1 in billtr, the other column indexed beside
// icode, is char(10).
const QStringList kBatch = {"Batchno varchar(255)", "icode char(10)", "unit varchar(10)", "expdate date",
                            "Mandate date", "qty decimal(20,3)", "prate decimal(20,3)", "MRP decimal(20,3)",
                            "pbillno varchar(10)", "psno varchar(10)", "grp varchar(10)", "manufacture varchar(10)",
                            "rateperpac decimal(20,3)", "packing integer", "purdate date"};

void addTable(Connection &conn, const QString &name, const QStringList &specs)
{
    // Registering comes first because the next line looks the table up by name and dereferences
    // the result. The registry is a single shared instance, so the definition isn't tied to this
    // connection.
    SchemaRegistry::instance().addTable(tableFromSpecs(name, specs));
    ensureTable(conn, *SchemaRegistry::instance().table(name));
}

} // namespace

void createStockTables(Connection &conn)
{
    // The key spec is joined on in front, already complete, because specs() makes every column
    // nullable.
    addTable(conn, QStringLiteral("igroup"), QStringList{"code,code char(10) not null primary key"} + specs({"name varchar(50)"}));
    addTable(conn, QStringLiteral("item"), QStringList{"code,code char(8) not null primary key"} + specs(kItem));
    addTable(conn, QStringLiteral("billtr"), specs(kBilltr));
    addTable(conn, QStringLiteral("item_Batch_Detail"), specs(kBatch));
    // Just four columns of a bill are built here, so code run against this table can't read or
    // write others.
    addTable(conn, QStringLiteral("bill"), specs({"billno char(10)", "tc char(2)", "date datetime", "saleac char(10)"}));
    addTable(conn, QStringLiteral("panelitemrate"), specs({"panel char(10)", "icode char(10)", "rate decimal(20,3)"}));
    // IF NOT EXISTS lets these statements run again on a database that already has the indexes.
    // With icode first, this index serves a search by item alone as well as one by item and
    // codefld1.
    conn.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS billtr_icode_codefld1 ON billtr (icode, codefld1)"));
    conn.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS billtr_billno_tc ON billtr (billno, tc)"));
    // Finds an item's batch rows by icode, with or without Batchno. It isn't unique, so repeated
    // pairs are still accepted.
    conn.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS item_batch_detail_icode ON item_Batch_Detail (icode, Batchno)"));
}

} // namespace drav::test
