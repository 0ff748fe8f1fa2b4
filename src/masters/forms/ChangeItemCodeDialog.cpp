#include "masters/forms/ChangeItemCodeDialog.h"

#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "masters/items/ItemRules.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/keyboard/Keyboard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace drav {

namespace {

bool codeTaken(const QString &code, Connection &conn)
{
    return !code.trimmed().isEmpty() && !isRecAbsent(KeyKind::Text, code.trimmed(), QStringLiteral("code"),
                                                     QStringLiteral("Item"), {}, &conn);
}

} // namespace

ChangeItemCodeDialog::ChangeItemCodeDialog(Connection &conn, const QString &code, QWidget *parent)
    : QDialog(parent), m_conn(conn), m_code(code.trimmed())
{
    setObjectName(QStringLiteral("frmchangeitemcode"));
    setWindowTitle(QStringLiteral("Change Item Code"));
    auto *current = new QLineEdit(m_code, this);
    current->setObjectName(QStringLiteral("txtcode1"));
    current->setEnabled(false);
    auto *name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("txtname1"));
    name->setEnabled(false);
    guarded([&] {
        name->setText(lookupValue(QStringLiteral("code"), m_code, QStringLiteral("item"),
                                  QStringLiteral("Name"), {}, {}, &m_conn));
    });
    m_newCode = new QLineEdit(this);
    m_newCode->setObjectName(QStringLiteral("txtnewcode"));
    fitToColumn(m_newCode, QStringLiteral("item"), QStringLiteral("code"));
    m_newCode->installEventFilter(this);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdchangecode"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdcancel"));
    connect(m_ok, &QPushButton::clicked, this, &ChangeItemCodeDialog::change);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Code"), current);
    form->addRow(QStringLiteral("Name"), name);
    form->addRow(QStringLiteral("New Code"), m_newCode);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    form->addRow(buttons);
    new FormKeys(this);
    // Leaving the new code tells at once that the code is taken.
    FieldCheck::install(m_newCode, [this] {
        if (!codeTaken(m_newCode->text(), m_conn)) return true;
        msgBox(QStringLiteral("This code is already Exist"));
        return false;
    });
    FieldCheck::setCausesValidation(cancel, false);
    m_newCode->setFocus();
}

bool ChangeItemCodeDialog::eventFilter(QObject *watched, QEvent *event)
{
    // An Enter the window's own keys leave to the box asks the same check (Tab asks it by the field check).
    if (watched == m_newCode && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !FieldCheck::mayLeave(m_newCode)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ChangeItemCodeDialog::change()
{
    QString refusal;
    if (!guarded([&] { refusal = changeItemCode(m_conn, m_code, m_newCode->text()); })) return;
    if (!refusal.isEmpty()) {
        msgBox(refusal);
        m_newCode->setFocus();
        return;
    }
    m_changed = true;
    m_code = m_newCode->text().trimmed();
    msgBox(QStringLiteral("Code Changed Successfully"));
    accept();
}

} // namespace drav
