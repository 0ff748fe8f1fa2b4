/*
 * Turns the program's settings into the shape of the purchase form: which kind of bill it is,
 * which options apply, which grid columns exist and which total heads are used. purchaseFormType
 * supplies the kind, readPurchaseSettings reads the options for that kind, and
 * buildPurchaseColumns builds the grid from the result. Some column settings are not carried in
 * PurchaseSettings but read while the columns are built, so both steps have to be repeated for a
 * changed setting to show.
 */
#include "purchase/bills/PurchaseSetup.h"

#include "billing/salebill/SaleBillModel.h"
#include "core/Utility.h"
#include "core/numbering/TxCode.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/TypedSettings.h"

#include <QtGlobal>

namespace drav {

namespace {

// A setting the settings screen of the form offers, with the catalogue's default, noted in the list.
QString listedValue(PurchaseSettings &s, const char *code)
{
    // Passing the list makes settingText note the code in s.listed besides answering its value. A
    // setting read with settingOn in this code is not noted there.
    return settingText(QString::fromLatin1(code), &s.listed);
}

} // namespace

// Accepts either the form's name or a transaction code, trimmed and in any letter case, so " purc
// " gives the purchase form. Text that matches neither kind gives nullopt, which the caller must
// test before using the type.
std::optional<PurchaseFormType> purchaseFormType(const QString &formTypeOrTc)
{
    const QString t = formTypeOrTc.trimmed().toUpper();
    if (t == QLatin1String("PURC") || txCodeOf(t) == TxCode::Purchase)
        return PurchaseFormType{PurchaseKind::Purchase,
                                QStringLiteral("PURC"),
                                TxCode::Purchase,
                                0xFFE0C0,
                                QStringLiteral("Purchase Total"),
                                4};
    if (t == QLatin1String("PURCRETU") || txCodeOf(t) == TxCode::PurchaseReturn)
        return PurchaseFormType{PurchaseKind::PurchaseReturn,
                                QStringLiteral("PURCRETU"),
                                TxCode::PurchaseReturn,
                                0xFFC0FF,
                                QStringLiteral("Purchase Return Total"),
                                6};
    return std::nullopt;
}

// The code is part of the tag, so purchases and returns have separate grid tags.
QString purchaseGridTag(TxCode tc)
{
    return QStringLiteral("PURBILL_") + txCodeText(tc);
}

// The order of the calls matters in two ways: it is the order in which codes are noted in
// s.listed, and the excise rule near the end changes a value read earlier. Where purchase and
// return have settings of their own, kind picks the code, so a return notes "syprdef" and never
// "syipdef".
PurchaseSettings readPurchaseSettings(PurchaseKind kind)
{
    const bool purchase = kind == PurchaseKind::Purchase;
    PurchaseSettings s;
    s.rateLessExcise = settingOn(QStringLiteral("syipfrmamt"));
    s.byPackets = settingOn(QStringLiteral("syippackwis"));
    s.counterSystem = counterSystem();
    // Read so that the settings screen offers them; their work belongs to the commands and the save.
    for (const char *code :
         {"SYISAPPRATE", "syissupplr", "syisbatpurc", "syislinkord", "SYISWARRTY", "syipstpdate",
          "syimbatchw", "syimreord", "syimwarn", "syisexdet", "syistrman", "sybilltype", "syissavebill",
          "syisaskord", "syisaskchl", "syisbilladj", "syipaddpc"})
        listedValue(s, code);
    s.autoBatch = isYes(listedValue(s, "syisautobat"));
    s.groupWise = isYes(listedValue(s, "syipgrpwise"));
    s.netAfterCategory = isYes(listedValue(s, "syisntcatat"));
    s.defaultDiscount = toNumber(listedValue(s, "sydisc"));
    // The values of these three calls are dropped; they are made only to note the codes in the
    // list.
    listedValue(s, "syppamtmul");
    listedValue(s, purchase ? "syipmulsel" : "syprmulsel");
    listedValue(s, purchase ? "syipdef" : "syprdef");
    s.editableAmount = isYes(listedValue(s, "syipeditamt"));
    s.packetColumns = isYes(listedValue(s, "syisrqpack"));
    s.zeroItemsAllowed = isYes(listedValue(s, "syiszeroit"));
    s.counterNumbers = isYes(listedValue(s, "syiscounter"));
    s.purchaseSerial = isYes(listedValue(s, "syispbillno"));
    s.batchCaption = listedValue(s, "syiscodefl1").trimmed();
    s.accountColumn = isYes(listedValue(s, "sylmshspac"));
    s.paymentMode = isYes(listedValue(s, "syispaymd"));
    s.transportDetails = isYes(listedValue(s, "sytransdetl"));
    s.askChallan = isYes(listedValue(s, "syisaskchl"));
    s.askOrder = isYes(listedValue(s, "syisaskord"));
    s.finalAmount = isYes(listedValue(s, "syipfinal"));
    s.roundNet = isYes(listedValue(s, purchase ? "syiprnamt" : "syprrnamt"));
    s.itemCodeRequired = isYes(listedValue(s, purchase ? "syipcodereq" : "syprcodereq"));
    s.exciseOnPackets = isYes(listedValue(s, "syimclexqty"));
    s.serialColumn = isYes(listedValue(s, "syisrqsno"));
    s.schemes = isYes(listedValue(s, "syisscheme"));
    s.exciseDetails = isYes(listedValue(s, "syisexdtl"));
    s.barcodeEntry = isYes(listedValue(s, "sygmbar"));
    // Excise details need the purchase serial number, so they switch it on even when "syispbillno"
    // is off, and buildPurchaseColumns then adds the "Purchase SNo" column. This has to stay below
    // both reads, or the plain setting would overwrite it.
    if (s.exciseDetails) s.purchaseSerial = true;
    // Excise mode follows from either setting; with the details on, "syipexcise" is not even read.
    s.exciseMode = s.exciseDetails || settingOn(QStringLiteral("syipexcise"));
    s.roundGross = settingOn(QString::fromLatin1(purchase ? "syiprgamt" : "syprrgamt"));
    s.itemTax = settingOn(QStringLiteral("syipdravtax"));
    s.monthYearExpiry = monthYearExpiry();
    s.anyPurchaseAccount = settingOn(QStringLiteral("syiplall"));
    s.staxRequired = settingOn(QStringLiteral("syipstaxreq"));
    return s;
}

// Builds the columns in the order they are added here. Other code finds a column by its field name
// and asks hasColumn first, so leaving one out also switches off the work that depends on it.
// Renaming a field breaks those lookups without a compile error.
BillGridColumns buildPurchaseColumns(const PurchaseSettings &s)
{
    BillGridColumns cols;
    const bool packets = s.byPackets;
    // Takes its column by value, so the shared discPercent stays unchanged when it is added. Every
    // column starts as visible; one that must exist unseen gets a width of 0 instead.
    const auto add = [&cols](BillGridColumn c) {
        c.colIndex = -1;
        c.visible = true;
        addGridCol(cols, c);
    };
    if (s.serialColumn) add({.caption = "sno", .fieldName = "sno", .width = 5, .type = "C"});
    add({.caption = "Item no",
         .fieldName = "icode",
         .width = 10,
         .validHook = "chkItemValid",
         .whenHook = "chkItemWhen",
         .type = "C",
         .enabled = true});
    add({.caption = "Description", .fieldName = "desc", .width = 25, .whenHook = "chkDescWhen", .type = "C"});
    // An empty caption means the bill has no batch column at all; the setting's text serves as
    // both switch and heading.
    if (!s.batchCaption.isEmpty())
        add({.caption = s.batchCaption,
             .fieldName = "codefld1",
             .width = 10,
             .validHook = "chkcodefld1valid",
             .whenHook = "chkcodefld1when",
             .type = "C",
             .enabled = true});
    if (settingOn(QStringLiteral("syismfgdate")))
        add({.caption = "Manufacture Date",
             .fieldName = "MANUFACTDT",
             .width = 10,
             .type = "D",
             .enabled = true});
    add({.caption = "Expiry Date",
         .fieldName = "expdt",
         .width = 12,
         .validHook = "chkexpdt",
         .type = "D",
         .enabled = true});
    add({.caption = "Rate/ pack",
         .fieldName = "rpack",
         .width = packets ? 8 : 10,
         .validHook = "chkmrpvalid1",
         .type = "N",
         .enabled = true});
    if (salePackingShown())
        add({.caption = packets ? "Pack- ing" : "Packing",
             .fieldName = "packing",
             .width = packets ? 6 : 8,
             .validHook = "chkmrpvalid",
             .type = "N",
             .enabled = true});
    if (saleMrpShown())
        add({.caption = packets ? "MRP/ Pc" : "MRP/Pc",
             .fieldName = "MRP",
             .width = packets ? 6 : 7,
             .type = "C",
             .enabled = true,
             .takesFocus = false});
    // In packet mode the user keys packets and the rate per pack, and the "qty" and "rate" columns
    // further down are not enabled. They still have to be in the grid, because the line amounts
    // are based on them, as in amountBeforeDiscount.
    if (packets) {
        add({.caption = "Pur. Packets",
             .fieldName = "qty2",
             .width = 7,
             .validHook = "chkPackQtyValid",
             .whenHook = "chkPackQtyWhen",
             .type = "N",
             .enabled = true});
        add({.caption = "Pur. Rate/Pack",
             .fieldName = "purpack",
             .width = 7,
             .validHook = "chkRPackValid",
             .whenHook = "chkRPackQtyWhen",
             .type = "N",
             .enabled = true});
    }
    add({.caption = "Qty",
         .fieldName = "qty",
         .width = 7,
         .validHook = "chkQtyValid",
         .whenHook = "chkQtyWhen",
         .type = "N",
         .enabled = !packets});
    add({.caption = "Scheme Qty (Pcs)",
         .fieldName = "FreeItemQty",
         .width = 7,
         .type = "N",
         .enabled = true});
    add({.caption = "Pur. Rate",
         .fieldName = "rate",
         .width = 8,
         .validHook = "chkRateValid",
         .whenHook = "chkRateWhen",
         .type = "N",
         .enabled = !packets});
    if (settingOn(QStringLiteral("syipshwexcs")))
        add({.caption = "Excise Rate / Pkt",
             .fieldName = "experitem",
             .width = 10,
             .type = "N",
             .enabled = true});
    // Described once because it can go in one of two places: here before the discount amount with
    // "syipdiscper", or behind the group column with "syipchsrate" alone. With both settings off
    // the grid has no "discp" column, and spreadBillDiscount then refuses to work.
    const BillGridColumn discPercent{.caption = "Disc(%)",
                                     .fieldName = "discp",
                                     .width = 6,
                                     .validHook = "chkdiscpValid",
                                     .whenHook = "chkdiscpWhen",
                                     .type = "N",
                                     .enabled = true};
    const bool discByPercent = settingOn(QStringLiteral("syipdiscper"));
    const bool discByRate = settingOn(QStringLiteral("syipchsrate"));
    if (discByPercent) add(discPercent);
    // This column is optional on its own: spreadBillDiscount and scaleBillAmounts write a discount
    // amount only when it is present.
    if (settingOn(QStringLiteral("syipdiscamt")))
        add({.caption = "Disc",
             .fieldName = "disc",
             .width = 6,
             .validHook = "chkdiscValid",
             .whenHook = "chkdiscWhen",
             .type = "N",
             .enabled = true});
    if (settingOn(QStringLiteral("syipaddpc")))
        add({.caption = "Add(%)",
             .fieldName = "addp",
             .width = 6,
             .validHook = "chkaddpValid",
             .whenHook = "chkaddpWhen",
             .type = "N",
             .enabled = true});
    add({.caption = "Amount", .fieldName = "amt", .width = 10, .type = "N"});
    if (s.itemTax) add({.caption = "TAX(%)", .fieldName = "taxp", .width = 5, .type = "N", .enabled = true});
    // The presence of this column is what makes rowAmount write the amount with tax. The cursor
    // passes over it because the figure is worked out, not keyed.
    if (settingOn(QStringLiteral("syipamaftax")))
        add({.caption = "Amtaftertax",
             .fieldName = "amtaftertax",
             .width = 10,
             .type = "N",
             .takesFocus = false});
    // Stays in the grid with width 0 and not enabled when the account column is off, so code that
    // reads or writes "saleac" by name still finds its cell. The two free-item columns further
    // down are kept the same way when schemes are off.
    add({.caption = "saleac",
         .fieldName = "saleac",
         .width = s.accountColumn ? 10 : 0,
         .validHook = "chksaleacvalid",
         .type = "C",
         .enabled = s.accountColumn});
    add({.caption = "Group", .fieldName = "igrp", .width = 10, .type = "C"});
    // Both settings name the one "discp" column: the discount percentage already placed wins.
    if (discByRate) {
        if (discByPercent)
            qWarning("Settings syipdiscper and syipchsrate both ask for a discount column; "
                     "the purchase grid keeps the one of syipdiscper.");
        else
            add(discPercent);
    }
    if (s.packetColumns) {
        add({.caption = "Qty Per Pack",
             .fieldName = "qtyperpack",
             .width = 10,
             .type = "N",
             .enabled = true});
        add({.caption = "Type of Pack", .fieldName = "typepack", .width = 10, .type = "C", .enabled = true});
    }
    // purchaseSerial is also true when only the excise details were asked for, as
    // readPurchaseSettings sets it.
    if (s.purchaseSerial)
        add({.caption = "Purchase SNo",
             .fieldName = "purcbillno",
             .width = 10,
             .validHook = "chkvalidpurcbillno",
             .type = "C",
             .enabled = true});
    add({.caption = "Free Item", .fieldName = "FREEWITH", .width = s.schemes ? 10 : 0, .type = "C"});
    add({.caption = "IsFree", .fieldName = "ISFREE", .width = s.schemes ? 5 : 0, .type = "C"});
    add({.caption = "OrderNo", .fieldName = "orderno", .width = 10, .type = "C"});
    add({.caption = "Challan No.", .fieldName = "chlno", .width = 10, .type = "C"});
    if (settingOn(QStringLiteral("SYISWARRTY")))
        add({.caption = "Warranty", .fieldName = "warranty", .width = 10, .type = "C", .enabled = true});
    return cols;
}

// Starts from the heads common to all bills of the code and takes three away, leaving the others
// in their order. A null connection is passed on as it is.
QList<TotalsHead> loadPurchaseHeads(TxCode tc, Connection *conn)
{
    QList<TotalsHead> heads = loadBillHeads(tc, conn);
    // The education cess has fields of its own on the purchase form.
    heads.removeIf([](const TotalsHead &h) {
        return h.code == QLatin1String("EDUCESSRT") || h.code == QLatin1String("EDUCESSCOM") ||
               h.code == QLatin1String("EDUCESS");
    });
    return heads;
}

} // namespace drav
