#pragma once

#include "billing/grid/BillGridColumn.h"
#include "billing/grid/BillTotals.h"
#include "core/numbering/TxCode.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace drav {

class Connection;

// The two kinds of purchase bill form: purchases ("PURC", code "PU") and purchase returns ("PURCRETU", "PR").
enum class PurchaseKind { Purchase, PurchaseReturn };

// What a kind of purchase form looks like and which code and rights it works with.
struct PurchaseFormType {
    PurchaseKind kind = PurchaseKind::Purchase;
    QString formType; // "PURC", "PURCRETU"
    TxCode tc = TxCode::Purchase;
    quint32 backRgb = 0; // 0xRRGGBB: the back colour of the form and of its key captions
    QString totalLabel;  // "Purchase Total", "Purchase Return Total"
    int dravTrans = 4;   // the transaction kind asked for rights
};

// The kind of a form type ("PURC" or "PURCRETU", trimmed, any case), or of a code ("PU", "PR"); nothing for
// any other, since only purchases and purchase returns open this form.
std::optional<PurchaseFormType> purchaseFormType(const QString &formTypeOrTc);
// The name the grid's column widths are kept under: "PURBILL_" and the code.
QString purchaseGridTag(TxCode tc);

// The settings a purchase form reads when it is set up; `listed` gathers the codes its settings screen
// offers (those read for the form's own use, not the ones read only from the shared cache).
struct PurchaseSettings {
    bool rateLessExcise = false;     // "syipfrmamt"
    bool byPackets = false;          // "syippackwis"
    bool counterSystem = false;      // "syusecontr"
    bool editableAmount = false;     // "syipeditamt"
    bool packetColumns = false;      // "syisrqpack"
    bool zeroItemsAllowed = false;   // "syiszeroit"
    bool counterNumbers = false;     // "syiscounter"
    bool purchaseSerial = false;     // "syispbillno", forced by "syisexdtl"
    bool exciseDetails = false;      // "syisexdtl"
    bool exciseMode = false;         // "syisexdtl" or "syipexcise"
    bool accountColumn = false;      // "sylmshspac"
    bool paymentMode = false;        // "syispaymd"
    bool transportDetails = false;   // "sytransdetl"
    bool askChallan = false;         // "syisaskchl"
    bool askOrder = false;           // "syisaskord"
    bool finalAmount = false;        // "syipfinal"
    bool roundNet = false;           // "syiprnamt" / "syprrnamt"
    bool roundGross = false;         // "syiprgamt" / "syprrgamt"
    bool itemCodeRequired = true;    // "syipcodereq" / "syprcodereq"
    bool serialColumn = false;       // "syisrqsno"
    bool schemes = false;            // "syisscheme"
    bool itemTax = true;             // "syipdravtax"
    bool monthYearExpiry = false;    // "syUseMYExp"
    bool exciseOnPackets = false;    // "syimclexqty"
    bool anyPurchaseAccount = false; // "syiplall"
    bool staxRequired = false;       // "syipstaxreq"
    bool groupWise = false;          // "syipgrpwise": items are chosen group first
    bool netAfterCategory = true;    // "syisntcatat": a new line takes the default discount
    double defaultDiscount = 0;      // "sydisc"
    bool autoBatch = false;          // "syisautobat"
    bool barcodeEntry = false;       // "sygmbar"
    QString batchCaption;            // "syiscodefl1", trimmed
    QStringList listed;
};
PurchaseSettings readPurchaseSettings(PurchaseKind kind);

// The item grid's columns of a purchase or purchase return, in grid order, for these settings. When both
// "syipdiscper" and "syipchsrate" ask for a "discp" column, the first one is kept and a warning is logged.
BillGridColumns buildPurchaseColumns(const PurchaseSettings &settings);

// The bill heads of the code in their order; the heads that have fixed fields of their own (sales tax,
// excise, forms, transport, challan, order, education cess) are left out.
QList<TotalsHead> loadPurchaseHeads(TxCode tc, Connection *conn = nullptr);

} // namespace drav
