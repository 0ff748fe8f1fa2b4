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
    d.orders = QStringLiteral("CODE`NAME");
    d.tabname = QStringLiteral("item");
    d.formcaption = QStringLiteral("Item Master");
    d.tag = tag;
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
    // Three fields a row, in the order Enter takes them; the stock fields come last, so the batch flag goes
    // on to the opening grid (batch-wise) or to the opening balance.
    FieldList f;
    FieldDef code = masterField("Code", "CODE", "ENTER ITEM CODE", "chkunique");
    code.key = true;
    addFldProp(f, code);
    const auto beside = [&f](FieldDef field, int left) {
        field.left = left;
        addFldProp(f, std::move(field), true);
    };
    const auto number = [](const char *caption, const char *column) {
        return masterField(QString::fromLatin1(caption), QString::fromLatin1(column));
    };
    const auto check = [](const char *caption, const char *column) {
        FieldDef box = masterField(QString::fromLatin1(caption), QString::fromLatin1(column));
        box.isCheckbox = true;
        return box;
    };
    const int second = 3400;
    const int third = 6800;
    beside(masterField("Name", "NAME"), second);
    addFldProp(f, masterField("Grp", "grp", {}, "chkDravItemGroup"));
    beside(masterField("Generic", "Gencode", {}, "chkGenericMastCode"), second);
    beside(masterField("Manufacturer", "itemMake", {}, "chkDravItemMake"), third);
    addFldProp(f, number("Sale Rate/ Pack", "RPACK"));
    beside(masterField("Packing", "packing", {}, "chkpackitem"), second);
    beside(number("Sale Rate/ Unit", "RATE"), third);
    addFldProp(f, number("Purc. Rt / Unit", "prate"));
    beside(number("Tax %", "taxp"), second);
    beside(number("Margin %", "fixper"), third);
    addFldProp(f, number("Surcharge %", "surchtaxp"));
    beside(number("IGST  %", "IGSTPER"), second);
    beside(number("CGST  %", "CGSTPER"), third);
    addFldProp(f, number("SGST  %", "SGSTPER"));
    beside(masterField("HSN Code", "GST_HSNO"), second);
    addFldProp(f, masterField("Unit", "unit"));
    beside(masterField("Shelf", "shelf"), second);
    addFldProp(f, number("Reorder Lvl", "reorder"));
    beside(check("Not In Use", "notinuse"), second);
    beside(check("MRP Including Tax", "MRPIncludeTax"), third);
    addFldProp(f, check("Date Wise Tax", "issatetax"));
    FieldDef batch = masterField("Batch Wise (Y/N)", "BATCHOPT", {}, "chkbatchItemMast");
    batch.validHook = QStringLiteral("chkbatchItemMastfocus");
    batch.upperCase = true;
    beside(batch, second);
    beside(masterField("Opening Bal", "OPBAL", {}, "chkQtyItemMast"), third);
    MasterDef d = itemScreen(std::move(f), QStringLiteral("ITEMMAST"));
    d.hasGrid = true;
    d.gridRows = itemOpeningRows;
    // The batch-wise opening stock: batch, expiry, rate per pack, packing, MRP and quantity.
    const std::tuple<const char *, int, int> columns[] = {{"Batch No", 10, 0}, {"Expiry Date", 10, 2},
                                                          {"Rate/Pack", 9, 1}, {"Packing", 7, 1},
                                                          {"MRP", 9, 1},       {"Quantity", 9, 1}};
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
