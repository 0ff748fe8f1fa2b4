// The indoor-patient issue form's commands: add, edit, OK, cancel, delete, bill cancel, browsing, printing
// and the form's keys.
#include "billing/forms/IpdBillForm.h"

#include "billing/forms/BillCommandSteps.h"
#include "billing/forms/BillHeadBoxes.h"
#include "billing/forms/CellCheckRun.h"
#include "billing/forms/DiscountDialogs.h"
#include "billing/forms/SaleBillSave.h"
#include "billing/forms/SmallBillDialogs.h"
#include "billing/grid/BillTotals.h"
#include "billing/hospital/HospitalLink.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "billing/salebill/ItemChecks.h"
#include "billing/salebill/SaleBillCommands.h"
#include "billing/salebill/SaleBillLoad.h"
#include "billing/salebill/SaleBillModel.h"
#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillLock.h"
#include "billing/savedbills/BillNumber.h"
#include "billing/savedbills/BillPrint.h"
#include "billing/savedbills/ReturnOpeners.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/links/HospConn.h"
#include "core/rights/Rights.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Prepare.h"
#include "core/wiring/Doors.h"
#include "masters/forms/ZeroQtyAsk.h"
#include "masters/stock/ZeroQuantity.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/dialogs/SmallDialogs.h"
#include "ui/formstate/NamedFormWindow.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/OverlongRefusal.h"
#include "ui/keyboard/SaveCommand.h"
#include "ui/keyboard/SaveRefusal.h"
#include "ui/picklist/Lookup.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <optional>

