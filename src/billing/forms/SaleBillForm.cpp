#include "billing/forms/SaleBillForm.h"
#include "billing/forms/BillHeadBoxes.h"

#include "billing/forms/DiscountDialogs.h"
#include "billing/forms/LastSalePanel.h"
#include "billing/forms/SaleBillChooser.h"
#include "billing/salebill/SaleBillCommands.h"
#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillEditGuard.h"
#include "billing/savedbills/BillNumber.h"
#include "core/OutcomePrompt.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/startup/Prepare.h"
#include "ui/controls/FieldCheck.h"
#include "ui/dialogs/SmallDialogs.h"
#include "ui/picklist/Lookup.h"

#include "billing/hospital/HospitalPatient.h"
#include "billing/salebill/SaleBillLoad.h"
#include "billing/savedbills/BillLock.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/links/HospConn.h"
#include "core/model/GridModel.h"
#include "core/numbering/TxCode.h"
#include "core/rights/Rights.h"
#include "core/schema/Schema.h"
#include "core/settings/TypedSettings.h"
#include "core/wiring/Shell.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/formstate/TypedEdits.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/OwnKeys.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace drav {

namespace {

QSize availableScreen()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().size() : QSize(1024, 768);
}

} // namespace

SaleBillForm::SaleBillForm(const SaleBillFlavour &flavour, QWidget *parent)
    : QWidget(parent), m_flavour(flavour)
{
    setObjectName(flavour.creditTwin ? kSaleBillNewForm : kSaleBillForm);
    setAttribute(Qt::WA_DeleteOnClose);
    if (m_flavour.screen.isEmpty()) m_flavour.screen = availableScreen();
    build();
    installCommentLabels();
    orderHeadFocus();
    new FormKeys(this);
    m_typing = new TypedEdits(this);
    // Ctrl+F3 (the indent) is this form's, not the menu's. Ctrl+F7 is the form's only where it acts (another
    // batch in the sale grid, the credit twin's address); anywhere else the menu's Receive Balance Payment.
    setOwnKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_F3)});
}

bool SaleBillForm::keepsCtrlF7() const
{
    const bool inGrid = m_grid->hasFocus();
    const bool saleGrid = inGrid && m_entryMode && !m_locked && m_tc == TxCode::Sale;
    return saleGrid || (m_flavour.creditTwin && !inGrid);
}

bool SaleBillForm::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_F7 && (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier &&
            keepsCtrlF7()) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

SaleBillForm::~SaleBillForm()
{
    // A window closed with a cell open gives the edit up: once the form goes nothing may check the cell
    // (its lines are gone before the grid's editor loses the focus).
    if (m_grid) m_grid->cancelEdit();
    if (m_cellEditor) {
        m_cellEditor->setWhen({});
        m_cellEditor->setValid({});
    }
}

void SaleBillForm::setRequest(const QVariantMap &p)
{
    const auto text = [&](const char *key, const QString &def) {
        const auto it = p.constFind(QString::fromLatin1(key));
        return it == p.constEnd() ? def : toText(*it);
    };
    m_ftype = text("ftype", m_ftype);
    // load() sets the code from the form type; a request may name it before then.
    if (const std::optional<TxCode> code = txCodeFrom(text("tc", {}))) m_tc = *code;
    m_typeOfSale = text("typeofsale", m_typeOfSale);
    m_fromLedger = p.value("fromledger", m_fromLedger).toBool();
    m_chkrec = p.value("chkrec", m_chkrec).toBool();
    m_billNoWanted = text("billno", m_billNoWanted);
    m_lastSavedBillNo = text("lastsavedbillno", m_lastSavedBillNo);
    m_lastSeries = text("LASTSERIES", m_lastSeries);
}

