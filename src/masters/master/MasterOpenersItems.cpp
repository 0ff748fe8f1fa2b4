#include "masters/master/MasterOpeners.h"

namespace drav {

// The least item master that the item rules serve: tag "ITEM" over table item, with the columns its save
// rule reads (code, rate, both opening quantities, barcode).
MasterDef itemMasterDef(bool newEntry)
{
    FieldList f;
    FldProps code = masterField("Code", "CODE", "ENTER ITEM CODE", "chkunique");
    code.key = true;
    addFldProp(f, code);
    addFldProp(f, masterField("Name", "NAME"));
    addFldProp(f, masterField("Group", "grp"));
    addFldProp(f, masterField("Rate", "RATE"));
    addFldProp(f, masterField("Opening Qty", "OPBAL"));
    addFldProp(f, masterField("Opening Qty 2", "OPBAL2"));
    FldProps barcode = masterField("Barcode", "BARCODE", {}, "chkbarcode");
    barcode.cwhen = QStringLiteral("getbarcode");
    addFldProp(f, barcode);
    MasterDef d;
    d.fldcoll = std::move(f);
    addRsSpec(d.rsFields, QStringLiteral("*"));
    d.deforder = QStringLiteral("Name");
    d.Orders = QStringLiteral("CODE`NAME");
    d.tabname = QStringLiteral("item");
    d.formcaption = QStringLiteral("Item Master");
    d.Tag = QStringLiteral("ITEM");
    d.menuItem = QStringLiteral("mnuitemmaster");
    d.newentry = newEntry;
    return d;
}

MasterDef itemMastScreenDef()
{
    FieldList f;
    FldProps code = masterField("Code", "CODE", "ENTER ITEM CODE", "chkunique");
    code.key = true;
    addFldProp(f, code);
    addFldProp(f, masterField("Name", "NAME"));
    addFldProp(f, masterField("Group", "grp", {}, "chkDravItemGroup"));
    addFldProp(f, masterField("Make", "itemMake", {}, "chkDravItemMake"));
    addFldProp(f, masterField("Generic", "Gencode", {}, "chkGenericMastCode"));
    addFldProp(f, masterField("Rate Per Pack", "RPACK"));
    FldProps packing = masterField("Packing", "packing", {}, "chkpackitem");
    packing.cvalid = QStringLiteral("chkpackitem");
    addFldProp(f, packing);
    addFldProp(f, masterField("Rate", "RATE"));
    addFldProp(f, masterField("Opening Qty", "OPBAL", {}, "chkQtyItemMast"));
    FldProps batch = masterField("Batch Wise (Y/N)", "BATCHOPT", {}, "chkbatchItemMast");
    batch.cvalid = QStringLiteral("chkbatchItemMastfocus");
    batch.IsReqUpper = true;
    addFldProp(f, batch);
    MasterDef d;
    d.fldcoll = std::move(f);
    addRsSpec(d.rsFields, QStringLiteral("*"));
    d.deforder = QStringLiteral("Name");
    d.Orders = QStringLiteral("CODE`NAME");
    d.tabname = QStringLiteral("item");
    d.formcaption = QStringLiteral("Item Master");
    d.Tag = QStringLiteral("ITEMMAST");
    d.menuItem = QStringLiteral("mnuitemmaster");
    d.hasGrid = true;
    const struct {
        const char *caption;
        int size;
        int typ;
        const char *validate;
        const char *valid;
    } columns[] = {{"Batch", 10, 0, "", ""},
                   {"Expiry", 10, 2, "", ""},
                   {"Rate/Pack", 9, 1, "", ""},
                   {"Packing", 7, 1, "", ""},
                   {"MRP", 9, 1, "", ""},
                   {"Qty", 9, 1, "", ""}};
    for (const auto &c : columns) {
        GridCols g;
        g.setGrid(QString::fromLatin1(c.caption), c.size, true);
        g.typ = c.typ;
        g.colValidate = QString::fromLatin1(c.validate);
        g.colValid = QString::fromLatin1(c.valid);
        d.gridProps << g;
    }
    return d;
}

} // namespace drav
