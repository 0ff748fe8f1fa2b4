// The sale bill form's patient, consultant, panel, room and tax-category boxes, the patient's balance, and
// the grid's pickers of another batch and of a cancelled bill's lines.
#include "billing/forms/SaleBillForm.h"

#include "billing/forms/BatchPicker.h"
#include "billing/hospital/HospitalLink.h"
#include "billing/hospital/HospitalPatient.h"
#include "billing/hospital/PatientInfo.h"
#include "billing/salebill/SaleHeadChecks.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/links/HospConn.h"
#include "core/numbering/TxCode.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "ui/Guarded.h"
#include "ui/HospConnect.h"
#include "ui/controls/FieldCheck.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace drav {

namespace {

// Text made only of spaces counts as blank, so every check below treats "   " like an untouched
// box.
bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

bool showBalances()
{
    return patientBalanceShown();
}

// The pick list of a master's codes: a typed code found is taken as stored, anything else opens the list.
LookupRequest codeList(QObject *form, const QString &typed, const char *keyColumn, const char *table,
                       const char *listQuery, const char *sortColumn, const char *orders,
                       const char *caption = "Search form")
{
    LookupRequest r;
    r.value = typed;
    r.keyColumn = QString::fromLatin1(keyColumn);
    r.table = QString::fromLatin1(table);
    r.listQuery = QString::fromLatin1(listQuery);
    r.sortColumn = QString::fromLatin1(sortColumn);
    r.orders = QString::fromLatin1(orders);
    r.caption = QString::fromLatin1(caption);
    r.callForm = form;
    return r;
}

} // namespace

// Ties each head box to the check that completes it. A check returns true to accept the box and
// false to refuse it, and by then it may already have rewritten the box and its neighbours with
// what it found.
void SaleBillForm::installHospitalFieldChecks()
{
    FieldCheck::install(m_regNo, [this] { return checkRegNo(); });
    connect(FieldCheck::of(m_regNo), &FieldCheck::left, this, [this] {
        // A registration taken fills the patient's boxes: a sale return goes on to the list of the medicines
        // issued, a sale to its lines. Left blank, the road through the head goes on.
        if (m_regNoBusy || blank(m_regNo->text())) return;
        setFocusIfEnabled(m_tc == TxCode::SaleReturn ? static_cast<QWidget *>(m_addLine) : m_grid);
    });
    FieldCheck::install(m_patientCode, [this] { return checkPatientId(); });
    FieldCheck::install(m_counterPatient, [this] { return checkCounterPatient(); });
    // The consultant, panel and room boxes go on along the head's road (orderHeadFocus).
    FieldCheck::install(m_consultant, [this] { return checkConsultant(); });
    FieldCheck::install(m_panel, [this] { return checkPanel(); });
    FieldCheck::install(m_taxCategory, [this] { return checkTaxCategory(); });
    // A percentage typed by hand goes straight to the totals and holds until checkTaxCategory
    // writes the category's own over it. The recalculation has to come before showTotals, which
    // would otherwise show figures made with the former percentage.
    FieldCheck::install(m_taxPercent, [this] {
        m_engine->totals().setTaxPercent(toNumber(m_taxPercent->text()));
        m_engine->recalcTotals();
        showTotals();
        return true;
    });
}

// Forgets the hospital's details of the patient and hides the address label. The registration,
// name and guardian boxes are left as they are, and so is the name box's enabled state, which
// checkRegNo sets.
void SaleBillForm::clearHospPatient()
{
    m_hospPatient = {};
    m_hospTrid.clear();
    m_hospCrNo.clear();
    m_regNoBusy = false;
    m_panelName->clear();
    m_hospAddress->clear();
    m_hospAddress->hide();
    m_hospAddressCaption->hide();
}

