// The sale bill form's header commands: the ledger of the client, the patient's bills and history, the
// counter-patient search, printing the shown bill, the mandatory fields, and the focus marks of its buttons.
#include "billing/forms/SaleBillForm.h"

#include "billing/counter/CounterPatients.h"
#include "billing/forms/CellCheckRun.h"
#include "billing/salebill/ItemChecks.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/picklist/LookupCore.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "core/wiring/Doors.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/formstate/NamedFormWindow.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace drav {

// The windows of other areas this file opens by name.
[[maybe_unused]] const bool kSaleBillFormHeaderDoors =
    declareNamedFormDoor("frmpreviousbillhistory") && declareNamedFormDoor("frmbillsdetails") &&
    declareNamedFormDoor("frmSearchPatient") && declareNamedFormDoor("frmCreateNewRecpt") &&
    declareNamedFormDoor("frmmanadatoryfeild") && declareNamedFormDoor("frmPending") &&
    declareNamedFormDoor("frmCreditCardDet");

namespace {

// A window of another part of the program, asked for by name: the opener the program installed for it, or
// a stand-in the prompt service's form door answers (its inputs set as properties, what it sets read back).
QVariantMap showStandIn(const QString &formName, const QVariantMap &inputs)
{
    return openNamedForm(formName, inputs);
}

// A stored counter patient as the patient search hands one back.
QVariantMap searchAnswer(const CounterPatient &p)
{
    return {{"selpcode", p.code}, {"selpName", p.name}, {"selPAddr", p.address},
            {"selPSex", p.sex},   {"selPAge", p.age},   {"PatPrevBal", previousBalance(p.code)}};
}

QString amountText(double v)
{
    return fmtAmount(v, {.kind = AmtStandard, .showZero = true, .decimals = 2});
}

} // namespace

