/*
 * Describes master screens as data: each opener builds a field list, and simpleMaster wraps it
 * with table, order, tag and menu item. Nothing is read from the master tables or drawn here;
 * MasterModel and layoutFields work from the returned definition. Fields must be added in screen
 * order, because addFldProp derives each row from the field before it. Hooks are given by name
 * only, so a name here has to match the registered one exactly.
 */
#include "masters/master/MasterOpeners.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/settings/AccountSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

namespace drav {

FieldDef masterField(const QString &caption, const QString &column, const QString &tip,
                     const QString &cvalidate)
{
    FieldDef f;
    f.caption = caption;
    f.fieldName = column;
    f.tip = tip;
    f.validateHook = cvalidate;
    return f;
}

namespace {

// cvalidate goes to validateHook and cvalid to validHook; the two are separate hooks, so passing a
// name in the wrong position runs it at another moment or not at all.
FieldDef keyField(const QString &caption, const QString &column, const QString &tip, const QString &cvalidate,
                  const QString &cvalid = {})
{
    FieldDef f = masterField(caption, column, tip, cvalidate);
    f.key = true;
    f.validHook = cvalid;
    return f;
}

// Needs a field already in the list, whose row it takes over. The label starts at left and the
// control follows at left + 125 per caption character + 100: "Prefix" at 6000 has its control at
// 6850, and a blank caption at 5000 has it at 5100. Repeated calls stay on the same row.
void beside(FieldList &fields, FieldDef f, int left)
{
    f.left = left;
    addFldProp(fields, std::move(f), true);
}

// Sets the row by number, while lastTop still counts one up from the previous field. In the
// consultant master PHONE2 sits on row 8 but carries lastTop 9, so a beside() straight after it
// would use row 9.
void placed(FieldList &fields, FieldDef f, int row, int left)
{
    f.top = row;
    f.left = left;
    addFldProp(fields, std::move(f));
}

MasterDef simpleMaster(FieldList fields, const QString &table, const QString &caption, const QString &tag,
                       const QString &orders, const QString &menuItem)
{
    MasterDef d;
    d.fldcoll = std::move(fields);
    // The star selects the whole row, so a record also holds columns that have no field on the
    // screen.
    addRsSpec(d.rsFields, QStringLiteral("*"));
    // Each table passed in needs a Name column, because MasterModel checks this order against the
    // schema when it is constructed.
    d.deforder = QStringLiteral("Name");
    d.orders = orders;
    d.tabname = table;
    d.formcaption = caption;
    d.tag = tag;
    d.menuItem = menuItem;
    return d;
}

} // namespace

MasterDef panelMasterDef(bool newEntry)
{
    FieldList f;
    addFldProp(f, keyField("Code", "code", "ENTER CODE FOR THE panel", "chkunique"));
    addFldProp(f, masterField("Name", "name"));
    addFldProp(f, masterField("Discount%", "discp", "Enter Discount%"));
    MasterDef d = simpleMaster(f, "panel", "Panel Master", "PanelMast", "CODE`NAME`", "mnupanel");
    d.showmultientryscreen = true;
    // Only carried along in the definition; it changes none of the fields built above.
    d.newentry = newEntry;
    return d;
}

MasterDef consultantMasterDef()
{
    FieldList f;
    // This key leaves validateHook blank and names its check in validHook, unlike the other keys
    // here, which use chkunique as validateHook.
    addFldProp(f,
               keyField("Consultant Code", "CODE", "Code to identify the consultant", {}, "chkCodeCONSMAST"));
    addFldProp(f, masterField("Name", "NAME"));
    addFldProp(f, masterField("Address", "ADDR1"));
    addFldProp(f, masterField("", "ADDR2"));
    addFldProp(f, masterField("City", "CITY"));
    // Five fields come before this one, so row 6 is a new line: State stands alone at 3000 twips,
    // and Pincode flows on to 3400.
    placed(f, masterField("State", "STATE"), 6, 5000);
    addFldProp(f, masterField("Pincode ", "PIN"));
    addFldProp(f, masterField("Phone(s) ", "PHONE1"));
    // Phone(s) has flowed to row 8 at 3800 twips, and both placed fields name that row to join it.
    // Adding or removing a field above means changing these numbers.
    placed(f, masterField("", "PHONE2"), 8, 3800);
    placed(f, masterField("Cell", "CELL"), 8, 7000);
    addFldProp(f, masterField("Rate ", "RATE"));
    return simpleMaster(f, "CONSMAST", "Consultant Master", "CONSMAST", "CODE`NAME`GRP",
                        "mnuconsultantmaster");
}

MasterDef genericMasterDef()
{
    FieldList f;
    addFldProp(f, keyField("Code", "CODE", "ENTER PARTY CODE", "chkunique"));
    addFldProp(f, masterField("Name", "NAME"));
    FieldDef h1 = masterField("H1 Scheduled", "Ish1");
    // Gives a tick box only if the schema holds Ish1 as a numeric column; chooseControl ignores
    // the flag otherwise.
    h1.isCheckbox = true;
    addFldProp(f, h1);
    return simpleMaster(f, "GenericMast", "Generic Master", "GenericMast", "CODE`NAME", "mnuGenericMaster");
}

MasterDef makeMasterDef()
{
    FieldList f;
    addFldProp(f, keyField("Code", "CODE", "ENTER PARTY CODE", "chkunique"));
    addFldProp(f, masterField("Name", "NAME"));
    return simpleMaster(f, "dravMakeMaster", "Make Master", "DRAVMAKEMASTER", "CODE`NAME", "mnumakeMaster");
}

// Optional blocks shift the rows below them, so this screen uses addFldProp and beside alone and
// gives no row numbers. lastTop then stays equal to the real row whichever settings are on.
MasterDef clientMasterDef(bool newEntry)
{
    FieldList f;
    addFldProp(f, keyField("Code", "CODE", "ENTER PARTY CODE", "chkunique"));
    addFldProp(f, masterField("Name", "NAME"));
    FieldDef pre = masterField("Prefix", "Pre");
    // The list applies only while Pre is neither numeric nor date in the schema. No customWidth is
    // set, so the width follows the column's length.
    pre.isCombo = true;
    pre.comboQuery = QStringLiteral("select code from premas");
    beside(f, pre, 6000);
    addFldProp(f, masterField("Group", "grp", "ENTER GRP", "chkGrpCLIENT"));
    addFldProp(f, masterField("Address", "addr1", "ENTER ADDRESS"));
    beside(f, masterField("", "addr2", "ENTER ADDRESS"), 5000);
    addFldProp(f, masterField("", "addr3", "ENTER ADDRESS"));
    addFldProp(f, masterField("", "addr4", "ENTER ADDRESS"));
    addFldProp(f, masterField("Pin ", "pin", "ENTER PIN"));
    addFldProp(f, masterField("Phone No. ", "phone1", "ENTER PHONE"));
    beside(f, masterField("", "phone3", "ENTER PHONE"), 4500);
    addFldProp(f, masterField("Mobile ", "phone2", "ENTER MOBILE"));
    addFldProp(f, masterField("Fax ", "Fax", "ENTER Fax number"));
    beside(f, masterField("email", "email", "ENTER email"), 5000);
    if (settingOn(QStringLiteral("sylmcst"))) {
        addFldProp(f, masterField("CSTNO ", "CSTNO", "ENTER CSTNO"));
        // Trailing blanks in the caption count towards the label's width: 11 characters make 1375
        // twips, which puts the control at 5700 + 1375 + 100 = 7175.
        beside(f, masterField("CST Date   ", "CSTDATE", "ENTER CSTDATE"), 5700);
        addFldProp(f, masterField("Tin No.", "tinno", "Enter tin No."));
        beside(f, masterField("LST No.", "lstno"), 5000);
    }
    addFldProp(f, masterField("Previous Balance", "prvbal"));
    beside(f, masterField("Op. Bal.", "OPBAL", "ENTER OPENING BALANCE"), 3800);
    // Third field on the Previous Balance row: the second one passed that row on in its lastTop.
    beside(f, masterField("Op.Bal.D/C ", "opbaldc", "ENTER OPENING BALANCE Debit/Credit", "chkopbaldcclient"),
           6800);
    // Both conditions must hold, and exciseDetails() is not called when the first fails. The seven
    // fields come or go together.
    if (app().tun.find(QStringLiteral("sylmexcise")) && exciseDetails()) {
        addFldProp(f, masterField("C.Excise No.", "cexcise", "ENTER Excise Number"));
        beside(f, masterField("ECC No.", "eccNo", "ENTER Excise Number"), 5100);
        addFldProp(f, masterField("Range", "Range", "ENTER Range"));
        beside(f, masterField("Division", "DIV", "ENTER Division"), 4700);
        beside(f, masterField(" Coll.", "COLLE", "ENTER Coll"), 8700);
        addFldProp(f, masterField("Range Address", "RADDRESS", "ENTER Range Address"));
        addFldProp(f, masterField("GIRNO", "GIRNO", "ENTER Girno"));
    }
    if (settingOn(QStringLiteral("SYUTTPNO")))
        addFldProp(f, masterField("UPTTNO ", "UPTTNO", "ENTER UTTPNO"));
    if (settingOn(QStringLiteral("sylmadjst")))
        addFldProp(f, masterField("Req Billwise Adjustment", "BILLADJST",
                                  "ENTER (Y) if you want to adjust this account bill wise"));
    if (settingOn(QStringLiteral("sylmaskconb")))
        beside(f,
               masterField("Ask Consignment", "ASKCONS",
                           "ENTER (Y) if you want to ask consignment number against this entry"),
               4000);
    if (askBillVoucher())
        beside(f,
               masterField("Req Sale/Purch Voucher", "REQSALEV",
                           "ENTER (N) if you don't want to create Sale/Purchase Account vochers "),
               7000);
    if (settingOn(QStringLiteral("sylmtrans"))) {
        addFldProp(f, masterField("Transport", "transport"));
        beside(f, masterField("PvtMark", "PvtMark"), 6000);
    }
    if (settingOn(QStringLiteral("sydruglic"))) addFldProp(f, masterField("Drug License No", "druglicno"));
    // Credit Days sits inside the block because it takes its row from Credit Limit; outside it
    // would join whatever field came last.
    if (settingOn(QStringLiteral("sycrlimit"))) {
        addFldProp(f, masterField("Credit Limit", "crlimit"));
        beside(f, masterField("Credit Days", "crdays"), 4500);
    }
    // Starts a row of its own below the last optional block, whichever of them were added.
    addFldProp(f, masterField("Sales Man", "sman", "Enter Sales Man"));
    MasterDef d = simpleMaster(f, "client", "Client Master", "CLIENT", "CODE`NAME", "mnuledgeraccount");
    d.showmultientryscreen = true;
    d.newentry = newEntry;
    return d;
}

} // namespace drav
