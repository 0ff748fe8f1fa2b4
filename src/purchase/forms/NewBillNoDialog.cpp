/*
 * Asks for another bill number and closes with success once the number is not blank and
 * billExists() finds no bill of the same code under it. The answer is a pair, the flag and the
 * text of the box. The text is returned after an exit as well, so whoever reads the pair has to
 * look at the flag first.
 */
#include "purchase/forms/NewBillNoDialog.h"

#include "billing/savedbills/BillNumber.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/db/Connection.h"
#include "core/formstate/NamedForms.h"
#include "ui/Guarded.h"
#include "ui/keyboard/Keyboard.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace drav {

NewBillNoDialog::NewBillNoDialog(const QString &oldBillNo, const QString &tc, QWidget *parent)
    : QDialog(parent), m_tc(tc)
{
    setObjectName(QStringLiteral("frmnewbillno"));
    setWindowTitle(QStringLiteral("Change Billno"));
    auto *grid = new QGridLayout(this);
    m_previousNo = new QLabel(QStringLiteral("Previous No ") + oldBillNo, this);
    m_previousNo->setObjectName(QStringLiteral("Label1"));
    m_newNo = new QLineEdit(this);
    m_newNo->setObjectName(QStringLiteral("txtnewno"));
    auto *change = new QPushButton(QStringLiteral("&Change"), this);
    change->setObjectName(QStringLiteral("Command1"));
    auto *exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("Command2"));
    // Enter in the number box presses "&Change".
    change->setDefault(true);
    // With the keyboard on Exit, Enter presses Exit and not the default button.
    exit->setAutoDefault(true);
    grid->addWidget(m_previousNo, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("New Number"), this), 1, 0);
    grid->addWidget(m_newNo, 1, 1);
    grid->addWidget(change, 2, 0);
    grid->addWidget(exit, 2, 1);
    // The local button pointer `change` hides the method of that name in this scope, so the call
    // has to go through this.
    connect(change, &QPushButton::clicked, this, [this] { guarded([this] { this->change(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    m_newNo->setFocus(Qt::OtherFocusReason);
}

QString NewBillNoDialog::newBillNo() const
{
    return m_newNo->text();
}

void NewBillNoDialog::change()
{
    const QString no = m_newNo->text();
    if (no.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please enter Billno "));
        m_newNo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The search is limited to m_tc: number 12 under another code does not stand in the way of 12
    // here.
    if (billExists(connOrMain(nullptr), no, m_tc)) {
        msgBox(QStringLiteral("Sorry this number already exists"));
        m_newNo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Set in this one place, after both checks, so Exit, Esc and the close box leave it false.
    m_flag = true;
    accept();
}

void installNewBillNoDialog()
{
    setNamedFormOpener(QStringLiteral("frmnewbillno"), [](const QVariantMap &in) {
        NewBillNoDialog d(in.value(QStringLiteral("oldbillno")).toString(),
                          in.value(QStringLiteral("tc")).toString(), QApplication::activeWindow());
        showModal(&d);
        return QVariantMap{{QStringLiteral("flag"), d.flag()}, {QStringLiteral("txtnewno"), d.newBillNo()}};
    });
}

} // namespace drav
