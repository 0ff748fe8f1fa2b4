/*
 * Collects a column, an operator and a value for marking rows, and leaves their use to the opener,
 * which reads the boxes after the dialog ends. Nothing is checked here, so an empty value is
 * passed on as it stands.
 */
#include "ui/picklist/ShortListForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

ShortListForm::ShortListForm(const QStringList &columns, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmShortList"));
    setWindowTitle(QStringLiteral("ShortList"));
    auto *top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("ShortList the values"), this));
    auto *row = new QHBoxLayout;
    m_field = new QComboBox(this);
    m_field->setObjectName(QStringLiteral("txtfld"));
    m_field->addItems(columns);
    m_op = new QComboBox(this);
    m_op->setObjectName(QStringLiteral("txoperator"));
    m_op->setEditable(true); // an operator typed into the box is honoured too
    // The first item added becomes current, so "=" is preset.
    m_op->addItems({QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">=")});
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("txval"));
    row->addWidget(m_field);
    row->addWidget(m_op);
    row->addWidget(m_value);
    top->addLayout(row);
    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    auto *back = new QPushButton(QStringLiteral("&Back"), this);
    top->addWidget(ok);
    top->addWidget(back);
    connect(ok, &QPushButton::clicked, this, [this] {
        // Cleared before accept, so that whatever reacts to the dialog finishing already sees the
        // choice as made.
        m_quit = false;
        accept();
    });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace drav