void SaleBillForm::load()
{
    const SaleMode mode = saleModeOf(m_ftype);
    // The code and the kind of form go together; a request that names one decides the other.
    m_tc = saleTc(mode);
    m_typeOfSale = m_typeOfSale.trimmed().toUpper();
    setWindowTitle(mode == SaleMode::Sale ? "Sale Entry ...." : "Sale Return Entry ....");
    m_saleAccountCaption->setText(mode == SaleMode::Sale ? "Sale A/c" : "Sale Return  A/c");

    m_runningBillHint->setVisible(m_tc == TxCode::Sale && m_typeOfSale == "CASH");
    m_cancelled = false;
    m_cancelInfo->hide();
    if (!m_lastSavedBillNo.trimmed().isEmpty()) m_lastBill->setText("Last BillNo " + m_lastSavedBillNo);
    m_grid->setTag((m_flavour.creditTwin ? QStringLiteral("dravBillsNew_") : QStringLiteral("DRAVBILLS_")) +
                   txCodeText(m_tc));

    // The form opens on its own kind of bill: Next and Back from an empty form find the bills of that kind.
    m_creditBill = m_typeOfSale == "CREDIT";
    m_dravTrans = 0;
    if (m_tc == TxCode::Sale && m_typeOfSale == "CREDIT") m_dravTrans = 1;
    if (m_tc == TxCode::SaleReturn) m_dravTrans = 5;

    const QString prefix = m_tc == TxCode::Sale ? QStringLiteral("syisd") : QStringLiteral("sysrd");
    fillFromSetting(m_saleAccount, prefix + "sac");
    fillFromSetting(m_taxCategory,
                    m_tc == TxCode::Sale ? QStringLiteral("syisstaxcat") : QStringLiteral("sysrstaxcat"));
    if (!m_taxCategory->text().trimmed().isEmpty())
        m_taxPercent->setText(lookupValue(QStringLiteral("code"), m_taxCategory->text(),
                                          QStringLiteral("stax"), QStringLiteral("tax")));
    m_monthYearExpiry = monthYearExpiry();

    m_linkedHospital = hospitalLinkOn();
    m_admittedPatients = inPatientBillingOn();
    arrangePatientFields(m_linkedHospital, m_admittedPatients);
    // The credit twin keeps the address in its pop-up (Ctrl+F7) and shows the patient's age, sex and
    // previous balance; the other form shows the address in its header.
    m_addressCaption->setVisible(!m_flavour.creditTwin);
    // Each caption goes with its box: on the cash form a lone "Age" at the end of the row read as a box run
    // off the window's edge.
    for (QWidget *w :
         {static_cast<QWidget *>(m_age), static_cast<QWidget *>(m_sex), static_cast<QWidget *>(m_ageCaption)})
        w->setVisible(m_flavour.creditTwin);
    m_searchPatient->setVisible(isPatientFieldShown(QStringLiteral("txtDravPatientID")));
    // One message when the hospital is out of reach; the form works on without it.
    if (m_linkedHospital && !tryHospDb())
        msgBox(QStringLiteral("Unable to connect to ZU Database"), MsgButtons::Ok, MsgIcon::Exclamation);

    applyColours();

    // The grid's columns and the bill heads.
    // Once an item is taken, its last sale shows over the bill until the next key.
    m_engine = std::make_unique<BillGridEngine>(
        m_grid->gridModel(), buildSaleColumns(mode, m_flavour.screen),
        withLastSaleShown(saleBillCellHooks(m_flavour.hooks), [this](int row) { showLastSale(row); }));
    m_engine->setItemListsShowBalance(!m_flavour.creditTwin);
    const SaleBillSwitches sw = readSaleBillSwitches(mode, m_flavour.creditTwin);
    m_engine->setRoundItemsTotal(sw.roundItemsTotal);
    BillTotals::Flags flags;
    flags.roundNet =
        settingOn(m_tc == TxCode::Sale ? QStringLiteral("syisrnamt") : QStringLiteral("sysrrnamt"));
    flags.itemTax = !settingOn(QStringLiteral("synotaxsal"));
    flags.roundTax = sw.roundTax;
    flags.staxFormula = !staxFormula(m_tc).isEmpty();
    m_engine->totals().setFlags(flags);
    m_engine->totals().setHeads(loadBillHeads(m_tc));
    m_engine->header().tc = m_tc;
    m_engine->resetGrid();
    m_grid->setFixedRows(1);
    for (const BillGridColumn &col : m_engine->columns().items())
        m_grid->setColWidth(col.colIndex, col.width * 100);
    loadGridLayout(this);
    // The columns sized for the screen are never narrower than their headings.
    m_grid->widenToHeadings();
    setUpCellEditor();
    buildHeads();
    if (askPaymentMode()) selectPaymentMode(m_creditBill, false);
    // The road through the head ends where this kind of bill keys its lines.
    orderHeadFocus();

    if (m_fromLedger) m_runningBillHint->hide();
    m_list->setEnabled(!m_fromLedger);
    setEntryControlsEnabled(false);
    m_entryMode = false;
    m_entryButtons->hide();
    m_browseButtons->show();
    showTotals();

    if (!m_billNoWanted.trimmed().isEmpty()) {
        m_billNo->setText(m_billNoWanted);
        loadPrevData();
    }
    focusFirstCommand();
}

void SaleBillForm::showTotals()
{
    // The net with its paise, as the lines show their amounts ("52.50", not "52.5").
    showBillTotals({m_grossTotal, m_subTotal, m_discount, m_taxIncluded, m_totalQty, m_itemCount,
                    m_afterDiscount, m_taxAmount, m_netAmount},
                   *m_engine, m_headBoxes, NetText::WithPaise);
}

