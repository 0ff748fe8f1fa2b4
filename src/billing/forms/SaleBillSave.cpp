#include "billing/forms/SaleBillSave.h"

#include "billing/forms/BillHeadBoxes.h"
#include "billing/forms/HospitalResend.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/hospital/HospitalLink.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "billing/salebill/CounterPatient.h"
#include "billing/salebill/GridDraftLine.h"
#include "billing/salebill/SaleBillChecks.h"
#include "billing/savedbills/BillPrint.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "billing/savedbills/ReturnOpeners.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/numbering/TxCode.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/MandatoryFields.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/keyboard/SaveRefusal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <optional>

namespace drav {

namespace {

// A box the form's layout does not show reads as empty.
QString boxText(const QLineEdit *box)
{
    return box ? box->text() : QString();
}

QDateTime cellDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    // An expiry typed as month and year is the first of that month.
    for (const char *format : {"MMM/yyyy", "dd/MMM/yyyy", "dd/MMM/yy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid()) return QDateTime(d, QTime(0, 0));
    }
    return toDateTime(t);
}

void paintYellow(SaleBillForm &form, const QList<int> &rows)
{
    for (int row : rows)
        for (int col = 0; col < form.grid()->cols(); ++col)
            form.grid()->setCellBackColor(row, col, QColor(255, 255, 0));
}

// What the final checks need to know besides the bill: the settings and the grid's columns.
FinalCheckContext finalCheckContext(SaleBillForm &form, const SaleBillDraft &bill)
{
    BillGridEngine &e = form.engine();
    FinalCheckContext context;
    context.useCounters = counterSystem();
    context.salesTaxInUse = settingOn(QStringLiteral("syipstaxreq"));
    context.hospitalLinked = hospitalLinkOn();
    context.admittedPatients = inPatientBillingOn();
    context.hasExpiryColumn = e.hasColumn(QStringLiteral("expdt"));
    context.hasDiscountColumn = e.hasColumn(QStringLiteral("discp"));
    context.hasQuantityColumn = e.hasColumn(QStringLiteral("qty"));
    context.panelMandatory = isPanelMandatory(txCodeText(bill.tc), form.typeOfSale());
    return context;
}

// The form's own control for the box a refusal names; none for none. No default: a refusal added to the
// checks is a compile error here until the form names its control.
QWidget *refusedBoxOf(const SaleBillForm &form, RefusedBox box)
{
    switch (box) {
    case RefusedBox::None:
        return nullptr;
    case RefusedBox::BillNo:
        return form.billNoBox();
    case RefusedBox::Party:
        return form.partyCodeBox();
    case RefusedBox::SaleAccount:
        return form.saleAccountBox();
    case RefusedBox::Panel:
        return form.panelBox();
    case RefusedBox::RegNo:
        return form.regNoBox();
    case RefusedBox::PatientId:
        return form.patientCodeBox();
    case RefusedBox::PartPayment:
        return form.partPaymentBox();
    case RefusedBox::TaxCategory:
        return form.taxCategoryBox();
    case RefusedBox::Grid:
        return form.grid();
    }
    return nullptr;
}

// A refused bill on the form: its refused rows yellow, a registration number the hospital refused cleared,
// and the box the refusal names focused.
void showRefusal(SaleBillForm &form, const FinalCheckResult &checked)
{
    paintYellow(form, checked.yellowRows);
    if (checked.clearRegNo)
        if (form.regNoBox()) form.regNoBox()->clear();
    if (checked.refusedBox == RefusedBox::Grid) {
        focusRefusedLine(form.tabs(), form.grid(), checked.yellowRows,
                         form.engine().columnOf(QStringLiteral("icode")));
    } else if (QWidget *box = refusedBoxOf(form, checked.refusedBox)) {
        // No number was proposed (no bill series set yet): the number is typed in the box itself.
        if (box == form.billNoBox() && form.billNoBox()->text().trimmed().isEmpty()) box->setEnabled(true);
        focusRefusedBox(form.tabs(), box);
    }
}

// The final checks, told, then the counter patient; the checks' result when both pass.
std::optional<FinalCheckResult> passChecks(SaleBillForm &form, SaleBillDraft &bill, HospitalOnce &hospital)
{
    const FinalCheckResult checked =
        finalCheckSaleBill(bill, finalCheckContext(form, bill), mainConn(), &hospital);
    showNotices(checked.outcome);
    if (!checked.passed) {
        showRefusal(form, checked);
        return std::nullopt;
    }
    if (const Outcome settled = settleCounterPatient(bill); !settled.done) {
        showNotices(settled);
        return std::nullopt;
    }
    return checked;
}

// The save with its questions; the saved bill, or nothing when it was not saved.
std::optional<BillSaveResult> saveDraft(SaleBillForm &form, SaleBillDraft &bill, HospitalOnce &hospital)
{
    const BillSaveResult saved = runAsking(
        [&](const Answers &a) { return saveSaleBill(bill, nullptr, form.billSeries(), a, &hospital); });
    if (!saved.saved) {
        // A number drawn or moved by the failed save is not kept on the form; a typed one stays the clerk's.
        form.billNoBox()->setText(bill.billNo);
        form.billNoBox()->setModified(bill.billNoTyped);
        if (saved.storedRefusal != StoredRefusal::None)
            handBackAfterRefusal(form, refusedBy(saved.storedRefusal));
        return std::nullopt;
    }
    return saved;
}

// The bill is saved: nothing from here on reports it as failed. What fails after the commit (the sending to
// Zu, the print, the window's layout, the next bill's window) is told as what it is, and the form moves on as
// saved.
template <typename Step> void afterCommit(const BillSaveResult &saved, const QString &what, Step &&step)
{
    QString why;
    try {
        step();
        return;
    } catch (const Refusal &r) {
        why = r.text;
    } catch (const std::exception &e) {
        const auto *own = dynamic_cast<const AppError *>(&e);
        why = own ? own->message() : QString::fromUtf8(e.what());
    }
    msgBox(QStringLiteral("Bill No %1 is saved, but %2: %3").arg(saved.billNo, what, why), MsgButtons::Ok,
           MsgIcon::Exclamation);
}

// Saved here but not in Zu: offered again until Zu has it; true when it has.
bool sendPendingToHospital(const SaleBillDraft &bill, const BillSaveResult &saved)
{
    bool sent = !saved.hospitalPending;
    if (!sent)
        afterCommit(saved, QStringLiteral("it could not be sent to Zu"),
                    [&] { sent = offerHospitalResend(bill); });
    return sent;
}

void printSaved(const SaleBillDraft &bill, const BillSaveResult &saved)
{
    afterCommit(saved, QStringLiteral("it could not be printed"), [&] {
        printBill({.billNo = saved.billNo,
                   .pageSetting = QStringLiteral("01"),
                   .tc = txCodeText(bill.tc),
                   .saveAndPrint = true});
    });
}

// The next bill is entered in a fresh form; a form opened from a ledger line, or saved as it closes, just
// closes.
void moveOn(SaleBillForm &form, const SaleBillDraft &bill, const BillSaveResult &saved)
{
    const QString kind =
        bill.payChoice == PayChoice::Cash ? QStringLiteral("CASH") : QStringLiteral("CREDIT");
    const TxCode tc = bill.tc;
    // Saved on the way out (the window's question answered Yes), the window just closes too.
    const bool openNext = !bill.fromLedger && !form.savesToClose();
    bool closed = false;
    afterCommit(saved, QStringLiteral("its window could not be closed"),
                [&] { closed = closeSavedForm(&form); });
    // A form that stays open shows the saved bill, never the bill as still to be saved.
    if (!closed) {
        form.showSavedBill(saved.billNo);
        return;
    }
    if (openNext)
        afterCommit(saved, QStringLiteral("the window for the next bill could not be opened"), [&] {
            if (tc == TxCode::Sale)
                showNotices(openSaleBillForm({}, false, {}, {}, kind, saved.billNo));
            else if (tc == TxCode::SaleReturn)
                showNotices(openSaleReturnForm({}, false, {}, kind));
        });
}

// After the commit: the reorder warning, the sending to Zu, the print, then the form moves on.
void afterSave(SaleBillForm &form, const SaleBillDraft &bill, const BillSaveResult &saved,
               const QString &reorderText, bool print)
{
    // What the lines carried into the item master went there with this save.
    form.engine().forgetMasterWrites();
    if (!reorderText.isEmpty()) msgBox(reorderText);
    // Saved here but not in Zu: the bill stays on the form until its part is sent, never saved a second time.
    if (!sendPendingToHospital(bill, saved)) {
        form.showSavedBill(saved.billNo);
        return;
    }
    if (print) printSaved(bill, saved);
    moveOn(form, bill, saved);
}

// The bill's own head: its kind, number, date, party and accounts.
void readDraftHead(SaleBillForm &form, SaleBillDraft &d)
{
    d.tc = form.tc();
    d.typeOfSale = saleKindFrom(form.typeOfSale());
    d.newBill = form.isNewBill();
    if (!d.newBill) d.loadedStamp = form.loadedStamp();
    d.creditTwin = form.isCreditTwin();
    d.fromLedger = form.fromLedger();
    d.payChoice = form.isCreditBill() ? PayChoice::Credit : PayChoice::Cash;
    d.billNo = form.billNoBox()->text();
    d.billNoTyped = form.billNoBox()->isModified();
    if (form.dateBox()) d.date = form.dateBox()->value();
    d.partyCode = form.partyCodeBox()->text();
    d.partyName = form.partyNameBox()->text();
    d.saleAccount = form.saleAccountBox()->text();
    d.againstBillNo = form.againstBillBox()->text();
}

// The patient's boxes, the hospital's patient and the bill's Zu numbers.
void readDraftPatient(SaleBillForm &form, SaleBillDraft &d)
{
    d.patientName = form.patientNameBox()->text();
    d.regNo = boxText(form.regNoBox());
    d.outPatientCode = boxText(form.patientCodeBox());
    d.guardian = boxText(form.guardianBox());
    d.panelCode = boxText(form.panelBox());
    d.consultantCode = boxText(form.consultantBox());
    d.consultantName = boxText(form.consultantNameBox());
    if (form.patientTypeBox()) d.patientType = form.patientTypeBox()->currentText();
    d.roomNo = boxText(form.roomNoBox());
    d.mrdNo = boxText(form.mrdNoBox());
    d.address1 = boxText(form.addressBox());
    d.address2 = boxText(form.address2Box());
    d.mobile = boxText(form.mobileBox());
    const SaleBillForm::HospPatient hosp = form.hospPatient();
    d.hospPatientCode = hosp.pcode;
    d.hospAddress1 = hosp.addr1;
    d.hospAddress2 = hosp.addr2;
    d.hospAddress3 = hosp.addr3;
    d.religion = hosp.religion;
    // A loaded bill that the hospital holds is never saved again.
    d.hospTrid = form.hospTrid();
    d.hospCrNo = form.hospCrNo();
    d.counterPatientShown = form.isPatientFieldShown(QStringLiteral("txtDravPatientID"));
    d.counterPatientCode = boxText(form.counterPatientBox());
}

// How the bill is paid: the tax form, the part payment and its mode, the running bill, the card.
void readDraftPayment(SaleBillForm &form, SaleBillDraft &d)
{
    if (form.taxFormBox()) d.taxForm = form.taxFormBox()->currentText();
    d.partPayment = form.partPayment();
    const QString mode = form.partPaymentMode();
    d.partPayMode = mode == QLatin1String("C")   ? PartPayMode::Cash
                    : mode == QLatin1String("B") ? PartPayMode::Bank
                    : mode == QLatin1String("R") ? PartPayMode::CreditCard
                                                 : PartPayMode::None;
    d.runningBill = form.isRunningBill();
    d.narration = form.narration();
    d.creditCard = form.creditCardBox() && form.creditCardBox()->isChecked();
    if (d.creditCard) {
        // Only the card's last four digits leave the form.
        const SaleBillForm::CardDetails card = form.cardDetails();
        d.creditCardNo = card.number.trimmed().right(4);
        d.creditCardBank = card.bank;
        if (card.date.isValid()) d.creditCardDate = QDateTime(card.date, QTime(0, 0));
    }
}

// The grid's lines with the columns only the sale keeps; the empty line at the end is not a row of the bill.
void readDraftLines(BillGridEngine &e, SaleBillDraft &d)
{
    for (int row = 1; row <= e.rowCount(); ++row) {
        std::optional<BillItemRow> line = gridDraftLine(e, row);
        if (!line) continue;
        BillItemRow &r = *line;
        r.codeField2 = e.text(row, QStringLiteral("codefld2"));
        r.codeField3 = e.text(row, QStringLiteral("codefld3"));
        r.expiryDate = cellDate(e.text(row, QStringLiteral("expdt")));
        r.manufactureDate = cellDate(e.text(row, QStringLiteral("manufactdt")));
        r.indentNo = e.text(row, QStringLiteral("indent"));
        r.companyCode = e.text(row, QStringLiteral("company"));
        r.fld1 = e.text(row, QStringLiteral("fld1"));
        r.fld2 = e.text(row, QStringLiteral("fld2"));
        r.fld3 = e.text(row, QStringLiteral("fld3"));
        r.fld4 = e.text(row, QStringLiteral("fld4"));
        r.fld5 = e.text(row, QStringLiteral("fld5"));
        // A return names the bill it goes against on each of its rows.
        if (d.tc == TxCode::SaleReturn) r.previousBillNo = d.againstBillNo->trimmed();
        d.lines << r;
    }
    d.ratesTypedOver = e.ratesTypedOver();
    d.taxesTypedOver = e.taxesTypedOver();
    d.masterWrites = e.masterWrites();
}

} // namespace

void focusRefusedBox(QTabWidget *tabs, QWidget *box)
{
    if (!box) return;
    for (int i = 0; tabs && i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(box)) tabs->setCurrentIndex(i);
    setFocusIfEnabled(box);
}

void focusRefusedLine(QTabWidget *tabs, Grid *grid, const QList<int> &yellowRows, int itemCol)
{
    if (!grid) return;
    if (itemCol >= 0) grid->setCurrent(yellowRows.isEmpty() ? 1 : yellowRows.first(), itemCol);
    focusRefusedBox(tabs, grid);
}

SaleBillDraft readSaleBillDraft(SaleBillForm &form)
{
    SaleBillDraft d;
    BillGridEngine &e = form.engine();
    readDraftHead(form, d);
    readDraftPatient(form, d);
    readDraftPayment(form, d);
    takeDraftTotals(d, e, form.amountAfterDiscountBox()->text(),
                    [&form](const QString &code) { return form.headValueBox(code); });
    d.taxInclusive = e.gridTotals().taxIncluded;
    d.taxCategory = boxText(form.taxCategoryBox());
    readDraftLines(e, d);
    return d;
}

bool saveSaleBillFromForm(SaleBillForm &form, bool print)
{
    SaleBillDraft bill = readSaleBillDraft(form);
    // One press reaches Zu once: the save takes what the checks met, so a failure is told (and a missing
    // connection file asked for) once.
    HospitalOnce hospital;
    std::optional<FinalCheckResult> checked;
    std::optional<BillSaveResult> saved;
    {
        // The settings as the database holds them now, another PC's changes included, read once for the
        // checks, the questions between and the save's transaction: the bill is written as it was judged.
        const SettingsAtSave settingsAtSave(mainConn());
        checked = passChecks(form, bill, hospital);
        if (!checked) return false;
        saved = saveDraft(form, bill, hospital);
    }
    if (!saved) return false;
    afterSave(form, bill, *saved, checked->reorderText, print);
    return true;
}

bool offerHospitalResend(const SaleBillDraft &bill)
{
    return offerHospitalResend(bill.billNo, [&bill] {
        const BillSaveResult sent = resendSaleBillToHospital(bill);
        showNotices(sent.outcome);
        return sent.saved;
    });
}

} // namespace drav
