/*
 * Takes a range of registration numbers and runs the patient name update over it. Finishing an
 * edit in either box runs lookup, which writes a chosen number back into that box. The update
 * button leads to updateBills, which must pass the manager gate before it hands the text of both
 * boxes and two connections to updatePatientNames. The dialog is accepted only after that run has
 * succeeded.
 */
#include "hospital/forms/PatientNameUpdateForm.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/links/HospConn.h"
#include "core/settings/SettingsStore.h"
#include "hospital/panels/PatientNameUpdate.h"
#include "ui/Guarded.h"
#include "ui/dialogs/ManagerGate.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace drav {

PatientNameUpdateForm::PatientNameUpdateForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmupdateDravZuName"));
    setWindowTitle(QStringLiteral("Update Patient Names in Bill"));
    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Update Patient Names in Bill"), this), 0, 0, 1, 2);
    m_from = new QLineEdit(this);
    m_from->setObjectName(QStringLiteral("txtpatnofrom"));
    m_to = new QLineEdit(this);
    m_to->setObjectName(QStringLiteral("txtPatNoTo"));
    g->addWidget(new QLabel(QStringLiteral("ZU Regn No (from)"), this), 1, 0);
    g->addWidget(m_from, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("ZU Regn No (To)"), this), 2, 0);
    g->addWidget(m_to, 2, 1);
    auto *buttons = new QHBoxLayout;
    auto *update = new QPushButton(QStringLiteral("&Update Bills"), this);
    update->setObjectName(QStringLiteral("cmdUpdate"));
    update->setAutoDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(true);
    buttons->addWidget(update);
    buttons->addWidget(cancel);
    g->addLayout(buttons, 3, 0, 1, 2);
    new FormKeys(this);
    // editingFinished comes on Enter and on loss of focus but not on setText, so the code that
    // lookup writes back does not itself start another lookup.
    connect(m_from, &QLineEdit::editingFinished, this, [this] { guarded([this] { lookup(m_from); }); });
    connect(m_to, &QLineEdit::editingFinished, this, [this] { guarded([this] { lookup(m_to); }); });
    connect(update, &QPushButton::clicked, this, [this] { updateBills(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_from->setFocus();
}

void PatientNameUpdateForm::lookup(QLineEdit *box)
{
    LookupRequest req;
    req.value = box->text();
    req.keyColumn = QStringLiteral("Patno");
    req.table = QStringLiteral("Bill");
    req.listQuery =
        QStringLiteral("Select Billno,Patno,Partyname from Bill where LENGTH(TRIM(COALESCE(trid, ''))) > 0");
    req.sortColumn = QStringLiteral("Patno");
    req.orders = QStringLiteral("Patno`PartyName");
    // Repeats the WHERE condition of listQuery, so change both together. A null, empty or
    // all-blank trid has trimmed length 0 and is left out by either.
    req.extraCondition = QStringLiteral("LENGTH(TRIM(COALESCE(trid, ''))) > 0");
    req.caption = QStringLiteral("Choose Registration No.");
    const LookupResult r = showLookup(req);
    // An escaped or empty answer leaves the box as typed, and that text is what updateBills later
    // passes on.
    if (!r.escaped && !r.code.isEmpty()) box->setText(r.code);
}

bool PatientNameUpdateForm::updateBills()
{
    // Every refusal (a user, a blank number) and every failure is shown; a failure leaves all bills as they
    // were and the form open.
    if (!chkManagerShowing()) return false;
    // Both boxes are read when the lambda runs, so the update sees their current text rather than
    // the last looked-up code.
    const bool ok =
        guarded([this] { updatePatientNames(mainConn(), hospConn(), m_from->text(), m_to->text()); });
    if (!ok) return false;
    msgBox(QStringLiteral("Data updated"), MsgButtons::Ok);
    accept();
    return true;
}

} // namespace drav