// Completes a registration number from the hospital's database and copies its patient into the
// head. A disabled box, no linked hospital, a blank number or no connection accepts the box
// without a lookup. False comes back when another user holds the registration or when the list was
// escaped.
bool SaleBillForm::checkRegNo()
{
    if (!m_regNo->isEnabled()) return true;
    // An earlier registration or patient ID may have locked the name. It is opened before the
    // early return below, so that blanking the registration lets a name be typed again.
    m_patName->setEnabled(true);
    if (!m_linkedHospital || blank(m_regNo->text()) || !connectHospDb()) return true;
    // While this is set, the handler of the box's left signal returns at once, so focus lost to
    // the pick list does not send the user on to the lines.
    m_regNoBusy = true;
    Connection &hosp = hospConn();
    const bool showOpd = settingOn(QStringLiteral("sysalbshwop"));
    LookupRequest req = registrationLookup(m_regNo->text(), showOpd, hosp);
    req.callForm = this;
    const LookupResult chosen = showLookup(req);
    m_regNo->setText(chosen.code);
    // A default panel from the settings wins over the registration's and goes in even when no
    // registration is found, but only into a box that is not hidden. The registration's own panel
    // is used only when the default is blank.
    const QString defaultPanel = settingText(QStringLiteral("syisdfzupan"));
    if (!m_panel->isHidden() && !blank(defaultPanel)) m_panel->setText(defaultPanel);
    const HospRegistration reg = readRegistration(m_regNo->text(), hosp);
    if (reg.found) {
        if (!reg.locked.isEmpty()) {
            msgBox(QStringLiteral("Sorry this bill is currently edited by user ") + reg.locked);
            m_regNo->clear();
            return false;
        }
        if (blank(defaultPanel)) m_panel->setText(reg.panel);
        // The label names the registration's own panel, also when the default panel fills the box.
        m_panelName->setText(reg.panelName);
        // Kept apart from the boxes because an admitted patient's code is not typed anywhere:
        // showPatientBills reads it from here.
        m_hospPatient.pcode = reg.pcode;
        m_patName->setText(reg.patientName);
        m_guardian->setText(reg.guardian);
        m_consultant->setText(reg.consultant);
        m_consultantName->setText(reg.consultantName);
        m_hospPatient.addr1 = reg.addr1;
        m_hospPatient.addr2 = reg.addr2;
        m_roomNo->setText(reg.room);
        m_patName->setEnabled(false);
        if (showBalances()) {
            // This balance needs both connections, the program's own database and the hospital's.
            // It is put in the label first, then told in a message.
            const double balance = registrationBalance(reg.pcode, mainConn(), hosp);
            m_balance->setText(balanceCaption(balance));
            m_balance->show();
            msgBox(QStringLiteral("Total Previous Balance   : ") + plainNumber(balance));
        }
    }
    m_regNoBusy = false;
    return !chosen.escaped;
}

// Completes a patient ID for a patient who is not admitted; admitted ones come in through
// checkRegNo. No list opens here and the box is never refused: every path returns true.
bool SaleBillForm::checkPatientId()
{
    if (!m_patientCode->isEnabled() || m_admittedPatients || blank(m_patientCode->text())) return true;
    if (!connectHospDb()) return true;
    Connection &hosp = hospConn();
    const ZuPatient p = getPatientInfo(m_patientCode->text(), {}, hosp);
    m_patientCode->setText(p.pcode);
    m_patName->setText(p.patname);
    m_hospPatient.pcode = p.pcode;
    m_hospPatient.addr1 = p.addr1;
    m_hospPatient.addr2 = p.addr2;
    m_hospPatient.addr3 = p.addr3;
    m_hospPatient.religion = p.religion;
    m_hospAddressCaption->show();
    m_hospAddress->show();
    // The three parts are joined by two blanks whether or not they are filled: "12 Park Road",
    // "Block B" and an empty third part give "12 Park Road  Block B  ".
    m_hospAddress->setText(p.addr1 + QStringLiteral("  ") + p.addr2 + QStringLiteral("  ") + p.addr3);
    // The guardian is read separately by the code, and the hospital's connection is passed so that
    // its patient table is the one searched.
    m_guardian->setText(getCodeField(p.pcode, QStringLiteral("patient"), QStringLiteral("gname"), &hosp));
    m_patName->setEnabled(false);
    if (showBalances() && !p.isEmpty()) {
        // The pharmacy's balance comes from the program's own database and is the one the label
        // shows. The hospital's serves only for the comparison, and an empty comparison text means
        // no message.
        const double pharmacy = patientCodeBalance(p.pcode, mainConn());
        const QString compared = balanceComparisonText(pharmacy, hospitalBalance(p.pcode, hosp));
        if (!compared.isEmpty()) msgBox(compared);
        m_balance->setText(balanceCaption(pharmacy));
        m_balance->show();
    }
    return true;
}

