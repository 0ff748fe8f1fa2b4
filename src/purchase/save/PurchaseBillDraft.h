#pragma once

#include "billing/grid/BillTotals.h"
#include "core/numbering/TxCode.h"
#include "stock/BillItemRow.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace drav {

// The purchase-only fields of the bill's header: transport, excise and the supplier's details, as typed.
struct PurchaseExtras {
    QString challanNo;
    QDate challanDate;
    QString orderNo;
    QDate orderDate;
    QString girNo;
    QDate girDate;
    QString vehicleNo;
    QString transport;
    QString pvtMark;
    QString weight;
    QString manufacturer; // pmcode
    QString partyType;
    QString invoiceNo;
    QDate invoiceDate;
    double packets = 0;
    double dutyRate = 0;
    double dutyPerUnit = 0;
    double duty = 0;
    double assessable = 0;
    QString rg23d;
    QString rg23dEntry;
    QString goodsDesc;
    QString identMarks;
    QString tariff;
    QString purchaseSerial; // the purchase bill a return refers to
    double cessRate = 0;
    double cessAmount = 0;
    double exciseAmount = 0; // texdutyamt
    double exciseRate = 0;   // texdutyrate
    QString exciseOn;        // "Excise duty on"
    double eduCess = 0;      // teducessamt
    double eduCessRate = 0;  // teducessrate
    QString taxCategory;
    QString againstForm;
    double taxPercent = 0;
    double taxAmount = 0;
    QString supplierName;
    QString address1;
    QString address2;
    QString address3;
    QString despatch;
    QString destination;
};

// A purchase or purchase-return bill as plain values, what the save writes.
struct PurchaseBillDraft {
    TxCode tc = TxCode::Purchase; // or a purchase return
    bool newBill = true;
    int rightsKind = 4; // the kind of document its rights name (getTransRights)
    QString billNo;
    // The clerk typed or changed the number: one another PC saved meanwhile is told and another asked for; a
    // proposed number just gives way to the next free one.
    bool billNoTyped = false;
    // A saved bill given a new number (Alt+F12): its number before, renamed inside the save's transaction.
    QString renameFrom;
    // An edit: the bill's stamp when it was loaded (readBillStamp); the save refuses a bill changed since.
    std::optional<QDateTime> loadedStamp;
    QDate date;
    QString partyCode;
    QString partyName;
    QString purchaseAccount;
    QString narration;
    QString comment;
    QString mark;        // "N" marked, "Y" unmarked, "" never set
    QString voucherType; // may be blank
    double grossAmount = 0;
    double amount = 0;      // tamt
    double finalAmount = 0; // the bill's net, what the party is owed
    bool paymentModeShown = false;
    bool cash = false;
    bool partyBillNoShown = false;
    QString partyBillNo;
    bool exciseShown = false; // the excise duty frame
    bool taxFrameShown = false;
    bool roundNet = false;
    QList<TotalsHead> heads;           // in the form's order, without the fixed heads
    QHash<QString, QString> headTexts; // text heads' values by code
    // The heads whose ledger chosen at this bill the clerk made their own: (head code, ledger), kept in the
    // bill-head master by the save, inside its transaction. One the master refuses by then is left out.
    QList<QPair<QString, QString>> headLedgersKept;
    QList<BillItemRow> lines; // rows without an item code are not saved
    QStringList challans;     // challans taken over (struck ones left out)
    // The bill-wise adjustment of the party's amount: (reference, amount) per adjusted bill.
    QList<QPair<QString, double>> adjustments;
    PurchaseExtras extras;
};

} // namespace drav
