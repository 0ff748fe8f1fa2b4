#pragma once

#include "billing/grid/BillGridColumn.h"
#include "billing/grid/BillLines.h"
#include "billing/hospital/IssuedMedicines.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "billing/salebill/SaleBillChecks.h"
#include "billing/salebill/SaleBillCommands.h"
#include "billing/salebill/SaleBillDraft.h"
#include "core/picklist/LookupCore.h"

#include <QString>
#include <optional>

namespace drav {

class Connection;

// The indoor-patient issue form serves two jobs: issuing medicines to an admitted patient ("SA", marked "S")
// and taking them back ("SR", marked "R").
enum class IpdKind { Issue, Return };
// "S" is an issue, any other kind a return.
IpdKind ipdKindOf(const QString &kind);
TxCode ipdTxCode(IpdKind kind);
QString ipdTc(IpdKind kind); // its stored text
QString ipdHospSale(IpdKind kind);
// The transaction kind the user's rights are read for: 0 a cash issue, 1 a credit issue, 5 a return.
int ipdDravTrans(IpdKind kind, const QString &typeOfSale);

// The form opens only where the pharmacy is linked with the hospital product ("sylinkzu").
inline const QString kIpdNotLinked =
    QStringLiteral("Dravolin not linked with ZU.\nContact to your System Administrator.");
bool ipdLinkOn();

// The item grid's columns of the kind, from the settings (no barcode column on an issue; Disc% editable for
// managers and where "syisdisuser" allows it).
BillGridColumns buildIpdColumns(IpdKind kind, Connection *conn = nullptr);

// What a new bill of the kind starts with from the settings.
struct IpdHeaderDefaults {
    QString consultant;
    QString roomNo;
    QString saleAccount;
    QString taxCategory;
};
IpdHeaderDefaults ipdHeaderDefaults(IpdKind kind, Connection *conn = nullptr);

// The admitted patient of a registration number, as the hospital product holds the admission.
struct AdmittedPatient {
    bool found = false;
    QString lockedBy; // the hospital user editing the admission's bill; the patient is then not taken
    QString regNo;
    QString patientCode;
    QString name;
    QString panel;
    QString panelName;
    QString consultant;
    QString consultantName;
    QString address1;
    QString address2;
    QString roomNo;
};
// Reads the admission of that registration number (trimmed) over the hospital connection.
AdmittedPatient readAdmittedPatient(const QString &regNo, Connection &hosp);
// Whether the registration number names an admission not yet discharged, as typed (the pick list is
// skipped then).
bool isOpenAdmission(const QString &regNo, Connection &hosp);

// On leaving a line: an empty or zero discount cell takes the panel's discount (never below 0) of the
// line's quantity times rate. Nothing happens without a panel or without a discount column.
void applyPanelDiscountAmount(BillLines &lines, int row);

// F1: spreads a discount amount over the lines in proportion to their amounts, the last line taking what
// is left, as each line's Disc%: the percentage that gives the line's amount less its share. Nothing happens
// without a Disc% column or without an amount to spread over.
void adjustIpdDiscount(BillLines &lines, double amount);
// The lines whose rate after discount falls below the item's minimum rate (where "syimmnrate" asks).
QList<int> linesBelowMinRate(const BillLines &lines);

// A return may give back at most what the patient still holds of each item and batch. The lines of one item
// and batch are judged together; an item or batch never issued holds 0.
struct ReturnLimitRefusal {
    int row = 0; // the last line of the item and batch
    QString message;
};
std::optional<ReturnLimitRefusal> checkReturnLimit(const BillLines &lines, const IssuedMedicinesKey &key,
                                                   Connection *conn = nullptr);
QString returnLimitMessage(const QString &icode, const QString &name, const QString &batch, double available,
                           double entered);

// The item rows of the grid as a bill holds them; the empty last line is left out.
QList<BillItemRow> ipdDraftLines(const BillLines &lines);

// The checks of OK for an issue or return: zero quantities with an amount, the patient, the return limit
// (a return where "sysronsamed" holds, as the database holds it now), then the checks every sale bill
// passes.
struct IpdCheckContext {
    FinalCheckContext sale;
    IpdKind kind = IpdKind::Issue;
};
// `hosp`: the hospital as this press of OK reaches it, handed on to the save (finalCheckSaleBill).
FinalCheckResult finalCheckIpdBill(const SaleBillDraft &bill, const IpdCheckContext &context,
                                   const BillLines &grid, Connection &conn, HospitalOnce *hosp = nullptr);

// Saves an issue or return with the save every sale bill goes through, marked with the kind.
BillSaveResult saveIpdBill(SaleBillDraft &bill, IpdKind kind, const QString &series,
                           Connection *conn = nullptr, const Answers &answers = {},
                           HospitalOnce *hosp = nullptr);

// Saved issues and returns of the kind (code and mark; where the payment mode is asked on an issue, only
// the form's own cash or credit bills).
struct IpdBillFilter {
    TxCode tc = TxCode::Sale;
    QString hospSale;
    BillPayKind payKind = BillPayKind::Any;
};
IpdBillFilter ipdBillFilter(IpdKind kind, const QString &typeOfSale);
bool ipdBillExists(const IpdBillFilter &filter, const QString &billNo, Connection *conn = nullptr);
enum class BillStep { First, Last, Next, Previous };
// The bill next to `from` in number order; empty when there is none.
QString ipdBillNear(const IpdBillFilter &filter, BillStep step, const QString &from = {},
                    Connection *conn = nullptr);
// The pick list of those bills ("Search form"): number, date and patient.
LookupRequest ipdBillListLookup(const IpdBillFilter &filter);

} // namespace drav
