/*
 * Asks for one sale bill number and runs it through the caller's picker, when the box is left and
 * again on OK. The box holds the result: the picker's answer replaces the typed text, and a
 * disabled box marks it as settled. The caller reads saleBill() once the dialog is accepted.
 */
#include "billing/forms/RefundAgainstBillDialog.h"

#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/FieldCheck.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace drav {

RefundAgainstBillDialog::RefundAgainstBillDialog(Picker picker, QWidget *parent)
    : QDialog(parent), m_picker(std::move(picker))
{
    setObjectName(QStringLiteral("frmAgnsBill"));
    setWindowTitle(QStringLiteral("Against Bill"));
    auto *grid = new QGridLayout(this);
    m_saleBill = new QLineEdit(this);
    m_saleBill->setObjectName(QStringLiteral("tsalebill"));
    fitToColumn(m_saleBill, QStringLiteral("bill"), QStringLiteral("billno"));
    auto *okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("cmdok"));
    okButton->setDefault(true);
    grid->addWidget(new QLabel(QStringLiteral("Against Sale Bill No:"), this), 0, 0);
    grid->addWidget(m_saleBill, 0, 1);
    grid->addWidget(okButton, 1, 1);
    FieldCheck::install(m_saleBill, [this] { return checkSaleBill(); });
    connect(okButton, &QPushButton::clicked, this, [this] { guarded([this] { ok(); }); });
    m_saleBill->setFocus(Qt::OtherFocusReason);
}

QString RefundAgainstBillDialog::saleBill() const
{
    return m_saleBill->text().trimmed();
}

bool RefundAgainstBillDialog::checkSaleBill()
{
    // A disabled box already holds a picked number; without this test OK would ask the picker
    // again for a bill settled on leaving the box.
    if (!m_saleBill->isEnabled() || m_saleBill->text().trimmed().isEmpty()) return true;
    const QString chosen = m_picker ? m_picker(m_saleBill->text().trimmed()) : QString();
    m_saleBill->setText(chosen);
    // A bill chosen stands; nothing chosen leaves the box empty for another try.
    if (!chosen.isEmpty()) m_saleBill->setEnabled(false);
    return true;
}

void RefundAgainstBillDialog::ok()
{
    // Enter pressed in the box: the typed number is checked before it is taken.
    checkSaleBill();
    // Accepts with an empty box too, so the caller has to test saleBill() as well as the dialog's
    // result.
    accept();
}

} // namespace drav