void SaleBillForm::printShownBill(bool preview)
{
    const QString no = m_billNo->text();
    if (no.trimmed().isEmpty()) return;
    if (!billPrinterInstalled()) {
        msgBox(QStringLiteral("Bill printing is not set up on this computer"), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return;
    }
    printBill(
        {.billNo = no, .pageSetting = QStringLiteral("01"), .preview = preview, .tc = txCodeText(m_tc)});
}

void SaleBillForm::openClientLedger()
{
    // Ledger codes are kept in capitals, as the field shows them once checked.
    openLedgerView({.accountCode = m_partyCode->text().trimmed().toUpper()});
}

void SaleBillForm::showBillHistory()
{
    showStandIn(QStringLiteral("frmpreviousbillhistory"),
                {{"billno", m_billNo->text()}, {"tc", txCodeText(m_tc)}});
}

void SaleBillForm::showPatientBills()
{
    // An admitted patient is known by the registration's patient code.
    QVariantMap in{{"pcode", m_admittedPatients ? m_hospPatient.pcode : m_patientCode->text()}};
    if (m_ftype.trimmed().toUpper() == QLatin1String("SALERETU"))
        in.insert("backcolor", QColor(255, 192, 192));
    else if (m_ftype.trimmed().toUpper() == QLatin1String("SALE"))
        in.insert("backcolor",
                  m_typeOfSale == QLatin1String("CREDIT") ? QColor(186, 205, 187) : QColor(224, 224, 224));
    showStandIn(QStringLiteral("frmbillsdetails"), in);
}

void SaleBillForm::searchCounterPatient()
{
    const QVariantMap chosen = showStandIn(QStringLiteral("frmSearchPatient"), {});
    if (toText(chosen.value("selpcode")).trimmed().isEmpty()) {
        if (m_flavour.creditTwin) hidePreviousBalance();
        return;
    }
    takeCounterPatient(chosen);
}

bool SaleBillForm::checkCounterPatient()
{
    const QString typed = m_counterPatient->text();
    // A blank box makes a new patient at the save: no search opens for it, and the twin shows no balance
    // of a patient no longer named.
    if (typed.trimmed().isEmpty()) {
        if (m_flavour.creditTwin) hidePreviousBalance();
        return true;
    }
    if (const std::optional<CounterPatient> p = findCounterPatient(typed)) {
        takeCounterPatient(searchAnswer(*p));
        return true;
    }
    if (PickListsClosed::active()) {
        // A save key opens no search. A plain sale keeps the code as the new patient's, as a search closed
        // without a choice keeps it; the twin names only patients it has, so the code is refused.
        if (!m_flavour.creditTwin) return true;
        msgBox(QStringLiteral("Value not found"));
        return false;
    }
    const QVariantMap chosen = showStandIn(QStringLiteral("frmSearchPatient"), {});
    if (!toText(chosen.value("selpcode")).trimmed().isEmpty()) {
        takeCounterPatient(chosen);
    } else if (m_flavour.creditTwin) {
        // The twin's box holds a stored patient or nothing; a plain sale's keeps what was typed.
        m_counterPatient->clear();
        hidePreviousBalance();
    }
    return true;
}

void SaleBillForm::takeCounterPatient(const QVariantMap &chosen)
{
    m_counterPatient->setText(toText(chosen.value("selpcode")));
    m_patName->setText(toText(chosen.value("selpName")));
    if (!m_flavour.creditTwin) {
        // An address typed for a patient stored without one is kept.
        if (const QString address = toText(chosen.value("selPAddr")); !address.trimmed().isEmpty())
            m_address1->setText(address);
        return;
    }
    if (const double age = toNumber(chosen.value("selPAge")); age > 0) m_age->setText(plainNumber(age));
    m_sex->setCurrentText(shownSex(toText(chosen.value("selPSex"))));
    m_prevBalCaption->show();
    m_prevBal->show();
    m_prevBal->setText(amountText(toNumber(chosen.value("PatPrevBal"))));
}

void SaleBillForm::showSavedCounterPatient(const QString &code, const QString &patientName)
{
    hidePreviousBalance();
    m_counterPatient->setText(code);
    if (code.trimmed().isEmpty()) return;
    // A patient no longer stored opens no search over a bill being shown: the bill keeps its code.
    const std::optional<CounterPatient> p = findCounterPatient(code);
    if (!p) return;
    takeCounterPatient(searchAnswer(*p));
    // The code as the bill stored it, the name as the bill was saved with.
    m_counterPatient->setText(code);
    m_patName->setText(patientName);
}

void SaleBillForm::hidePreviousBalance()
{
    m_prevBalCaption->hide();
    m_prevBal->hide();
    m_prevBal->clear();
}

void SaleBillForm::receivePreviousBalance()
{
    // A receipt against the counter patient's pending bills; the balance shown is what the receipt left.
    const QVariantMap out =
        showStandIn(QStringLiteral("frmCreateNewRecpt"), {{"patcode", m_counterPatient->text().trimmed()},
                                                          {"TempTotBal", toNumber(m_prevBal->text())}});
    m_prevBal->setText(amountText(toNumber(out.value(QStringLiteral("TempTotBal")))));
}

void SaleBillForm::showMandatoryFields()
{
    showStandIn(QStringLiteral("frmmanadatoryfeild"),
                {{"tc", txCodeText(m_tc)}, {"typeofsale", m_typeOfSale}, {"frmbackcolor", m_backColour}});
}

void SaleBillForm::takeIndent()
{
    // The patient's pending indent lines, each entered with its quantity and checked as a typed item.
    const QVariantMap answer = showStandIn(QStringLiteral("frmPending"), {{"patno", m_regNo->text()}});
    const QVariantList lines = answer.value(QStringLiteral("pendingcoll")).toList();
    for (const QVariant &v : lines) {
        const QVariantMap line = v.toMap();
        const int row = m_engine->rowCount(); // the empty last line
        m_engine->setText(row, QStringLiteral("qty"),
                          plainNumber(toNumber(line.value(QStringLiteral("qty")))));
        // The quantity still pending on the indent stands out until the user changes it.
        if (const int qtyCol = m_engine->columnOf(QStringLiteral("qty")); qtyCol >= 0)
            m_grid->setCellBackColor(row, qtyCol, QColor(255, 255, 0));
        m_engine->setText(row, QStringLiteral("indent"), toText(line.value(QStringLiteral("indentno"))));
        syncLineHeader(row);
        if (!takeIndentItem(*m_engine, row, toText(line.value(QStringLiteral("icode"))))) continue;
        m_engine->recalcRow(row);
        m_engine->insertRowAfter(row);
    }
    showTotals();
    setFocusIfEnabled(m_grid);
}

void SaleBillForm::creditCardMode()
{
    if (!m_creditCardBox->isChecked()) return;
    SqlResult q = mainConn().run(QStringLiteral("SELECT ledCreditCard FROM dravsetvars"));
    if (!q.next()) return;
    const QString ledger = toText(q.value(0)).trimmed();
    m_partyCode->setText(ledger);
    m_partyName->setText(getCodeField(ledger, QStringLiteral("CLIENT"), QStringLiteral("Name")));
}

void SaleBillForm::payByCreditCard()
{
    m_creditCardBox->setChecked(true);
    if (!m_flavour.creditTwin && settingOn(QStringLiteral("syascddet"))) {
        const QVariantMap in{{"cardno", m_card.number}, {"carddate", m_card.date}, {"bankname", m_card.bank}};
        const QVariantMap out = showStandIn(QStringLiteral("frmCreditCardDet"), in);
        // A cancelled dialog hands back what it was given.
        m_card = {toText(out.value("cardno")), toText(out.value("bankname")), out.value("carddate").toDate()};
    }
    creditCardMode();
}

void SaleBillForm::runHeadHook(const QString &name, const QString &headCode)
{
    const QString key = name.trimmed().toLower();
    if (key.isEmpty()) return;
    // The form's procedures a head may name. The sales-tax frame's stand beside the totals and are always
    // shown, and this form has no sales-tax form heads, so they have nothing to do here.
    static const QSet<QString> known{QStringLiteral("chkdescwhen"),      QStringLiteral("callfuncwhen"),
                                     QStringLiteral("callfuncvalid"),    QStringLiteral("closetaxform"),
                                     QStringLiteral("sssssssformvalid"), QStringLiteral("comboentry")};
    if (known.contains(key) || m_unknownHeadHooks.contains(key)) return;
    m_unknownHeadHooks.insert(key);
    msgBox(
        QStringLiteral("\"%1\" named for the bill head %2 is not a procedure of this program; it is not run.")
            .arg(name.trimmed(), headCode),
        MsgButtons::Ok, MsgIcon::Exclamation);
}

bool SaleBillForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_billNo && billNoBoxEvent(event)) return true;
    if (m_cellEditor && watched == m_cellEditor->textEditor() && type == QEvent::KeyPress &&
        m_cellEditor->columns()
                .value(m_grid->col())
                .key.compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0) {
        // The description editor: F4 lists the stored descriptions; Ctrl with a key types its macro.
        const auto *k = static_cast<QKeyEvent *>(event);
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        bool done = false;
        if (k->key() == Qt::Key_F4) {
            guarded([this] { pickDescription(); });
            done = true;
        }
        if (mods == Qt::ControlModifier)
            guarded([&] { done = typeDescriptionMacro(m_cellEditor->textEditor(), *k) || done; });
        if (done) return true;
    }
    if (type == QEvent::FocusIn && watched->objectName().startsWith(QLatin1String("Txbhead1_"))) {
        const QString code = watched->objectName().mid(9);
        if (const TotalsHead *head = m_engine->totals().head(code))
            guarded([this, hook = head->whenHook, code] { runHeadHook(hook, code); });
    }
    if (watched == m_partyCode && type == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        // The field's own F2 runs alone: the bill being entered is not replaced by a new one.
        guarded([this] { openClientLedger(); });
        return true;
    }
    if (watched == m_history && type == QEvent::MouseButtonRelease) {
        guarded([this] { showBillHistory(); });
        return true;
    }
    if (watched == m_prevBal && type == QEvent::MouseButtonRelease && m_flavour.creditTwin) {
        guarded([this] { receivePreviousBalance(); });
        return true;
    }
    if (watched == m_balance && type == QEvent::MouseButtonDblClick) {
        guarded([this] { showPatientBills(); });
        return true;
    }
    if (watched == m_helpLabel && type == QEvent::MouseButtonRelease) {
        toggleShortcutHelp();
        return true;
    }
    if (watched == m_date && type == QEvent::FocusOut && m_date->isEnabled()) checkBillDateRange(m_date);
    return QWidget::eventFilter(watched, event);
}

} // namespace drav
