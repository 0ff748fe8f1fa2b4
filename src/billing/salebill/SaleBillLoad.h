#pragma once

#include "billing/grid/BillTotals.h"
#include "core/numbering/TxCode.h"

#include <QDateTime>
#include <QString>

namespace drav {

class Connection;

// The header of a saved sale bill or return, as its row in `bill` holds it (Null as empty or 0).
struct SavedSaleBill {
    bool found = false;
    bool cancelled = false;
    QString patNo, patientCode, guardianName, address, consultantName;
    QString trid, creditNoteNo;
    QString patAddress1, patAddress2, mobile;
    QString cardNo, cardBank;
    QDateTime cardDate;
    QString partyName, partyCode; // `Name` and `acode`
    QDateTime date;
    double amount = 0; // `amt`
    QString againstBillNo, patientName, counterPatientCode, saleAccount;
    int isCreditCard = 0, isRunningBill = 0;
    QString mrdNo, panelCode, consultantCode, roomNo, patientType, taxCategory, taxForm;
    QString taxPercent, taxAmount;
    QString billType;
    int partPaymentMode = -1;
    double partPaymentAmount = 0;
    double net = 0, itemsTotal = 0, grossTotal = 0, discount = 0;
};

// Reads the bill of that number and code; `found` false when there is none.
SavedSaleBill readSaleBill(const QString &billNo, TxCode tc, Connection *conn = nullptr);

// Puts the stored amounts (and percentages of percentage heads) of the bill's heads into the heads in use.
// A formula head stored with 0 keeps its own side; heads with no stored row keep what they hold.
void applySavedHeads(BillTotals &totals, const QString &billNo, TxCode tc, Connection *conn = nullptr);

// The transaction caption of a loaded bill; `current` when a return has neither number.
QString transactionCaption(TxCode tc, const QString &trid, const QString &creditNoteNo,
                           const QString &current);

} // namespace drav
