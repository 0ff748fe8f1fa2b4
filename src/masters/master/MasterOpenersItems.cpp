#include "masters/master/MasterOpeners.h"

#include "masters/items/ItemRules.h"

#include <tuple>

namespace drav {

namespace {

// The item table's code and name, the first two fields of both item screens.
FieldList itemCodeAndName()
{
    FieldList f;
    FieldDef code = masterField("Code", "CODE", "ENTER ITEM CODE", "chkunique");
    code.key = true;
    addFldProp(f, code);
    addFldProp(f, masterField("Name", "NAME"));
    return f;
}

// An item screen over table item, listed by name, under the item master's menu rights.
MasterDef itemScreen(FieldList fields, const QString &tag)
{
    MasterDef d;
    d.fldcoll = std::move(fields);
    addRsSpec(d.rsFields, QStringLiteral("*"));
    d.deforder = QStringLiteral("Name");
    d.Orders = QStringLiteral("CODE`NAME");
    d.tabname = QStringLiteral("item");
    d.formcaption = QStringLiteral("Item Master");
    d.Tag = tag;
    d.menuItem = QStringLiteral("mnuitemmaster");
    return d;
}

} // namespace

// The least item master that the item rules serve: tag "ITEM" over table item, with the columns its save
// rule reads (code, rate, both opening quantities, barcode).
MasterDef itemMasterDef(bool newEntry)
{
    FieldList f = itemCodeAndName();
    addFldProp(f, masterField("Group", "grp"));
    addFldProp(f, masterField("Rate", "RATE"));
    addFldProp(f, masterField("Opening Qty", "OPBAL"));
    addFldProp(f, masterField("Opening Qty 2", "OPBAL2"));
    FieldDef barcode = masterField("Barcode", "BARCODE", {}, "chkbarcode");
    barcode.whenHook = QStringLiteral("getbarcode");
    addFldProp(f, barcode);
    MasterDef d = itemScreen(std::move(f), QStringLiteral("ITEM"));
    d.newentry = newEntry;
    return d;
}

MasterDef itemMastScreenDef()
{
    FieldList f = itemCodeAndName();
    addFldProp(f, masterField("Group", "grp", {}, "chkDravItemGroup"));
    addFldProp(f, masterField("Make", "itemMake", {}, "chkDravItemMake"));
    addFldProp(f, masterField("Generic", "Gencode", {}, "chkGenericMastCode"));
    addFldProp(f, masterField("Rate Per Pack", "RPACK"));
    addFldProp(f, masterField("Packing", "packing", {}, "chkpackitem"));
    addFldProp(f, masterField("Rate", "RATE"));
    addFldProp(f, masterField("Opening Qty", "OPBAL", {}, "chkQtyItemMast"));
    FieldDef batch = masterField("Batch Wise (Y/N)", "BATCHOPT", {}, "chkbatchItemMast");
    batch.validHook = QStringLiteral("chkbatchItemMastfocus");
    batch.upperCase = true;
    addFldProp(f, batch);
    FieldDef dated = masterField("Date Wise Tax", "issatetax");
    dated.isCheckbox = true;
    dated.left = 5000;
    addFldProp(f, dated, true); // beside the batch flag: the screen keeps to 1024x768 with both grids
    MasterDef d = itemScreen(std::move(f), QStringLiteral("ITEMMAST"));
    d.hasGrid = true;
    d.gridRows = itemOpeningRows;
    // The batch-wise opening stock: batch, expiry, rate per pack, packing, MRP and quantity.
    const std::tuple<const char *, int, int> columns[] = {{"Batch", 10, 0},    {"Expiry", 10, 2},
                                                          {"Rate/Pack", 9, 1}, {"Packing", 7, 1},
                                                          {"MRP", 9, 1},       {"Qty", 9, 1}};
    for (const auto &[caption, size, typ] : columns) {
        GridCols g;
        g.setGrid(QString::fromLatin1(caption), size, true);
        g.typ = typ;
        d.gridProps << g;
    }
    // The date-wise tax: from and to dates, tax and surcharge percentages, typed while the box is ticked.
    MasterSubGrid tax;
    tax.name = QString::fromLatin1(kItemTaxGrid);
    tax.caption = QStringLiteral("Date Wise Tax");
    tax.openedBy = QStringLiteral("issatetax");
    tax.rows = itemTaxRows;
    for (const auto &[caption, typ] :
         {std::pair{"From Date", 2}, {"To Date", 2}, {"Tax%", 1}, {"Surcharge %", 1}}) {
        GridCols g;
        g.setGrid(QString::fromLatin1(caption), 16, true);
        g.typ = typ;
        tax.columns << g;
    }
    d.subGrids << tax;
    return d;
}

} // namespace drav
