#include "masters/master/MasterOpeners.h"

namespace drav {

// The least item master that the item rules serve: tag "ITEM" over table item, with the columns its save
// rule reads (code, rate, both opening quantities, barcode).
MasterDef itemMasterDef(bool newEntry)
{
    FieldList f;
    FieldDef code = masterField("Code", "CODE", "ENTER ITEM CODE", "chkunique");
    code.key = true;
    addFldProp(f, code);
    addFldProp(f, masterField("Name", "NAME"));
    addFldProp(f, masterField("Group", "grp"));
    addFldProp(f, masterField("Rate", "RATE"));
    addFldProp(f, masterField("Opening Qty", "OPBAL"));
    addFldProp(f, masterField("Opening Qty 2", "OPBAL2"));
    FieldDef barcode = masterField("Barcode", "BARCODE", {}, "chkbarcode");
    barcode.whenHook = QStringLiteral("getbarcode");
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

} // namespace drav