void SaleBillForm::loadPrevData()
{
    const QString no = m_billNo->text();
    const SavedSaleBill b = readSaleBill(no, m_tc);
    m_loadedStamp = readBillStamp(mainConn(), no, m_tc);
    m_loadedNo = no.trimmed();
    m_cancelled = false;
    m_hospTrid.clear();
    m_hospCrNo.clear();
    if (b.found) {
        if (b.cancelled) {
            m_cancelled = true;
            m_balance->hide();
            m_cancelInfo->setText("This Bill is Cancelled");
            m_cancelInfo->show();
        } else {
            m_cancelInfo->hide();
        }
        m_transactionCaption->setText(
            drav::transactionCaption(m_tc, b.trid, b.creditNoteNo, m_transactionCaption->text()));
        m_partyName->setText(b.partyName);
        m_partyCode->setText(b.partyCode);
        m_date->setValue(b.date);
        m_patName->setText(b.patientName);
        if (m_admittedPatients)
            m_regNo->setText(b.patNo);
        else
            m_patientCode->setText(b.patientCode);
        m_regNo->setEnabled(false);
        m_guardian->setText(b.guardianName);
        if (m_flavour.creditTwin)
            showSavedCounterPatient(b.counterPatientCode, b.patientName);
        else
            m_counterPatient->setText(b.counterPatientCode);
        m_consultant->setText(b.consultantCode);
        m_consultantName->setText(b.consultantName);
        m_panel->setText(b.panelCode);
        m_patientType->setCurrentText(b.patientType);
        m_saleAccount->setText(b.saleAccount);
        m_againstBill->setText(b.againstBillNo);
        m_roomNo->setText(b.roomNo);
        m_mrdNo->setText(b.mrdNo);
        m_hospTrid = b.trid;
        m_hospCrNo = b.creditNoteNo;
        if (m_partPayment) {
            m_partPayment->setValue(b.partPaymentAmount);
            if (b.partPaymentMode == 0) m_partCash->setChecked(true);
            if (b.partPaymentMode == 1) m_partCard->setChecked(true);
            if (b.partPaymentMode == 2) m_partBank->setChecked(true);
        }
        m_taxCategory->setText(b.taxCategory);
        m_taxPercent->setText(b.taxPercent);
        // The bill shown sets the kind Next and Back step through.
        const QString type = b.billType.trimmed().toUpper();
        // A bill saved with no kind (while the payment mode was not asked) is of the window's own kind, not
        // of the bill shown before it: an edit saves the kind the screen shows.
        m_creditBill = type == QLatin1String("C") || type == QLatin1String("R") ? type == QLatin1String("R")
                                                                                : m_typeOfSale == "CREDIT";
        // A saved bill keeps its own party: only the caption and the colour follow its kind.
        if (askPaymentMode()) selectPaymentMode(m_creditBill, false);
        m_engine->header() = {m_tc, no, b.date.date(), b.partyCode, b.panelCode};
        m_engine->totals().setTaxPercent(toNumber(b.taxPercent));
    }
    if (b.found) {
        // The hospital patient behind the bill: the registration's patient, or the patient's own code.
        m_hospPatient = {};
        if (m_admittedPatients && m_linkedHospital && !b.patNo.trimmed().isEmpty() && tryHospDb())
            m_hospPatient.pcode = readRegistration(b.patNo, hospConn()).pcode;
        else if (!m_admittedPatients)
            m_hospPatient.pcode = b.patientCode;
        showPatientBalance(m_hospPatient.pcode);
    }
    m_engine->loadLines(no, m_tc, m_monthYearExpiry);
    m_grid->setFixedRows(1);
    applySavedHeads(m_engine->totals(), no, m_tc);
    m_engine->recalcTotals();
    showTotals();
    // A bill changed after it was first saved says so.
    m_history->setVisible(b.found && hasBillHistory(mainConn(), no, m_tc));
    // The lock is worked out afresh for every bill shown.
    m_locked = b.found && lockHoldsShownBill();
    if (m_locked) setEntryControlsEnabled(false);
}

bool SaleBillForm::lockHoldsShownBill()
{
    m_locked = !m_billNo->text().trimmed().isEmpty() && savedBillLockHolds(m_date->value(), mainConn());
    return m_locked;
}

void installSaleBillOpeners(Shell &window, const SaleBillSaver &save)
{
    for (const bool twin : {false, true}) {
        installBillFormOpener(twin ? kSaleBillNewForm : kSaleBillForm,
                              [&window, twin, save](const BillFormRequest &r) {
                                  auto *form = new SaleBillForm({.creditTwin = twin, .save = save});
                                  form->setRequest(r.properties);
                                  window.showChild(form);
                                  guarded([form] { form->load(); });
                                  // The form puts the keyboard on its first command; a failed load may not.
                                  if (!form->isAncestorOf(QApplication::focusWidget()))
                                      focusFirstControl(form);
                              });
    }
}

void registerSaleCommands(Shell &window)
{
    window.setCommand(QStringLiteral("mnusale"),
                      [] { guarded([] { showNotices(openSaleBillForm({}, false, {}, {}, "CASH")); }); });
    window.setCommand(QStringLiteral("mnucrdsal"),
                      [] { guarded([] { showNotices(openSaleBillForm({}, false, {}, {}, "CREDIT")); }); });
}

} // namespace drav