// Shows the balance for a code handed in by the caller. The patient ID box decides the kind:
// filled, the balance is by patient code, compared with the hospital's, and skipped for admitted
// patients; blank, it is the registration's balance, shown without a message.
void SaleBillForm::showPatientBalance(const QString &pcode)
{
    if (!m_linkedHospital || blank(pcode) || !showBalances()) return;
    if (!blank(m_patientCode->text())) {
        if (m_admittedPatients || !tryHospDb()) return;
        const double pharmacy = patientCodeBalance(pcode, mainConn());
        if (m_linkedHospital) {
            const QString compared = balanceComparisonText(pharmacy, hospitalBalance(pcode, hospConn()));
            if (!compared.isEmpty()) msgBox(compared);
        }
        m_balance->setText(balanceCaption(pharmacy));
        m_balance->show();
        return;
    }
    // The registrations are the hospital's: without its connection no balance is shown.
    if (!tryHospDb()) return;
    m_balance->setText(balanceCaption(registrationBalance(pcode, mainConn(), hospConn())));
    m_balance->show();
}

// A blank consultant is allowed. Otherwise the name is read again for the code the lookup hands
// back, so code and name agree, and an escaped list refuses the box after both are written.
bool SaleBillForm::checkConsultant()
{
    if (blank(m_consultant->text())) return true;
    const LookupRequest r = codeList(this, m_consultant->text(), "code", "consMast",
                                     "Select code,name,addr1 from consmast", "code", "CODE`NAME");
    const LookupResult chosen = showLookup(r);
    m_consultant->setText(chosen.code);
    m_consultantName->setText(
        blank(chosen.code) ? QString()
                           : getCodeField(chosen.code, QStringLiteral("consMast"), QStringLiteral("Name")));
    return !chosen.escaped;
}

bool SaleBillForm::checkPanel()
{
    if (!m_panel->isEnabled()) return true;
    // No panel is a valid answer, but the name beside the box must go too, or it would name a
    // panel the bill no longer has.
    if (blank(m_panel->text())) {
        m_panelName->clear();
        return true;
    }
    const LookupRequest r =
        codeList(this, m_panel->text(), "Code", "panel", "select * from panel", "code", "code");
    const LookupResult chosen = showLookup(r);
    m_panel->setText(chosen.code);
    m_panelName->setText(blank(chosen.code)
                             ? QString()
                             : getCodeField(chosen.code, QStringLiteral("panel"), QStringLiteral("Name")));
    return !chosen.escaped;
}

