/*
 * Runs a modal choice of a voucher type and turns it into an optional text. The outcome rests on
 * one flag that starts as cancelled: Ok clears it before accepting, reject sets it, and
 * chooseVoucherType reads it once the dialog has closed, while the picker still lives on the
 * stack.
 */
#include "accounts/forms/VoucherTypePicker.h"

#include "accounts/vouchers/VoucherKit.h"
#include "core/Prompt.h"
#include "ui/keyboard/Keyboard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

VoucherTypePicker::VoucherTypePicker(TxCode tc, const QString &oldType, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmtc"));
    setWindowTitle(QStringLiteral("Choose TC"));
    auto *top = new QVBoxLayout(this);
    m_prompt = new QLabel(voucherTypePrompt(tc), this);
    m_prompt->setObjectName(QStringLiteral("lbl"));
    m_types = new QComboBox(this);
    m_types->setObjectName(QStringLiteral("Combo1"));
    m_types->setEditable(true);
    m_types->setInsertPolicy(QComboBox::NoInsert);
    m_types->addItems(voucherTypesOf(tc));
    // Set after the list is filled, since adding the first items selects one of them. The box is
    // editable, so a type missing from the list is shown too.
    m_types->setCurrentText(oldType.trimmed());
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("cmdback"));
    m_ok->setAutoDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Command1"));
    m_cancel->setAutoDefault(true);
    top->addWidget(m_prompt);
    top->addWidget(m_types);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    top->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_quit = false;
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &VoucherTypePicker::reject);
    new FormKeys(this);
    m_types->setFocus();
}

QString VoucherTypePicker::chosen() const
{
    return m_types->currentText().trimmed();
}

// Qt sends Esc and the close box through here as well, so this override catches them along with
// Cancel.
void VoucherTypePicker::reject()
{
    m_quit = true;
    QDialog::reject();
}

std::optional<QString> chooseVoucherType(TxCode tc, const QString &oldType, QWidget *parent)
{
    VoucherTypePicker picker(tc, oldType, parent);
    showModal(&picker);
    if (picker.quit()) return std::nullopt;
    // Ok on an emptied box gives an empty text, which callers can tell from nothing.
    return picker.chosen();
}

} // namespace drav