namespace drav {

// The window of another area this file opens by name.
[[maybe_unused]] const bool kIpdBillFormCommandsDoors = declareNamedFormDoor("frmPending");

namespace {

const QString kNoEditing = QStringLiteral("No Editing/Deletion of bill is allowed");
const QString kCancelledNotModified =
    QStringLiteral(" As the Bill is Cancelled, Hence Could Not be Modified");

// A window of another part of the program, asked for by name (its inputs in, what it hands back out).
QVariantMap showStandIn(const QString &formName, const QVariantMap &inputs)
{
    return openNamedForm(formName, inputs);
}

} // namespace

bool IpdBillForm::lockedForChange() const
{
    // Old bills stay as they are; managers pass (the load judged the lock for the user).
    return m_locked;
}

bool IpdBillForm::addBill()
{
    m_cancelInfo->clear();
    m_cancelInfo->hide();
    if (m_fromLedger) {
        msgBox(QStringLiteral("Sorry you have entered here from ledger. So cannot add new Bill"));
        return false;
    }
    if (!getTransRights(0, m_dravTrans)) {
        msgBox(transRightRefusal());
        return false;
    }
    m_keptBillNo = m_billNo->text();
    m_newBill = true;
    m_entryMode = true;
    m_locked = false;
    m_cancelled = false;
    m_saveAndPrintHint->show();
    m_browseButtons->hide();
    m_entryButtons->show();
    blankNewBill();
    setEntryControlsEnabled(true);
    m_date->setEnabled(settingOn(QStringLiteral("syseditdate")));

    const bool credit = m_kind == IpdKind::Issue && m_typeOfSale == QLatin1String("CREDIT");
    const NewBillDefaults d = readNewBillDefaults(ipdTxCode(m_kind), credit);
    m_series.clear();
    if (d.found) {
        if (!d.ledgerAccount.isEmpty()) {
            m_ledgerCode->setText(d.ledgerAccount);
            m_ledgerName->setText(
                getCodeField(d.ledgerAccount, QStringLiteral("CLIENT"), QStringLiteral("Name")));
        }
        if (!d.saleAccount.isEmpty()) m_saleAccount->setText(d.saleAccount);
        setPayChoice(m_kind == IpdKind::Return || credit);
        m_series = d.series.trimmed();
    }
    if (counterSystem()) {
        m_billNo->clear();
    } else {
        const BillNoProposal p = proposeBillNo(mainConn(), ipdTxCode(m_kind), m_series);
        m_billNo->setText(p.billNo);
        if (p.refused) msgBox(noUniqueBillNoText());
    }
    setFocusIfEnabled(m_regNo);
    return true;
}

bool IpdBillForm::editBill()
{
    // The lock read again as Edit is pressed: another PC may have set it since the bill was shown.
    m_locked = !m_billNo->text().trimmed().isEmpty() && savedBillLockHolds(m_date->value(), mainConn());
    if (!mayEditShownBill(m_billNo->text(), m_dravTrans,
                          {.editable = isEditAllowed(mainConn()) && !lockedForChange(),
                           .notEditable = {kNoEditing},
                           .cancelled = m_cancelled,
                           .cancelledText = {kCancelledNotModified, MsgIcon::Information}}))
        return false;
    m_keptBillNo = m_billNo->text();
    m_newBill = false;
    m_entryMode = true;
    m_browseButtons->hide();
    m_entryButtons->show();
    m_saveAndPrintHint->show();
    setEntryControlsEnabled(true);
    m_regNo->setEnabled(false);
    m_date->setEnabled(settingOn(QStringLiteral("syseditdate")));
    // The admission named the patient and the consultant: the name stays closed as on Add, and the
    // hospital's consultant is kept though the pharmacy's master lacks it.
    m_hospConsultant.clear();
    if (m_linkedIpd && !m_regNo->text().trimmed().isEmpty()) {
        m_patName->setEnabled(false);
        // Out of the hospital's reach, the bill keeps what the admission gave it.
        m_hospConsultant = m_consultant->text().trimmed();
        if (tryHospDb()) {
            const AdmittedPatient p = readAdmittedPatient(m_regNo->text(), hospConn());
            if (p.found && !p.consultant.trimmed().isEmpty()) m_hospConsultant = p.consultant.trimmed();
        }
    }
    if (!setFocusIfEnabled(m_patName)) setFocusIfEnabled(m_consultant);
    return true;
}

void IpdBillForm::cancelEdit()
{
    m_entryButtons->hide();
    m_browseButtons->show();
    m_saveAndPrintHint->hide();
    m_entryMode = false;
    if (m_fromLedger) {
        close();
        return;
    }
    m_newBill = false;
    QString no = m_keptBillNo.trimmed();
    if (no.isEmpty()) no = ipdBillNear(ipdBillFilter(m_kind, m_typeOfSale), BillStep::First);
    if (no.isEmpty()) {
        blankNewBill();
        m_billNo->clear();
    } else {
        m_billNo->setText(no);
        loadPrevData();
    }
    setEntryControlsEnabled(false);
    setFocusIfEnabled(m_add);
}

SaleBillDraft IpdBillForm::readDraft() const
{
    SaleBillDraft d;
    d.tc = ipdTxCode(m_kind);
    d.hospSale = hospitalSaleFrom(ipdHospSale(m_kind));
    d.typeOfSale = saleKindFrom(m_typeOfSale);
    d.newBill = m_newBill;
    if (!d.newBill) d.loadedStamp = m_loadedStamp;
    d.fromLedger = m_fromLedger;
    d.payChoice = !m_askPayMode ? PayChoice::None : m_cash->isChecked() ? PayChoice::Cash : PayChoice::Credit;
    d.billNo = m_billNo->text();
    d.billNoTyped = m_billNo->isModified();
    d.date = m_date->value();
    d.partyCode = m_ledgerCode->text();
    d.partyName = m_ledgerName->text();
    d.saleAccount = m_saleAccount->text();
    d.narration = m_narration;
    d.patientName = m_patName->text();
    d.consultantCode = m_consultant->text();
    d.consultantName = m_consultantName->text();
    d.panelCode = m_panel->text().trimmed();
    d.roomNo = m_roomNo->text();
    d.regNo = m_linkedIpd ? m_regNo->text() : m_patientCode->text();
    d.hospAddress1 = m_address1;
    d.hospAddress2 = m_address2;
    d.hospPatientCode = m_hospPatientCode;
    d.hospTrid = m_trid;
    d.hospCrNo = m_crNo;
    takeDraftTotals(d, *m_engine, m_afterDiscount->text(),
                    [this](const QString &code) { return headValueBox(code); });
    d.taxInclusive = m_engine->gridTotals().taxIncluded;
    d.taxCategory = m_taxCategory->text();
    d.taxForm = m_taxForm->currentText();
    d.againstBillNo = m_saleBill->text();
    d.lines = ipdDraftLines(*m_engine);
    d.ratesTypedOver = m_engine->ratesTypedOver();
    d.taxesTypedOver = m_engine->taxesTypedOver();
    d.masterWrites = m_engine->masterWrites();
    // A return names the issue it goes against on each of its rows.
    if (m_kind == IpdKind::Return)
        for (BillItemRow &r : d.lines)
            r.previousBillNo = m_saleBill->text().trimmed();
    return d;
}

// The window's own control for the box a refusal names; none for none. No default: a refusal added to the
// checks is a compile error here until the window names its control.
QWidget *IpdBillForm::refusedBoxOf(RefusedBox box) const
{
    switch (box) {
    case RefusedBox::None:
        return nullptr;
    case RefusedBox::BillNo:
        return m_billNo;
    case RefusedBox::Party:
        return m_ledgerCode;
    case RefusedBox::SaleAccount:
        return m_saleAccount;
    case RefusedBox::Panel:
        return m_panel;
    case RefusedBox::RegNo:
        return m_regNo;
    case RefusedBox::PatientId:
        return m_patientCode;
    // An issue to an admitted patient takes no part payment: the window has no box for one.
    case RefusedBox::PartPayment:
        return nullptr;
    case RefusedBox::TaxCategory:
        return m_taxCategory;
    case RefusedBox::Grid:
        return m_grid;
    }
    return nullptr;
}

bool IpdBillForm::saveBill(bool print)
{
    return SaveCommand::ofButton(print ? m_saveAndPrint : m_ok)->run();
}

void IpdBillForm::makeSaveCommands()
{
    // Only an entry that Add or Edit opened is saved.
    SaveCommand::makeOkAndSaveAndPrint(
        this, m_ok, m_saveAndPrint, [this](bool print) { return saveEntry(print); },
        [this] { return m_entryMode; });
}

bool IpdBillForm::saveEntry(bool print)
{
    // The save road has finished the open cell through its own check first: a cell committed before it
    // would pass over the check's refusal (a quantity beyond the stock) and save or ask of what it wrote.
    if (refuseOverlongBox(this)) return false;
    m_grid->commitEdit();
    if (m_zeroYes && !askZeroQtyLines(*m_zeroYes, *m_grid, m_engine->columnOf(QStringLiteral("qty"))))
        return false;
    SaleBillDraft bill = readDraft();
    IpdCheckContext context;
    context.kind = m_kind;
    context.sale.useCounters = counterSystem();
    context.sale.salesTaxInUse = true;
    context.sale.hospitalLinked = hospitalLinkOn();
    context.sale.admittedPatients = m_linkedIpd;
    context.sale.hasDiscountColumn = m_engine->hasColumn(QStringLiteral("discp"));
    context.sale.hasQuantityColumn = m_engine->hasColumn(QStringLiteral("qty"));
    // One press reaches Zu once: the save takes what the checks met, so a failure is told (and a missing
    // connection file asked for) once.
    HospitalOnce hospital;
    // The settings as the database holds them now, another PC's changes included, read once for the checks,
    // the questions between and the save's transaction: the bill is written as it was judged.
    std::optional<SettingsAtSave> settingsAtSave(std::in_place, mainConn());
    const FinalCheckResult checked = finalCheckIpdBill(bill, context, *m_engine, mainConn(), &hospital);
    showNotices(checked.outcome);
    if (!checked.passed) {
        for (int row : checked.yellowRows)
            for (int col = 0; col < m_grid->cols(); ++col)
                m_grid->setCellBackColor(row, col, QColor(255, 255, 0));
        if (checked.clearRegNo) m_regNo->clear();
        if (checked.refusedBox == RefusedBox::Grid)
            focusRefusedLine(m_tabs, m_grid, checked.yellowRows,
                             m_engine->columnOf(checked.refusedColumn.isEmpty() ? QStringLiteral("icode")
                                                                                : checked.refusedColumn));
        else
            focusRefusedBox(m_tabs, refusedBoxOf(checked.refusedBox));
        return false;
    }
    const BillSaveResult saved = runAsking(
        [&](const Answers &a) { return saveIpdBill(bill, m_kind, m_series, nullptr, a, &hospital); });
    // What follows the save (the print, the next bill's window) reads the settings as any window does.
    settingsAtSave.reset();
    if (!saved.saved) {
        // A number drawn by the failed save is not kept on the form; a typed one stays the clerk's.
        m_billNo->setText(bill.billNo);
        m_billNo->setModified(bill.billNoTyped);
        if (saved.storedRefusal != StoredRefusal::None)
            handBackAfterRefusal(*this, refusedBy(saved.storedRefusal));
        return false;
    }
    // What the lines carried into the item master went there with this save.
    m_engine->forgetMasterWrites();
    // Saved here but not in Zu: the bill stays on the form until its part is sent, never saved a second time.
    if (saved.hospitalPending && !offerHospitalResend(bill)) {
        m_keptBillNo = saved.billNo;
        cancelEdit();
        return true;
    }
    if (print)
        printBill({.billNo = saved.billNo,
                   .pageSetting = QStringLiteral("01"),
                   .tc = txCodeText(bill.tc),
                   .saveAndPrint = true});
    // Saved on the way out (the window's question answered Yes), the window just closes.
    const bool openNext = !m_fromLedger && !m_savesToClose;
    const IpdKind kind = m_kind;
    m_entryMode = false;
    close();
    if (openNext)
        openIpdBillForm({}, false, {}, kind == IpdKind::Issue ? QStringLiteral("S") : QStringLiteral("R"),
                        QStringLiteral("CREDIT"), saved.billNo);
    return true;
}

SaveRefused IpdBillForm::judgedRefusal() const
{
    if (!m_entryMode) return {};
    // The bill may have changed under the form since Edit: the judge reads it again.
    return refusedFrom(judgeBillSave(
        {BillWindow::IndoorPatient, ipdTxCode(m_kind), m_dravTrans, m_keptBillNo, m_newBill}, mainConn()));
}

void IpdBillForm::reachWhatMustChange()
{
    focusRefusedLine(m_tabs, m_grid, {}, m_engine->columnOf(QStringLiteral("icode")));
}

void IpdBillForm::reachPastJudgedRefusal(SaveRefusedBy)
{
    // Nothing in the bill can change what refused it: Cancel leaves it.
    setFocusIfEnabled(m_cancel);
}

bool IpdBillForm::saveTypedChanges()
{
    const QScopedValueRollback closing(m_savesToClose, true);
    bool saved = false;
    guarded([&] { saved = saveBill(false); });
    return saved;
}

bool IpdBillForm::deleteShownBill()
{
    const QString no = m_billNo->text();
    const TxCode tc = ipdTxCode(m_kind);
    if (!mayDeleteShownBill(
            no, tc, m_dravTrans,
            {.editable = isEditAllowed(mainConn()) && !lockedForChange(),
             .notEditable = kNoEditing,
             .cancelledOnForm = m_cancelled,
             .cancelledText = QStringLiteral(" As the Bill is Cancelled, Hence Could Not be Deleted"),
             .noBillText = QStringLiteral("No selected record to delete."),
             .linkedOnForm = !m_trid.trimmed().isEmpty() || !m_crNo.trimmed().isEmpty()}))
        return false;
    if (!confirmAndDeleteBill(no, tc, stampFor(no))) return false;
    if (m_fromLedger) {
        close();
        return true;
    }
    const QString next = ipdBillNear(ipdBillFilter(m_kind, m_typeOfSale), BillStep::Next, no);
    m_billNo->setText(next.isEmpty() ? ipdBillNear(ipdBillFilter(m_kind, m_typeOfSale), BillStep::First)
                                     : next);
    if (m_billNo->text().isEmpty())
        blankNewBill();
    else
        loadPrevData();
    return true;
}

bool IpdBillForm::cancelShownBill()
{
    const QString no = m_billNo->text();
    const TxCode tc = ipdTxCode(m_kind);
    if (!mayCancelSomeBill(no, m_dravTrans)) return false;
    if (lockedForChange()) {
        msgBox(kNoEditing);
        return false;
    }
    if (!billStillCancellable(no, tc)) return false;
    if (!askAndCancelBill(no, tc, stampFor(no))) return false;
    loadPrevData();
    return true;
}

void IpdBillForm::openOn(const QString &billNo)
{
    const bool fromLedger = m_fromLedger;
    const QString kind = m_kind == IpdKind::Issue ? QStringLiteral("S") : QStringLiteral("R");
    const QString typeOfSale = m_typeOfSale;
    close();
    openIpdBillForm(billNo, fromLedger, billNo, kind, typeOfSale);
}

void IpdBillForm::listBills()
{
    if (m_fromLedger) return;
    LookupRequest r = ipdBillListLookup(ipdBillFilter(m_kind, m_typeOfSale));
    r.callForm = this;
    openOn(showLookup(r).code.trimmed());
}

void IpdBillForm::stepBill(bool next)
{
    if (m_fromLedger) return;
    const IpdBillFilter f = ipdBillFilter(m_kind, m_typeOfSale);
    const QString from = m_billNo->text().trimmed();
    QString no;
    if (next)
        no = ipdBillNear(f, from.isEmpty() ? BillStep::First : BillStep::Next, from);
    else
        no = ipdBillNear(f, from.isEmpty() ? BillStep::Last : BillStep::Previous, from);
    if (no.isEmpty()) {
        msgBox(next ? QStringLiteral("This is the last record.")
                    : QStringLiteral("This is the first record."),
               MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    openOn(no);
}

void IpdBillForm::printShownBill(bool preview)
{
    if (m_billNo->text().trimmed().isEmpty()) return;
    printBill({.billNo = m_billNo->text().trimmed(),
               .pageSetting = QStringLiteral("01"),
               .preview = preview,
               .tc = ipdTc(m_kind)});
}

void IpdBillForm::editNarration()
{
    if (const auto text = askNarration(m_narration, this)) m_narration = *text;
}

// Ctrl+F8 and F1 change the discounts of every line: only for those who may give discounts, and no line
// may end below its minimum rate.
void IpdBillForm::discountOnAllLines()
{
    if (!isAllowedDiscount()) return;
    DefaultDiscountForm dlg;
    dlg.discper = 0;
    showModal(&dlg);
    if (dlg.quit) return;
    changeDiscounts([&] { setDiscountOnAllLines(*m_engine, dlg.discper); });
}

void IpdBillForm::adjustDiscount()
{
    TaxAdjustForm dlg(this);
    dlg.totbillamt = m_engine->gridTotals().itemsTotal;
    showModal(&dlg);
    if (dlg.isQuit) return;
    changeDiscounts([&] { adjustIpdDiscount(*m_engine, dlg.discountAdj); });
}

void IpdBillForm::changeDiscounts(const std::function<void()> &change)
{
    QList<QString> kept;
    for (int r = 1; r <= m_engine->rowCount(); ++r)
        kept << m_engine->text(r, QStringLiteral("discp"));
    change();
    // A line below its minimum rate takes the whole change back.
    if (!linesBelowMinRate(*m_engine).isEmpty()) {
        for (int r = 1; r <= m_engine->rowCount() && r <= kept.size(); ++r) {
            m_engine->setText(r, QStringLiteral("discp"), kept.at(r - 1));
            m_engine->recalcRow(r);
        }
        msgBox(kBelowMinRate);
    }
    m_engine->recalcTotals();
    showTotals();
}

void IpdBillForm::takeIndent()
{
    // The patient's pending indent lines, each entered with its quantity and checked as a typed item.
    const QVariantMap answer = showStandIn(QStringLiteral("frmPending"), {{"patno", m_regNo->text()}});
    const QVariantList lines = answer.value(QStringLiteral("pendingcoll")).toList();
    for (const QVariant &v : lines) {
        const QVariantMap line = v.toMap();
        int row = m_engine->rowCount();
        if (!m_engine->text(row, QStringLiteral("icode")).trimmed().isEmpty())
            row = m_engine->insertRowAfter(row);
        m_engine->setText(row, QStringLiteral("qty"),
                          plainNumber(toNumber(line.value(QStringLiteral("qty")))));
        m_engine->setText(row, QStringLiteral("indentno"), toText(line.value(QStringLiteral("indentno"))));
        syncLineHeader(row);
        if (!takeIndentItem(*m_engine, row, toText(line.value(QStringLiteral("icode"))))) continue;
        refreshLine(row);
        m_engine->insertRowAfter(row);
    }
    setFocusIfEnabled(m_grid);
}

void IpdBillForm::keyPressEvent(QKeyEvent *event)
{
    const auto [key, plain, ctrl, alt] = keyChordOf(event);
    const bool entry = m_entryMode && !m_locked;
    bool done = false;
    const auto run = [&](auto &&work) {
        done = true;
        guarded(work);
    };
    if (key == Qt::Key_F7 && plain) run([this] { editNarration(); });
    if (key == Qt::Key_F12 && plain) run([this] { m_tabs->setCurrentIndex(1); });
    if (key == Qt::Key_F9 && plain) run([this] { m_tabs->setCurrentIndex(0); });
    if (key == Qt::Key_F8 && ctrl && entry) run([this] { discountOnAllLines(); });
    if (key == Qt::Key_F9 && alt && m_cellEditor && QApplication::focusWidget() == m_cellEditor->dateEditor())
        run([this] {
            m_cellEditor->dateEditor()->setValue(QDate(1900, 1, 1));
            m_grid->commitEdit();
        });
    if (key == Qt::Key_F8 && alt) run([this] { toggleTaxDetails(); });
    if (key == Qt::Key_F2 && !m_entryMode) run([this] { addBill(); });
    const bool payKeys = m_kind == IpdKind::Issue && m_askPayMode && entry && cashCreditChangeable();
    if (key == Qt::Key_F3 && payKeys) run([this] { setPayChoice(true); });
    if (key == Qt::Key_F4 && payKeys) run([this] { setPayChoice(false); });
    if (key == Qt::Key_F3 && ctrl && entry && !m_regNo->text().trimmed().isEmpty())
        run([this] { takeIndent(); });
    if (key == Qt::Key_F1 && entry && isAllowedDiscount()) run([this] { adjustDiscount(); });
    if (key == Qt::Key_F11 && ctrl && entry && m_kind == IpdKind::Issue)
        run([this] { importCancelledLines(); });
    if (done)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

} // namespace drav
