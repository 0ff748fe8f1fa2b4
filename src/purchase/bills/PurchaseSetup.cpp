#include "purchase/bills/PurchaseSetup.h"

#include "billing/sale/SaleBillModel.h"
#include "core/Utility.h"
#include "core/settings/SettingsStore.h"

#include <QtGlobal>

namespace drav {

namespace {

// A setting the settings screen of the form offers.
QString listedValue(PurchaseSettings &s, const char *code, const char *def = "N")
{
    return getTunVal(QString::fromLatin1(code), QString::fromLatin1(def), &s.listed);
}

// A setting read from the shared cache only.
QString cachedValue(const char *code, const char *def = "N")
{
    return getTunVal(QString::fromLatin1(code), QString::fromLatin1(def));
}

bool trimmedY(const QString &value)
{
    return value.trimmed().toUpper() == QLatin1String("Y");
}

} // namespace

std::optional<PurchaseFormType> purchaseFormType(const QString &formTypeOrTc)
{
    const QString t = formTypeOrTc.trimmed().toUpper();
    if (t == QLatin1String("PURC") || t == QLatin1String("PU"))
        return PurchaseFormType{PurchaseKind::Purchase,
                                QStringLiteral("PURC"),
                                QStringLiteral("PU"),
                                0xFFE0C0,
                                QStringLiteral("Purchase Total"),
                                4};
    if (t == QLatin1String("PURCRETU") || t == QLatin1String("PR"))
        return PurchaseFormType{PurchaseKind::PurchaseReturn,
                                QStringLiteral("PURCRETU"),
                                QStringLiteral("PR"),
                                0xFFC0FF,
                                QStringLiteral("Purchase Return Total"),
                                6};
    return std::nullopt;
}

QString purchaseGridTag(const QString &tc)
{
    return QStringLiteral("PURBILL_") + tc;
}

PurchaseSettings readPurchaseSettings(PurchaseKind kind)
{
    const bool purchase = kind == PurchaseKind::Purchase;
    PurchaseSettings s;
    s.rateLessExcise = isYes(cachedValue("syipfrmamt"));
    s.byPackets = isYes(cachedValue("syippackwis"));
    s.counterSystem = isYes(cachedValue("syusecontr"));
    // Read so that the settings screen offers them; their work belongs to the commands and the save.
    for (const char *code :
         {"SYISAPPRATE", "syissupplr", "syisbatpurc", "syislinkord", "SYISWARRTY", "syipstpdate",
          "syimbatchw", "syimreord", "syimwarn", "syisexdet", "syistrman", "sybilltype", "syissavebill",
          "syisaskord", "syisaskchl", "syisbilladj", "syipaddpc"})
        listedValue(s, code);
    s.autoBatch = isYes(listedValue(s, "syisautobat"));
    s.groupWise = isYes(listedValue(s, "syipgrpwise"));
    s.netAfterCategory = isYes(listedValue(s, "syisntcatat", "Y"));
    s.defaultDiscount = getNumVal(listedValue(s, "sydisc", ""));
    listedValue(s, "syppamtmul", "1");
    listedValue(s, purchase ? "syipmulsel" : "syprmulsel", "");
    listedValue(s, purchase ? "syipdef" : "syprdef", purchase ? "PURC" : "PURCRETU");
    s.editableAmount = isYes(listedValue(s, "syipeditamt"));
    s.packetColumns = isYes(listedValue(s, "syisrqpack"));
    s.zeroItemsAllowed = isYes(listedValue(s, "syiszeroit"));
    s.counterNumbers = isYes(listedValue(s, "syiscounter"));
    s.purchaseSerial = isYes(listedValue(s, "syispbillno"));
    s.batchCaption = listedValue(s, "syiscodefl1", "").trimmed();
    s.accountColumn = isYes(listedValue(s, "sylmshspac"));
    s.paymentMode = isYes(listedValue(s, "syispaymd"));
    s.transportDetails = isYes(listedValue(s, "sytransdetl"));
    s.askChallan = trimmedY(listedValue(s, "syisaskchl", ""));
    s.askOrder = trimmedY(listedValue(s, "syisaskord", ""));
    s.finalAmount = isYes(listedValue(s, "syipfinal"));
    s.roundNet = isYes(listedValue(s, purchase ? "syiprnamt" : "syprrnamt"));
    s.itemCodeRequired = isYes(listedValue(s, purchase ? "syipcodereq" : "syprcodereq", "Y"));
    s.exciseOnPackets = trimmedY(listedValue(s, "syimclexqty", ""));
    s.serialColumn = isYes(listedValue(s, "syisrqsno"));
    s.schemes = isYes(listedValue(s, "syisscheme"));
    s.exciseDetails = isYes(listedValue(s, "syisexdtl"));
    s.barcodeEntry = listedValue(s, "sygmbar").trimmed().toUpper();
    if (s.exciseDetails) s.purchaseSerial = true;
    s.exciseMode = s.exciseDetails || isYes(cachedValue("syipexcise"));
    s.roundGross = trimmedY(cachedValue(purchase ? "syiprgamt" : "syprrgamt"));
    s.itemTax = isYes(cachedValue("syipdravtax", "Y"));
    s.monthYearExpiry = isYes(cachedValue("syUseMYExp", ""));
    s.anyPurchaseAccount = trimmedY(cachedValue("syiplall"));
    s.staxRequired = trimmedY(cachedValue("syipstaxreq"));
    return s;
}

BillGridColumns buildPurchaseColumns(const PurchaseSettings &s)
{
    BillGridColumns cols;
    const bool packets = s.byPackets;
    const auto add = [&cols](BillGridColumn c) {
        c.colIndex = -1;
        c.visible = true;
        addGridCol(cols, c);
    };
    const auto on = [](const char *code, const char *def = "N") { return isYes(cachedValue(code, def)); };
    if (s.serialColumn) add({.caption = "sno", .fieldName = "sno", .width = 5, .type = "C"});
    add({.caption = "Item no",
         .fieldName = "icode",
         .width = 10,
         .validHook = "chkItemValid",
         .whenHook = "chkItemWhen",
         .type = "C",
         .enabled = true});
    add({.caption = "Description", .fieldName = "desc", .width = 25, .whenHook = "chkDescWhen", .type = "C"});
    if (!s.batchCaption.isEmpty())
        add({.caption = s.batchCaption,
             .fieldName = "codefld1",
             .width = 10,
             .validHook = "chkcodefld1valid",
             .whenHook = "chkcodefld1when",
             .type = "C",
             .enabled = true});
    if (on("syismfgdate"))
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
    if (on("syispack"))
        add({.caption = packets ? "Pack- ing" : "Packing",
             .fieldName = "packing",
             .width = packets ? 6 : 8,
             .validHook = "chkmrpvalid",
             .type = "N",
             .enabled = true});
    if (on("syismrp"))
        add({.caption = packets ? "MRP/ Pc" : "MRP/Pc",
             .fieldName = "MRP",
             .width = packets ? 6 : 7,
             .type = "C",
             .enabled = true,
             .takesFocus = false});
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
    if (on("syipshwexcs"))
        add({.caption = "Excise Rate / Pkt",
             .fieldName = "experitem",
             .width = 10,
             .type = "N",
             .enabled = true});
    const BillGridColumn discPercent{.caption = "Disc(%)",
                                     .fieldName = "discp",
                                     .width = 6,
                                     .validHook = "chkdiscpValid",
                                     .whenHook = "chkdiscpWhen",
                                     .type = "N",
                                     .enabled = true};
    const bool discByPercent = trimmedY(cachedValue("syipdiscper"));
    const bool discByRate = trimmedY(cachedValue("syipchsrate"));
    if (discByPercent) add(discPercent);
    if (trimmedY(cachedValue("syipdiscamt")))
        add({.caption = "Disc",
             .fieldName = "disc",
             .width = 6,
             .validHook = "chkdiscValid",
             .whenHook = "chkdiscWhen",
             .type = "N",
             .enabled = true});
    if (trimmedY(cachedValue("syipaddpc")))
        add({.caption = "Add(%)",
             .fieldName = "addp",
             .width = 6,
             .validHook = "chkaddpValid",
             .whenHook = "chkaddpWhen",
             .type = "N",
             .enabled = true});
    add({.caption = "Amount", .fieldName = "amt", .width = 10, .type = "N"});
    if (s.itemTax) add({.caption = "TAX(%)", .fieldName = "taxp", .width = 5, .type = "N", .enabled = true});
    if (on("syipamaftax"))
        add({.caption = "Amtaftertax",
             .fieldName = "amtaftertax",
             .width = 10,
             .type = "N",
             .takesFocus = false});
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
    if (cachedValue("SYISWARRTY", "").trimmed().toUpper() == QLatin1String("Y"))
        add({.caption = "Warranty", .fieldName = "warranty", .width = 10, .type = "C", .enabled = true});
    return cols;
}

QList<TotalsHead> loadPurchaseHeads(const QString &tc, Connection *conn)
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
