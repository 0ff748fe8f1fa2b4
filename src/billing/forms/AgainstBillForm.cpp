/*
 * Asks for the sale bill a refund is made against, in a dialog with one box. Leaving the box runs
 * chooseBill, which puts the typed text through the pick list and writes the choice back; the
 * field check's left signal then locks the box. askAgainstBill shows the form and reads answer()
 * once it has closed, which gives the text after OK alone, because the form counts as cancelled
 * until then.
 */
#include "billing/forms/AgainstBillForm.h"

#include "billing/forms/BillDialogGuard.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <memory>

namespace drav {

AgainstBillForm::AgainstBillForm(AgainstBillKind kind, QWidget *parent) : QDialog(parent), m_kind(kind)
{
    setObjectName(kind == AgainstBillKind::Ipd ? QStringLiteral("frmIPDAgnsBill")
                                               : QStringLiteral("frmAgnsBill"));
    setWindowTitle(QStringLiteral("Against Bill"));
    auto *row = new QHBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Against Sale Bill No:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_bill = new QLineEdit(this);
    m_bill->setObjectName(QStringLiteral("tsalebill"));
    fitToColumn(m_bill, QStringLiteral("bill"), QStringLiteral("billno"));
    m_ok = namedButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), this);
    row->addWidget(label);
    row->addWidget(m_bill);
    row->addWidget(m_ok);
    new FormKeys(this);
    FieldCheck::install(m_bill, [this] { return chooseBill(); });
    // Locked as the keyboard leaves it, inside that move: not under the key that leaves it, and before any
    // key typed on (a Shift+Tab back) could reach it.
    connect(FieldCheck::of(m_bill), &FieldCheck::left, this, [this] {
        if (m_lockOnLeave) m_bill->setEnabled(false);
        m_lockOnLeave = false;
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_cancelled = false;
        accept();
    });
}

bool AgainstBillForm::chooseBill()
{
    // A locked box already holds a chosen bill, so it passes without a second list.
    if (!m_bill->isEnabled()) return true;
    QString chosen;
    // When the lookup fails the cursor may still move on, with the typed text kept and the box
    // left open.
    if (!guarded([&] { chosen = showLookup(againstBillLookup(m_kind, m_bill->text())).code; })) return true;
    m_bill->setText(chosen);
    // An empty choice clears the box and leaves it unlocked, so another number can be typed.
    m_lockOnLeave = !chosen.isEmpty();
    return true;
}

QString AgainstBillForm::answer() const
{
    return m_cancelled ? QString() : m_bill->text();
}

void AgainstBillForm::reject()
{
    m_cancelled = true;
    QDialog::reject();
}

QString askAgainstBill(AgainstBillKind kind, QWidget *parent)
{
    auto form = std::make_unique<AgainstBillForm>(kind, parent);
    showModal(form.get());
    return form->answer();
}

} // namespace drav
