// The indoor-patient form's header fields: payment choice, the registration, panel, consultant, client,
// against-issue, tax category, sale account, patient code and room checks.
#include "billing/forms/IpdBillForm.h"

#include "billing/forms/BillFormDoors.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/forms/SaleBillReturnList.h"
#include "billing/ipd/IpdHeadLookups.h"
#include "billing/salebill/SaleBillLoad.h"
#include "billing/salebill/SaleBillModel.h"
#include "billing/salebill/SaleHeadChecks.h"
#include "billing/savedbills/ReturnOpeners.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/links/HospConn.h"
#include "core/model/GridModel.h"
#include "core/picklist/LookupCore.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "ui/Guarded.h"
#include "ui/HospConnect.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/picklist/Lookup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace drav {

LookupResult IpdBillForm::pickInto(QLineEdit *box, LookupRequest request)
{
    request.callForm = this;
    const LookupResult chosen = showLookup(request);
    box->setText(chosen.code.trimmed());
    return chosen;
}

void IpdBillForm::setPayChoice(bool credit)
{
    (credit ? m_credit : m_cash)->setChecked(true);
    m_payModeLabel->setText(credit ? QStringLiteral("Credit Bill") : QStringLiteral("Cash Bill"));
    m_payModeLabel->setStyleSheet(credit ? QStringLiteral("background: yellow")
                                         : QStringLiteral("background: lime"));
}

void IpdBillForm::setEntryControlsEnabled(bool on)
{
    const bool open = on && !m_locked;
    for (QWidget *w : {static_cast<QWidget *>(m_ledgerCode), static_cast<QWidget *>(m_saleAccount),
                       static_cast<QWidget *>(m_regNo), static_cast<QWidget *>(m_patientCode),
                       static_cast<QWidget *>(m_patName), static_cast<QWidget *>(m_consultant),
                       static_cast<QWidget *>(m_roomNo), static_cast<QWidget *>(m_panel),
                       static_cast<QWidget *>(m_saleBill), static_cast<QWidget *>(m_taxCategory),
                       static_cast<QWidget *>(m_taxPercent), static_cast<QWidget *>(m_taxAmount),
                       static_cast<QWidget *>(m_taxForm), static_cast<QWidget *>(m_addLine)})
        w->setEnabled(open);
    m_billNo->setEnabled(false);
    m_saveAndPrint->setEnabled(!m_locked);
    for (const BillHeadBoxes &b : std::as_const(m_headBoxes)) {
        if (b.value) b.value->setEnabled(open);
        if (b.percent) b.percent->setEnabled(open);
    }
    if (m_cellEditor) m_cellEditor->setLocked(!open);
}

// A registration number names an admission of the hospital product: typed exactly it is taken, otherwise
// the admitted patients are listed. The admission fills the patient, panel, consultant and room.
bool IpdBillForm::checkRegNo()
{
    if (!m_entryMode) return true;
    m_patName->setEnabled(true);
    if (!ipdLinkOn() || !connectHospDb()) return true;
    Connection &hosp = hospConn();
    if (!isOpenAdmission(m_regNo->text(), hosp)) {
        const LookupResult chosen = pickInto(m_regNo, admissionLookup(m_regNo->text(), hosp));
        if (chosen.code.trimmed().isEmpty()) return !chosen.escaped;
    }
    // The hospital's database may match a number typed in small letters: the bill and the hospital's line
    // take the number as the hospital holds it.
    if (const auto held = findStoredCode(admissionLookup(m_regNo->text(), hosp), hosp))
        m_regNo->setText(held->trimmed());
    const AdmittedPatient p = readAdmittedPatient(m_regNo->text(), hosp);
    const QString defaultPanel = settingText(QStringLiteral("syisdfappan")).trimmed();
    if (!defaultPanel.isEmpty()) m_panel->setText(defaultPanel);
    if (p.found) {
        if (!p.lockedBy.isEmpty()) {
            msgBox(QStringLiteral("Sorry this bill is currently edited by user ") + p.lockedBy);
            m_regNo->clear();
            return false;
        }
        m_hospPatientCode = p.patientCode;
        if (defaultPanel.isEmpty()) m_panel->setText(p.panel);
        m_panelName->setText(p.panelName);
        m_patName->setText(p.name);
        m_consultant->setText(p.consultant);
        m_consultantName->setText(p.consultantName);
        m_hospConsultant = p.consultant;
        m_address1 = p.address1;
        m_address2 = p.address2;
        m_roomNo->setText(p.roomNo);
        m_patName->setEnabled(false);
    }
    return true;
}

bool IpdBillForm::checkPanel()
{
    if (!m_entryMode) return true;
    if (m_panel->text().trimmed().isEmpty()) {
        m_panelName->clear();
        return true;
    }
    const LookupResult chosen = pickInto(m_panel, panelLookup(m_panel->text()));
    if (chosen.code.trimmed().isEmpty()) {
        m_panelName->clear();
        return !chosen.escaped;
    }
    m_panelName->setText(getCodeField(chosen.code, QStringLiteral("Panel"), QStringLiteral("Name")));
    return true;
}