bool SaleBillForm::checkTaxCategory()
{
    // Outside entry mode, leaving the box must not recalculate the totals or rebuild the list of
    // forms.
    if (!m_entryMode) return true;
    // No category: no tax percentage and no forms, and no list forced on the user.
    if (blank(m_taxCategory->text())) {
        // The box, the totals and the figures shown are kept in step: zero goes to both the box
        // and the totals, then comes the recalculation, then the display.
        m_taxPercent->setText(QStringLiteral("0"));
        m_againstForm->clear();
        m_engine->totals().setTaxPercent(0);
        m_engine->recalcTotals();
        showTotals();
        return true;
    }
    // The return's stored default is a blank, which the typed code was added to: the code is looked up
    // without the blanks around it, so one typed in full is taken and the list opens only for one not found.
    const LookupRequest r = codeList(this, m_taxCategory->text().trimmed(), "CODE", "STAX",
                                     "select * from stax ", "NAME", "CODE`NAME", "Choose Sale Tax Type ");
    const LookupResult chosen = showLookup(r);
    m_taxCategory->setText(chosen.code);
    // The category's own percentage, whether it was typed in full or chosen from the list.
    const double percent =
        blank(chosen.code)
            ? 0
            : toNumber(lookupValue(QStringLiteral("CODE"), chosen.code, QStringLiteral("STAX"), "tax"));
    m_taxPercent->setText(plainNumber(percent));
    m_engine->totals().setTaxPercent(percent);
    m_engine->recalcTotals();
    showTotals();
    // The forms a sale of this category is made against, listed afresh.
    m_againstForm->clear();
    if (!blank(chosen.code)) {
        SqlResult q = mainConn().run(
            QStringLiteral("select Form1, Form2, Form3, Form4, form5 from STAX where CODE = ?"),
            {chosen.code});
        // Blank form columns are skipped: "C", "", "F", "", "" lists two entries, C and F. The
        // loop's five matches the five columns selected, so the two change together.
        while (q.next())
            for (int i = 0; i < 5; ++i)
                if (const QString form = toText(q.value(i)); !blank(form)) m_againstForm->addItem(form);
    }
    return !chosen.escaped;
}

void SaleBillForm::pickDescription()
{
    pickBillDescription(this, m_cellEditor ? m_cellEditor->textEditor() : nullptr);
}

// Replaces the item and batch of the current grid line with the stock chosen in the picker. Lines
// count from 1, and a line without an item code has nothing to offer batches for. Closing the
// picker without a choice leaves the line untouched.
void SaleBillForm::selectItemBatch()
{
    const int row = m_grid->row();
    if (row < 1 || blank(m_engine->text(row, QStringLiteral("icode")))) return;
    GenericBalancePicker picker(m_engine->text(row, QStringLiteral("icode")).trimmed(), this);
    showModal(&picker);
    if (!picker.chosen()) return;
    const GenericBalance &b = *picker.chosen();
    m_engine->setText(row, QStringLiteral("icode"), b.code);
    m_engine->setText(row, QStringLiteral("desc"), b.iname);
    m_engine->setText(row, QStringLiteral("codefld1"), b.batch);
    m_engine->setText(row, QStringLiteral("expdt"),
                      b.expiry.isValid() ? billExpiryText(b.expiry.date(), m_monthYearExpiry) : QString());
    // The old quantity belonged to the former batch, so quantity and amount go back to zero and
    // the cursor ends in the quantity cell for a new entry.
    m_engine->setText(row, QStringLiteral("qty"), QStringLiteral("0"));
    // The MRP is preferred when it is above zero: MRP 50 and rate 42.5 give 50, while MRP 0 and
    // rate 42.5 give 42.5.
    m_engine->setText(row, QStringLiteral("rate"), plainNumber(b.mrp > 0 ? b.mrp : b.rate));
    m_engine->setText(row, QStringLiteral("amt"), QStringLiteral("0"));
    m_engine->setText(row, QStringLiteral("rpack"), plainNumber(b.ratePerPack));
    m_engine->recalcTotals();
    showTotals();
    // columnOf can be negative when the grid has no such column; the cursor then goes to column 0.
    m_grid->setCurrent(row, std::max(0, m_engine->columnOf(QStringLiteral("qty"))));
}

void SaleBillForm::showCancelledBills()
{
    const CancelledImportOptions options{.monthYearExpiry = m_monthYearExpiry,
                                         .withRatePerPack = saleMrpShown(),
                                         .withPacking = salePackingShown()};
    // The totals are worked out again only when at least one line came in. Focus returns to the
    // grid either way.
    if (importCancelledBillLines(this, *m_engine, options) > 0) {
        m_engine->recalcTotals();
        showTotals();
    }
    setFocusIfEnabled(m_grid);
    // Goes to column 4 of the first line, or to the last column of a narrower grid: ten columns
    // give 4, three give 2.
    m_grid->setCurrent(1, std::min(4, m_grid->cols() - 1));
}

} // namespace drav
