#include "billing/forms/SaleBillForm.h"

#include "billing/forms/BillCommandSteps.h"
#include "billing/forms/DiscountDialogs.h"
#include "billing/forms/SaleBillChooser.h"
#include "billing/forms/SaleBillSave.h"
#include "billing/forms/SmallBillDialogs.h"
#include "billing/forms/TaxDetailsFrame.h"
#include "billing/grid/BillTotals.h"
#include "billing/salebill/SaleBillCommands.h"
#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillLock.h"
#include "billing/savedbills/BillNumber.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Prepare.h"
#include "ui/controls/FieldCheck.h"
#include "ui/dialogs/SmallDialogs.h"
#include "ui/picklist/Lookup.h"

#include "billing/salebill/SaleBillLoad.h"
#include "billing/salebill/SaleSavePlan.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/links/HospConn.h"
#include "core/model/GridModel.h"
#include "core/numbering/TxCode.h"
#include "core/rights/Rights.h"
#include "core/schema/Schema.h"
#include "core/wiring/Doors.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/formstate/NamedFormWindow.h"
#include "ui/formstate/TypedEdits.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/OverlongRefusal.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/keyboard/SaveCommand.h"
#include "ui/keyboard/SaveRefusal.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

// The sale bill form's commands: add, edit, save, cancel, delete, the bill list, the client field and keys.
namespace drav {

// The windows of other areas this file opens by name.
[[maybe_unused]] const bool kSaleBillFormCommandsDoors =
    declareNamedFormDoor("iledger") && declareNamedFormDoor("sihanddeatail");

namespace {

LinkedVoucherCanceller &voucherCanceller()
{
    static LinkedVoucherCanceller canceller;
    return canceller;
}

} // namespace

bool SaleBillForm::editBill()
{
    if (!mayEditShownBill(
            m_billNo->text(), m_dravTrans,
            {.editable = isEditAllowed(mainConn()) && !lockHoldsShownBill(),
             .notEditable = {QStringLiteral("No Editing of bill is allwed"), MsgIcon::Exclamation},
             .cancelled = m_cancelled,
             .cancelledText = {QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Edited"),
                               MsgIcon::Exclamation},
             .notAllowedIcon = MsgIcon::Exclamation}))
        return false;
    // Its save would be refused: the hospital holds the bill's posting.
    if (isBillLinkedWithHospital(m_billNo->text(), m_tc)) {
        msgBox(linkedWithHospitalText(), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    m_newBill = false;
    m_keptBillNo = m_billNo->text();
    m_entryMode = true;
    setEntryControlsEnabled(true);
    arrangePartPayment();
    m_billNo->setEnabled(false);
    m_browseButtons->hide();
    m_entryButtons->show();
    m_typing->restart();
    setFocusIfEnabled(m_patName);
    return true;
}

void SaleBillForm::cancelEdit()
{
    m_entryMode = false;
    m_newBill = false;
    arrangePartPayment();
    setRunningBill(false);
    m_entryButtons->hide();
    m_browseButtons->show();
    if (m_fromLedger) {
        close();
        return;
    }
    setEntryControlsEnabled(false);
    if (!m_keptBillNo.trimmed().isEmpty()) {
        m_billNo->setText(m_keptBillNo);
        loadPrevData();
    } else {
        // Nothing was on view before: the abandoned lines go, and the first bill (if any) is shown.
        m_engine->resetGrid();
        m_engine->recalcTotals();
        showTotals();
        showFirstBill();
    }
    focusFirstCommand();
    m_balance->clear();
}

void SaleBillForm::focusFirstCommand()
{
    for (QPushButton *b : {m_add, m_edit, m_list, m_next, m_back, m_exit})
        if (setFocusIfEnabled(b)) return;
}

void SaleBillForm::showSavedBill(const QString &billNo)
{
    m_keptBillNo = billNo;
    cancelEdit();
}

void SaleBillForm::showFirstBill()
{
    const QString first = firstSaleBillNo(m_tc, m_typeOfSale);
    if (first.trimmed().isEmpty()) return;
    m_billNo->setText(first);
    loadPrevData();
}

bool SaleBillForm::addBill()
{
    m_newBill = true;
    m_cancelInfo->clear();
    m_cancelInfo->hide();
    if (m_fromLedger) {
        msgBox(QStringLiteral("Sorry you have entered here from ledger. So cannot add new Bill"));
        return false;
    }
    if (!getTransRights(0, m_dravTrans)) {
        msgBox(transRightRefusal(), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    // A change another PC made to what a bill does holds from this bill on.
    rereadDocumentSettings(mainConn());
    m_locked = false;
    m_cancelled = false;
    setRunningBill(false);
    m_keptBillNo = m_billNo->text();
    m_entryMode = true;
    setEntryControlsEnabled(true);
    m_billNo->setEnabled(false);
    m_browseButtons->hide();
    m_entryButtons->show();

    blankNewBill();

    afterNewBillClick(false, false);
    // The defaults just put in are no typing.
    m_typing->restart();
    const bool toRegNo = settingOn(QStringLiteral("sysafcsregn"));
    setFocusIfEnabled(toRegNo ? (m_admittedPatients ? m_regNo : m_patientCode) : m_patName);
    return true;
}

void SaleBillForm::blankNewBill()
{
    // No patient, no lines, fresh heads, and the defaults of the code.
    for (QLineEdit *e : {m_regNo, m_patientCode, m_counterPatient, m_guardian, m_panel, m_consultant,
                         m_consultantName, m_patName, m_partyCode, m_partyName, m_address1, m_address2,
                         m_mobile, m_roomNo, m_mrdNo, m_age, m_againstBill})
        e->clear();
    m_transactionCaption->clear();
    clearHospPatient();
    // A shown bill locks its registration box; a new bill names its patient afresh.
    m_regNo->setEnabled(true);
    m_againstForm->clear();
    m_history->hide();
    m_balance->clear();
    m_narration.clear();
    if (m_tc == TxCode::Sale || m_tc == TxCode::SaleReturn) {
        const QString p = m_tc == TxCode::Sale ? QStringLiteral("syisd") : QStringLiteral("sysrd");
        fillFromSetting(m_consultant, p + "consul");
        if (m_tc == TxCode::Sale && !m_consultant->text().trimmed().isEmpty())
            m_consultantName->setText(
                getCodeField(m_consultant->text(), QStringLiteral("consMast"), QStringLiteral("Name")));
        fillFromSetting(m_partyCode, p + "client");
        fillFromSetting(m_roomNo, p + "roomno");
        fillFromSetting(m_saleAccount, p + "sac");
        m_partyName->setText(
            getCodeField(m_partyCode->text(), QStringLiteral("CLIENT"), QStringLiteral("Name")));
        fillFromSetting(m_taxCategory,
                        m_tc == TxCode::Sale ? QStringLiteral("syisstaxcat") : QStringLiteral("sysrstaxcat"));
        m_taxPercent->setText(lookupValue(QStringLiteral("code"), m_taxCategory->text(),
                                          QStringLiteral("stax"), QStringLiteral("tax")));
        // The bill keeps the rate its head shows, not one a bill shown before left in the totals.
        m_engine->totals().setTaxPercent(toNumber(m_taxPercent->text()));
    }
    m_date->setEnabled(settingOn(QStringLiteral("syseditdate")));
    m_date->setValue(getServerDate());
    m_taxAmount->setText(QStringLiteral("0"));
    {
        const QSignalBlocker quiet(m_creditCardBox);
        m_creditCardBox->setChecked(false);
    }
    m_card = {};
    // Nor does a new bill keep the patient's type, sex or part payment typed into a bill given up.
    m_patientType->setCurrentIndex(-1);
    m_patientType->clearEditText();
    m_sex->setCurrentIndex(0);
    if (m_partPayment) {
        m_partPayment->setValue(0);
        m_partCash->setChecked(true);
    }
    m_engine->resetGrid();
    m_grid->setFixedRows(1);
    m_engine->totals().setHeads(loadBillHeads(m_tc));
    m_engine->recalcTotals();
    showTotals();
}

void SaleBillForm::fillFromSetting(QLineEdit *box, const QString &code)
{
    box->setText(settingText(code).trimmed());
}

void SaleBillForm::afterNewBillClick(bool forceCredit, bool forceCash)
{
    m_creditBill = forceCredit || (!forceCash && m_typeOfSale == QLatin1String("CREDIT"));
    // The clerk sees the kind the bill will be saved as, and its party follows the kind.
    selectPaymentMode(m_creditBill, m_newBill);
    arrangePartPayment();
    const NewBillDefaults d = readNewBillDefaults(m_tc, m_creditBill);
    m_series.clear();
    if (!d.found) return;
    if (!d.ledgerAccount.isEmpty()) {
        m_partyCode->setText(d.ledgerAccount);
        const QString name = getCodeField(d.ledgerAccount, QStringLiteral("CLIENT"), QStringLiteral("Name"));
        m_partyName->setText(name.trimmed().isEmpty() ? d.ledgerAccount : name);
    }
    if (!d.saleAccount.isEmpty()) m_saleAccount->setText(d.saleAccount);
    m_date->setValue(getServerDate());
    // In counter mode the number comes from the counters when the bill is saved.
    if (counterSystem()) {
        m_billNo->clear();
        return;
    }
    m_series = d.series.trimmed();
    const BillNoProposal p = proposeBillNo(mainConn(), m_tc, d.series);
    m_billNo->setText(p.billNo);
    if (p.refused) msgBox(noUniqueBillNoText(), MsgButtons::Ok, MsgIcon::Exclamation);
}

bool SaleBillForm::saveBill(bool print)
{
    return SaveCommand::ofButton(print ? m_saveAndPrint : m_ok)->run();
}

void SaleBillForm::makeSaveCommands()
{
    // Only an entry that Add or Edit opened is saved.
    SaveCommand::makeOkAndSaveAndPrint(
        this, m_ok, m_saveAndPrint, [this](bool print) { return saveEntry(print); },
        [this] { return m_entryMode; });
}

bool SaleBillForm::saveEntry(bool print)
{
    try {
        if (refuseOverlongBox(this)) return false;
        if (!zeroLinesConfirmed()) return false;
        return m_flavour.save ? m_flavour.save(*this, print) : saveSaleBillFromForm(*this, print);
    } catch (const AppError &e) {
        // Nothing after the commit reaches here (the save tells that itself): nothing was saved.
        const QString plain = unsavedText(e);
        if (plain.isEmpty()) throw;
        msgBox(plain, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
}

SaveRefused SaleBillForm::judgedRefusal() const
{
    if (!m_entryMode) return {};
    // The bill may have changed under the form since Edit: the judge reads it again.
    return refusedFrom(
        judgeBillSave({BillWindow::Sale, m_tc, m_dravTrans, m_keptBillNo, m_newBill}, mainConn()));
}

void SaleBillForm::reachWhatMustChange()
{
    focusRefusedLine(m_tabs, m_grid, {}, m_engine->columnOf(QStringLiteral("icode")));
}

void SaleBillForm::reachPastJudgedRefusal(SaveRefusedBy)
{
    // Nothing in the bill can change what refused it: Cancel leaves it.
    setFocusIfEnabled(m_cancel);
}

bool SaleBillForm::cancelShownBill()
{
    const QString no = m_billNo->text();
    if (!mayCancelSomeBill(no, m_dravTrans) || !billStillCancellable(no, m_tc)) return false;
    if (const std::optional<Notice> locked = lockedBillRefusal(no, m_tc, LockedBillAction::Cancel)) {
        showNotices(Outcome::refused(locked->text, locked->icon));
        return false;
    }
    if (!askAndCancelBill(no, m_tc, stampFor(no))) return false;
    // The linked books keep their own voucher: its cancellation is told apart from the bill's.
    if (settingOn(QStringLiteral("linorvikal"))) {
        const LinkedVoucherCanceller &canceller = voucherCanceller();
        const Outcome voucher = canceller ? canceller(no.trimmed(), m_date->value().date()) : Outcome{};
        showNotices(voucher);
        if (!voucher.done)
            msgBox(QStringLiteral("The voucher of bill ") + no.trimmed() +
                       QStringLiteral(" could not be cancelled in the linked accounts"),
                   MsgButtons::Ok, MsgIcon::Exclamation);
    }
    // The form shows the bill as it now stands.
    m_billNo->setText(no);
    loadPrevData();
    return true;
}

bool SaleBillForm::deleteShownBill()
{
    const QString no = m_billNo->text();
    if (!mayDeleteShownBill(
            no, m_tc, m_dravTrans,
            {.editable = isEditAllowed(mainConn()),
             .notEditable = QStringLiteral("No Editing of bill is allwed"),
             .cancelledOnForm = m_cancelled,
             .cancelledText = QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Deleted"),
             .noBillText = QStringLiteral("No selected record to delete")}))
        return false;
    if (const std::optional<Notice> locked = lockedBillRefusal(no, m_tc, LockedBillAction::Delete)) {
        showNotices(Outcome::refused(locked->text, locked->icon));
        return false;
    }
    if (!confirmAndDeleteBill(no, m_tc, stampFor(no))) return false;
    if (m_fromLedger) {
        close();
        return true;
    }
    showNextAfterDeletion();
    return true;
}

void SaleBillForm::stepBill(bool next)
{
    if (!next && m_fromLedger) return;
    // The kind of the option on the screen, where the payment mode is asked.
    const BillPayKind kind = billListKind(
        m_tc, m_creditBill ? QStringLiteral("CREDIT") : QStringLiteral("CASH"), askPaymentMode());
    const QString no = saleBillNear(m_tc, kind, next, m_billNo->text());
    if (no.isEmpty()) {
        msgBox(next ? QStringLiteral("This is the last record.")
                    : QStringLiteral("This is the first record."),
               MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    m_fromLedger = false;
    m_billNo->setText(no);
    loadPrevData();
}

void SaleBillForm::listBills()
{
    if (m_fromLedger) return;
    const BillPayKind kind = billListKind(m_tc, m_typeOfSale, askPaymentMode());
    QString chosen;
    if (settingOn(QStringLiteral("synwstsrch"))) {
        SaleBillChooser chooser;
        chooser.setBills(m_tc, kind, billListCaption(m_tc, kind, m_flavour.creditTwin));
        showModal(&chooser);
        chosen = chooser.billCode();
    } else {
        LookupRequest r = saleBillListLookup(m_tc, kind);
        r.callForm = this;
        chosen = showLookup(r).code;
    }
    // Nothing chosen: the bill on view stays.
    if (chosen.trimmed().isEmpty()) return;
    m_billNo->setText(chosen.trimmed());
    loadPrevData();
}

// The ledger account of the bill: typed in capitals, found by code or chosen from the list; leaving the list
// with Esc keeps the focus in the field.
bool SaleBillForm::checkClient()
{
    if (!m_entryMode) return true;
    m_partyCode->setText(m_partyCode->text().toUpper());
    LookupRequest r = billClientLookup(m_partyCode->text());
    r.callForm = this;
    r.retControl = m_partyCode;
    const LookupResult chosen = showLookup(r);
    if (chosen.code.trimmed().isEmpty()) {
        // Left without a choice: neither the typed text nor the name of another ledger stays, and the box
        // keeps the keyboard.
        m_partyCode->clear();
        m_partyName->clear();
        return false;
    }
    m_partyCode->setText(chosen.code.trimmed());
    m_partyName->setText(chosen.description.trimmed());
    return true;
}

void SaleBillForm::defaultDiscount()
{
    if (!isAllowedDiscount()) {
        msgBox(QStringLiteral("Sorry you are not allowed to change the discount"), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return;
    }
    if (!m_engine->hasColumn(QStringLiteral("discp"))) return;
    DefaultDiscountForm dlg;
    dlg.discper = 0;
    showModal(&dlg);
    if (dlg.quit) return;
    m_defaultDiscount = dlg.discper;
    setDiscountOnAllLines(*m_engine, dlg.discper);
    m_engine->recalcTotals();
    showTotals();
}

void SaleBillForm::keyPressEvent(QKeyEvent *event)
{
    const auto [key, plain, ctrl, alt] = keyChordOf(event);
    const bool entry = m_entryMode && !m_locked;
    // A key may run several commands, in this order (Ctrl+F3 on a new cash bill: the indent, then credit).
    bool done = false;
    const auto run = [&](auto &&work) {
        done = true;
        guarded(work);
    };
    if (key == Qt::Key_F7 && plain) run([this] { editNarration(); });
    if (key == Qt::Key_F12 && plain) {
        // The other information; from there the part payment.
        if (m_tabs->currentIndex() == 0)
            m_tabs->setCurrentIndex(1);
        else if (m_partPayment && setFocusIfEnabled(m_partPayment))
            m_partPayment->selectAll(); // what is typed replaces the amount shown
        done = true;
    }
    if (key == Qt::Key_F9 && plain) {
        m_tabs->setCurrentIndex(0);
        done = true;
    }
    if (key == Qt::Key_F3 && ctrl && entry && !m_regNo->text().isEmpty()) run([this] { takeIndent(); });
    if (key == Qt::Key_F8 && ctrl && entry) run([this] { defaultDiscount(); });
    // The grid's own keys on a sale: another batch of the line's item, or the lines of a cancelled bill.
    const bool inGrid = m_grid->hasFocus();
    const bool saleGrid = inGrid && entry && m_tc == TxCode::Sale;
    if (key == Qt::Key_F7 && ctrl && saleGrid)
        run([this] { selectItemBatch(); });
    else if (key == Qt::Key_F7 && ctrl && m_flavour.creditTwin && !inGrid)
        run([this] { toggleAddress(); });
    if (key == Qt::Key_F11 && ctrl && saleGrid) run([this] { showCancelledBills(); });
    // F5: the stock of the line's item, batch by batch; Ctrl+F12: the line has no expiry.
    if (key == Qt::Key_F5 && plain && inGrid) run([this] { showItemStock(); });
    if (key == Qt::Key_F12 && ctrl && inGrid && entry) run([this] { clearLineExpiry(); });
    // F10 with any modifier, in view or entry mode: the stock ledger of the line's item.
    if (key == Qt::Key_F10 && inGrid && m_tc == TxCode::Sale) run([this] { showItemLedger(); });
    if (key == Qt::Key_F9 && alt && m_cellEditor &&
        QApplication::focusWidget() == m_cellEditor->dateEditor()) {
        // The date that stands for no expiry.
        run([this] {
            m_cellEditor->dateEditor()->setValue(QDate(1900, 1, 1));
            m_grid->commitEdit();
        });
    }
    if (key == Qt::Key_F7 && alt) {
        if (m_newBill && m_entryMode && m_tc == TxCode::Sale && m_typeOfSale == QLatin1String("CASH")) {
            m_runningBillHint->show();
            setRunningBill(true);
        }
        done = true;
    }
    if (key == Qt::Key_F8 && alt) run([this] { m_taxDetails->toggle(*m_grid, *m_engine); });
    if (key == Qt::Key_F3 && alt && m_flavour.creditTwin) run([this] { searchCounterPatient(); });
    // A new bill only from view mode: a bill being entered keeps its rows.
    if (key == Qt::Key_F2 && !m_entryMode) run([this] { addBill(); });
    if (key == Qt::Key_F1 && entry && isAllowedDiscount() && saleDiscountPercent())
        run([this] { adjustDiscount(); });
    // A new cash bill paid by card: Alt+F5 before F3, as a key may run both.
    if (key == Qt::Key_F5 && alt && entry && m_newBill && !m_creditBill) run([this] { payByCreditCard(); });
    if (key == Qt::Key_F3 && entry && m_newBill && !m_creditBill)
        run([this] { afterNewBillClick(true, false); });
    else if (key == Qt::Key_F4 && entry && m_newBill && m_creditBill && (plain || m_flavour.creditTwin))
        run([this] { afterNewBillClick(false, true); });
    if (done)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void SaleBillForm::showItemLedger()
{
    const int row = m_grid->row();
    if (row < 1 || !m_engine->hasColumn(QStringLiteral("icode"))) return;
    const QString code = m_engine->text(row, QStringLiteral("icode")).trimmed();
    if (code.isEmpty()) return;
    if (!mayOpenStockReport("mnustockledger")) return;
    // The ledger runs from the start of the financial year, or from the beginning when none is set.
    QDate from = toDateTime(settingText(QStringLiteral("sylmfnyrst"))).date();
    if (!from.isValid()) from = QDate(1900, 1, 1);
    const auto text = [](const QDate &d) { return d.toString(QStringLiteral("dd/MMM/yyyy")); };
    openNamedForm(QStringLiteral("iledger"), {{QStringLiteral("ACCNO"), code},
                                              {QStringLiteral("na"), QString()},
                                              {QStringLiteral("fdate"), text(from)},
                                              {QStringLiteral("tdate"), text(QDate(2099, 1, 1))},
                                              {QStringLiteral("extracl"), QString()},
                                              {QStringLiteral("inqty2"), false},
                                              {QStringLiteral("Godown"), QString()},
                                              {QStringLiteral("forledgercode"), QString()}});
}

// The stock windows of the grid's F5 and F10 are reports: the user needs the right to their menu items.
bool SaleBillForm::mayOpenStockReport(const char *menuItem)
{
    if (mayUseMenuItem(mainConn(), app().userName, app().userLevel, QString::fromLatin1(menuItem)))
        return true;
    // A window refused for its menu item is refused in the menu right's word, however it is reached.
    msgBox(menuRightRefusal(), MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

void SaleBillForm::showItemStock()
{
    const int row = m_grid->row();
    if (row < 1 || !m_engine->hasColumn(QStringLiteral("icode"))) return;
    const QString code = m_engine->text(row, QStringLiteral("icode")).trimmed();
    if (code.isEmpty()) return;
    if (!mayOpenStockReport("mnustockinhand")) return;
    openNamedForm(QStringLiteral("sihanddeatail"), {{QStringLiteral("icodeval"), code},
                                                    {QStringLiteral("panel"), m_panel->text().trimmed()},
                                                    {QStringLiteral("toDate"), QDate(2098, 1, 1)}});
    setFocusIfEnabled(m_grid);
}

void SaleBillForm::clearLineExpiry()
{
    const int row = m_grid->row();
    if (row < 1 || !m_engine->hasColumn(QStringLiteral("expdt"))) return;
    m_engine->setText(row, QStringLiteral("expdt"), QString());
}

void SaleBillForm::editNarration()
{
    if (const auto text = askNarration(m_narration, this)) m_narration = *text;
}

void SaleBillForm::adjustDiscount()
{
    TaxAdjustForm dlg(this);
    dlg.totbillamt = amountBeforeDiscount(*m_engine);
    showModal(&dlg);
    if (dlg.isQuit) return;
    // A concession above what the lines are worth would make their amounts negative.
    const double base = amountBeforeDiscount(*m_engine);
    if (dlg.discountAdj > base + 0.005) {
        msgBox(QStringLiteral("Concession cannot be more than the amount before discount ") +
                   plainNumber(base),
               MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    spreadDiscount(*m_engine, dlg.discountAdj);
    m_engine->recalcTotals();
    showTotals();
}

void SaleBillForm::setEntryControlsEnabled(bool on)
{
    // A bill only shown (or locked) takes no typing anywhere in its head: the patient's boxes too.
    for (QWidget *w : {static_cast<QWidget *>(m_billNo),
                       static_cast<QWidget *>(m_date),
                       static_cast<QWidget *>(m_partyCode),
                       static_cast<QWidget *>(m_patName),
                       static_cast<QWidget *>(m_saleAccount),
                       static_cast<QWidget *>(m_taxCategory),
                       static_cast<QWidget *>(m_taxPercent),
                       static_cast<QWidget *>(m_patientCode),
                       static_cast<QWidget *>(m_counterPatient),
                       static_cast<QWidget *>(m_guardian),
                       static_cast<QWidget *>(m_panel),
                       static_cast<QWidget *>(m_consultant),
                       static_cast<QWidget *>(m_patientType),
                       static_cast<QWidget *>(m_address1),
                       static_cast<QWidget *>(m_address2),
                       static_cast<QWidget *>(m_mobile),
                       static_cast<QWidget *>(m_roomNo),
                       static_cast<QWidget *>(m_mrdNo),
                       static_cast<QWidget *>(m_age),
                       static_cast<QWidget *>(m_sex),
                       static_cast<QWidget *>(m_searchPatient)})
        w->setEnabled(on);
    // The registration of a saved bill stays as it was saved; a new bill opens it again (blankNewBill).
    if (!on) m_regNo->setEnabled(false);
    for (const BillHeadBoxes &b : std::as_const(m_headBoxes)) {
        if (b.value) b.value->setEnabled(on);
        if (b.percent) b.percent->setEnabled(on);
    }
    // The lines are keyed through the cell editor only, and only while a bill is being entered.
    m_creditCardBox->setEnabled(on && m_newBill);
    if (m_cellEditor) m_cellEditor->setLocked(!on);
    m_addLine->setEnabled(on);
}

void SaleBillForm::setRunningBill(bool on)
{
    m_runningBill = on;
    m_runningBillBox->setChecked(on);
    m_runningBillBox->setVisible(on);
}

bool SaleBillForm::hasTypedChanges() const
{
    return m_entryMode && m_typing->typed();
}

bool SaleBillForm::saveTypedChanges()
{
    const QScopedValueRollback closing(m_savesToClose, true);
    bool saved = false;
    guarded([&] { saved = saveBill(false); });
    return saved;
}

void SaleBillForm::closeEvent(QCloseEvent *event)
{
    // Esc asks first (the program's keys); what the form keeps of itself is the grid's widths.
    m_closing = true;
    saveGridLayoutOnClose(this);
    event->accept();
}

void setLinkedVoucherCanceller(LinkedVoucherCanceller canceller)
{
    voucherCanceller() = std::move(canceller);
}

[[maybe_unused]] const bool kLinkedVoucherCancellerDoor =
    declareDoor("LinkedVoucherCanceller", [] { return bool(voucherCanceller()); });

} // namespace drav