// The consultant is one of the pharmacy's Consultant Master, typed or chosen. The admission's own consultant
// is kept as the hospital gave it even when the master lacks it, and the clerk is told so; another code the
// master lacks is refused in words, never emptied behind the clerk's back.
bool IpdBillForm::checkConsultant()
{
    const QString typed = m_consultant->text().trimmed();
    if (!m_entryMode || typed.isEmpty()) return true;
    LookupRequest request = consultantLookup(typed);
    request.ownNotFoundWords = true;
    const QString notInMaster =
        QStringLiteral("The consultant code ") + typed + QStringLiteral(" is not in the Consultant Master");
    if (!findStoredCode(request, mainConn()) && typed.compare(m_hospConsultant, Qt::CaseInsensitive) == 0) {
        msgBox(notInMaster + QStringLiteral(": the hospital's consultant is kept."));
        return true;
    }
    const LookupResult chosen = pickInto(m_consultant, request);
    if (chosen.escaped) {
        // Left with Esc: the code typed stays for the clerk to mend, and refused it cannot be saved empty.
        m_consultant->setText(typed);
        return false;
    }
    if (chosen.code.trimmed().isEmpty()) {
        m_consultant->setText(typed);
        msgBox(notInMaster + QLatin1Char('.'), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    m_consultantName->setText(getCodeField(chosen.code, QStringLiteral("consMast"), QStringLiteral("Name")));
    return true;
}

// The ledger account of the bill: typed in capitals, found by code or chosen from the list.
bool IpdBillForm::checkClient()
{
    if (!m_entryMode) return true;
    m_ledgerCode->setText(m_ledgerCode->text().toUpper());
    LookupRequest r = billClientLookup(m_ledgerCode->text());
    r.callForm = this;
    r.retControl = m_ledgerCode;
    const LookupResult chosen = showLookup(r);
    if (chosen.code.trimmed().isEmpty()) {
        m_ledgerName->clear();
        return false;
    }
    m_ledgerCode->setText(chosen.code.trimmed());
    m_ledgerName->setText(chosen.description.trimmed());
    return true;
}

// A return names the issue it goes against: an issue to an admitted patient, typed or chosen.
bool IpdBillForm::checkSaleBill()
{
    m_saleBill->setText(m_saleBill->text().toUpper());
    if (!m_entryMode || m_kind != IpdKind::Return || m_saleBill->text().trimmed().isEmpty()) return true;
    return !pickInto(m_saleBill, ipdIssueLookup(m_saleBill->text())).escaped;
}

bool IpdBillForm::checkTaxCategory()
{
    if (!m_entryMode) return true;
    double percent = 0;
    if (!m_taxCategory->text().trimmed().isEmpty()) {
        const LookupResult chosen = pickInto(m_taxCategory, ipdTaxCategoryLookup(m_taxCategory->text()));
        if (!chosen.code.trimmed().isEmpty()) percent = toNumber(chosen.values.value(QStringLiteral("tax")));
        if (chosen.escaped) return false;
    }
    m_taxPercent->setValue(percent);
    m_engine->totals().setTaxPercent(percent);
    m_engine->recalcTotals();
    showTotals();
    return true;
}

// The sale account: typed in capitals, found by code among the sale (or return) ledgers, or chosen.
bool IpdBillForm::checkSaleAccount()
{
    if (!m_entryMode) return true;
    m_saleAccount->setText(m_saleAccount->text().toUpper());
    LookupRequest r = saleAccountLookup(ipdTxCode(m_kind), m_saleAccount->text().trimmed());
    r.retControl = m_saleAccount;
    return !pickInto(m_saleAccount, std::move(r)).escaped;
}

// The patient's code in the hospital product; the name and address come with it.
bool IpdBillForm::checkPatientCode()
{
    if (!m_entryMode || !m_patientCode->isEnabled() || m_patientCode->text().trimmed().isEmpty()) return true;
    if (!ipdLinkOn() || !connectHospDb()) return true;
    const LookupResult chosen =
        pickInto(m_patientCode, hospitalPatientLookup(m_patientCode->text(), hospConn()));
    if (chosen.code.trimmed().isEmpty()) return !chosen.escaped;
    // The wanted columns come back each after a backtick.
    const QStringList parts = chosen.description.split(u'`');
    m_patName->setText(parts.value(1).trimmed());
    m_address1 = parts.value(2).trimmed();
    m_address2 = parts.value(3).trimmed();
    return true;
}

// After the room a return goes to its Add (the issued medicines), an issue to its lines.
void IpdBillForm::roomLeft()
{
    if (!m_entryMode) return;
    if (m_kind == IpdKind::Return)
        setFocusIfEnabled(m_addLine);
    else
        setFocusIfEnabled(m_grid);
}

// A click or Shift+Tab goes where the clerk sent the keyboard.
void IpdBillForm::patientBoxLeft(QLineEdit *box)
{
    if (m_patientBoxLeftBy != Qt::TabFocusReason) return;
    if (box == m_regNo || box == m_saleBill)
        roomLeft();
    else if (m_entryMode)
        setFocusIfEnabled(m_grid);
}

} // namespace drav
