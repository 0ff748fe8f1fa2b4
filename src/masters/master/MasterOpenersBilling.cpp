/*
 * Describes seven small master screens as data. Each builder fills a field list in the order the
 * fields are added, and master() wraps it with the table, captions, tag and sort orders. The
 * builder then sets what is special to that screen, such as the menu item, key columns or
 * manager-only flag, and returns the definition by value. Most builders work from constants alone.
 * The item group also reads a setting and the bill series looks into a table, so those two
 * definitions reflect the moment they were built.
 */
#include "masters/master/MasterOpeners.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

namespace drav {

namespace {

// Builds the field with masterField and then flags it as the key. Six of the seven masters here
// start with such a field; the bill series names its two key columns on the definition instead.
FieldDef keyed(const QString &caption, const QString &column, const QString &tip, const QString &cvalidate)
{
    FieldDef f = masterField(caption, column, tip, cvalidate);
    f.key = true;
    return f;
}

// What a bill head's formula may say; the "Formula" field's tooltip and the end of the master's help.
const char *const kFormulaTip =
    " Type the formula which should be used to auto calculate the amount if the percentage is selected. Type "
    "Formula like {CODE Field Name} (eg {PACK} ) and then + or - and the next field name. Fixed fields which "
    "can "
    "be used here are {XAMT} (for total sale/purchase amount) {XQTY} for total bill qty,{STAX} for sale "
    "tax,{EXCISE} for excise amount,{CESS} for education cess,{ADDLCESS} for additional CESS  ";
const char *const kBillHeadHelp =
    "Use this to Add Items to the Bill. Enter the code,Name, Type (N means numeric /C means character) If "
    "type "
    "is numeric then type C in DRCR field if you want to add this head amount to bill Amount. Type D in drcr "
    "if "
    "the Amount in this should be less from bill amount. Also for setting the Saletax amount in "
    "Sale/Purchase "
    "create the code like STAXSA,STAXPU. For excise create the code like EXAMTSA,EXAMTPU ";

// The default orders name the columns CODE and NAME, so a table listed by other columns has to
// pass both arguments, as the counter master does. Alternative orders go in one string, parted by
// backticks. The fields are taken by value, so the caller's own list is left as it was.
MasterDef master(FieldList fields, const QString &table, const QString &caption, const QString &tag,
                 const QString &order = QStringLiteral("Name"),
                 const QString &orders = QStringLiteral("CODE`NAME"))
{
    MasterDef d;
    d.fldcoll = std::move(fields);
    // The star stands in for a column list, so adding a field to a builder needs no second change
    // here.
    addRsSpec(d.rsFields, QStringLiteral("*"));
    d.deforder = order;
    d.orders = orders;
    d.tabname = table;
    d.formcaption = caption;
    d.tag = tag;
    return d;
}

// Holds only the part after the validator's name and opens with the brace, so it must be joined
// directly behind that name: the sale ledger's hook becomes chkfd{S||CODE|CLIENT|... and the
// purchase ledger's chkfdempty{S||CODE|CLIENT|...
const char *const kLedgerLookup =
    "{S||CODE|CLIENT|select * from CLIENT|NAME|CODE`NAME|||Choose Ledger Code..";

} // namespace

MasterDef saleTaxMasterDef(bool newEntry)
{
    FieldList f;
    addFldProp(f, keyed(" Sale Tax Type", "CODE", "ENTER SALE TAX CODE ", "chkunique"));
    addFldProp(f, masterField(" Name", "NAME", "ENTER NAME"));
    addFldProp(f, masterField(" Tax", "Tax", "ENTER TAX"));
    addFldProp(f, masterField(" Type", "Type", "ENTER TYPE", "chktypesaletax"));
    // Columns are numbered from 1: the first pass gives the caption " Form1 Type " over column
    // Form1, the last one Form5. All five share one validator.
    for (int i = 1; i <= 5; ++i)
        addFldProp(f, masterField(QStringLiteral(" Form%1 Type ").arg(i), QStringLiteral("Form%1").arg(i),
                                  "ENTER FORM TYPE", "chkfldform"));
    FieldDef sale = masterField(" STAX Ledger (Sale)", "SLCODE", {}, QStringLiteral("chkfd") + kLedgerLookup);
    sale.specifiedHeight = 500;
    addFldProp(f, sale);
    // Uses the same ledger lookup as the sale field but another validator, so a change to
    // kLedgerLookup reaches both fields.
    FieldDef purchase =
        masterField(" STAX Ledger (Purchase)", "SLPCODE", {}, QStringLiteral("chkfdempty") + kLedgerLookup);
    purchase.specifiedHeight = 500;
    addFldProp(f, purchase);
    addFldProp(f, masterField(" Line to print", "Lineprin"));
    addFldProp(f, masterField(" Is VAT type", "isvat", {}, "chkyesno"));
    // Each tax adds an Out and an In field, six in all, with the column made from its name: CGST
    // gives CGSTLEDGEROUT and CGSTLEDGERIN. The table must have columns spelled this way.
    for (const char *g : {"CGST", "IGST", "SGST"}) {
        addFldProp(f, masterField(QStringLiteral(" %1 Out").arg(g), QStringLiteral("%1LEDGEROUT").arg(g),
                                  QStringLiteral("Enter %1 Out").arg(g)));
        addFldProp(f, masterField(QStringLiteral(" %1 In").arg(g), QStringLiteral("%1LEDGERIN").arg(g),
                                  QStringLiteral("Enter %1 In").arg(g)));
    }
    FieldDef gst = masterField(" Is GST Type", "ISGSTTYPE", {}, "chkyesno");
    // The checkbox flag is set on top of the chkyesno validator, and before the field joins the
    // list.
    gst.isCheckbox = true;
    addFldProp(f, gst);
    MasterDef d = master(f, "STAX", "Sale Tax", "STAX");
    d.menuItem = QStringLiteral("mnustaxcat");
    d.newentry = newEntry;
    return d;
}

MasterDef taxFormMasterDef(bool newEntry)
{
    FieldList f;
    addFldProp(f, keyed(" Sale Tax Type", "CODE", "ENTER SALE TAX CODE", "chkunique"));
    addFldProp(f, masterField(" Name", "NAME", "ENTER NAME"));
    addFldProp(f, masterField(" Short Name", "shortname", "Short Name"));
    MasterDef d = master(f, "SALEMASTER", "Sale Tax Form Master", "SALEMASTER");
    d.menuItem = QStringLiteral("mnustaxformmast");
    d.newentry = newEntry;
    return d;
}

// Takes no newEntry argument, so newentry keeps the default of MasterDef, as it does for the
// counter and bill series masters.
MasterDef billSetMasterDef()
{
    FieldList f;
    addFldProp(f, keyed("Code", "code", "ENTER  CODE", "chkUNIQUE"));
    addFldProp(f, masterField("Name", "name"));
    addFldProp(f, masterField("Type", "type", {}, "chkvalforbillty"));
    addFldProp(f, masterField("Db(-) Cr(+)", "DrCr", {}, "chkdorc"));
    addFldProp(f, masterField("Amount In %", "amtp", {}, "chkamtp"));
    addFldProp(f, masterField("Amount", "amtdet", {}, "chkamt"));
    addFldProp(f, masterField("Round off", "roundf"));
    addFldProp(f, masterField("Formula", "Formula", QString::fromLatin1(kFormulaTip)));
    addFldProp(f, masterField("Client Id", "vcode", {}, "chkCCode"));
    addFldProp(f, masterField("Valid", "valid"));
    addFldProp(f, masterField("Whenfunc", "Whenfunc"));
    addFldProp(
        f, masterField("Required", "isReqd",
                       "Type Y here if you want this field should must be filled before bill can be saved"));
    MasterDef d = master(f, "BILLHDMA", "Bill Settings", "BILLHDMA");
    // The formula text is joined in from the same constant that serves as the Formula tooltip, so
    // an edit to kFormulaTip changes both places.
    d.hlp = QString::fromLatin1(kBillHeadHelp) + QStringLiteral("\r\n") + QString::fromLatin1(kFormulaTip);
    return d;
}

// nextAutoBatchNo looks in this table for a row with code BCH and gives no batch number without
// one.
MasterDef counterMasterDef()
{
    FieldList f;
    addFldProp(f, keyed("CODE", "CODE", {}, "chkunique"));
    addFldProp(f, masterField("COUNTER VALUE", "CVALUE"));
    addFldProp(f, masterField("TC", "TC"));
    // No Name field is defined here, so both order arguments are given in place of the defaults.
    MasterDef d = master(f, "CCOUNTER", "Enter COUNTER", "CCOUNTER", "CODE", "CODE`CVALUE");
    // When canUseMaster is given this flag it refuses everyone but a manager, whatever the menu
    // item.
    d.managerOnly = true;
    return d;
}

MasterDef groupMasterDef(bool newEntry)
{
    FieldList f;
    addFldProp(f, keyed("Code", "CODE", "ENTER PARTY Group Here", "chkunique"));
    addFldProp(f, masterField("Name", "NAME"));
    addFldProp(f, masterField("Sub Group", "subgrp", "ENTER SUB GROUP", "chksubgrpPGROUP"));
    MasterDef d = master(f, "PGROUP", "Group Master", "PGROUP");
    d.newentry = newEntry;
    return d;
}

MasterDef itemGroupMasterDef(bool newEntry)
{
    FieldList f;
    addFldProp(f, keyed("Code", "CODE", "ENTER PARTY CODE", "chkunique"));
    addFldProp(f, masterField("Name", "NAME"));
    addFldProp(f, masterField("Is Main", "ismain", {}, "chkmainigroup"));
    FieldDef main = masterField("Main Grp", "sgrp");
    // This hook is set apart from the validator, which masterField takes as its fourth argument;
    // the field has no validator.
    main.whenHook = QStringLiteral("chkwhensgrp");
    addFldProp(f, main);
    addFldProp(f, masterField("Order ", "ordno",
                              "From Here you can control the ordering of Group as they appear in Bill."));
    // The setting is read while the definition is built. With it off the field is left out
    // altogether, and a definition already built does not follow a later change.
    if (settingOn(QStringLiteral("syisexigbas"))) addFldProp(f, masterField("Excise Duty(%)", "exdutperc"));
    MasterDef d = master(f, "igroup", "Item Group Master", "IGROUP");
    d.menuItem = QStringLiteral("mnuitemgroupmast");
    d.newentry = newEntry;
    return d;
}

// No single field is flagged as key, because a series code may occur once per tc; keyColumns names
// the pair that identifies a row.
MasterDef billSeriesMasterDef(Connection &conn)
{
    FieldList f;
    addFldProp(f, masterField("Series", "CODE"));
    addFldProp(f, masterField("Descr", "NAME"));
    FieldDef tc = masterField("TC", "tc");
    // The lookup table and its validator are attached only when tcmaster has rows to choose from.
    // With an empty table TC stays a plain typed field.
    if (tableHasRows(QStringLiteral("tcmaster"), &conn)) {
        tc.masterTable = QStringLiteral("TCMaSTER");
        tc.validateHook = QStringLiteral("chkTcTcmaster");
    }
    addFldProp(f, tc);
    addFldProp(f, masterField("Cash/Credit", "cashcredit"));
    MasterDef d = master(f, "BILLSERIES", "Bill Series", "BILLSERIES", "Name", "CODE");
    d.keyColumns = QStringList{QStringLiteral("code"), QStringLiteral("tc")};
    return d;
}

} // namespace drav
