/*
 * Lets the clerk choose the marks for one cheque and shows those marks as they change. Ticking a
 * box runs showMarks, which shows or hides four labels from the state of the three boxes. The
 * buttons record which of them was pressed before they close the window, so the caller reads
 * choice() for what to do next and marks() for how to print.
 */
#include "accounts/forms/ChequeOptionsDialog.h"

#include "ui/keyboard/Keyboard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

ChequeOptionsDialog::ChequeOptionsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("chkprintdet"));
    setWindowTitle(QStringLiteral("Cheque Printing Details"));
    auto *top = new QVBoxLayout(this);
    m_crossed = new QCheckBox(QStringLiteral("Print &Crossed Cheque"), this);
    m_crossed->setObjectName(QStringLiteral("rdcross"));
    m_acPayee = new QCheckBox(QStringLiteral("Print &A/C payee"), this);
    m_acPayee->setObjectName(QStringLiteral("rdac"));
    m_notHigh = new QCheckBox(QStringLiteral("&Not For high value"), this);
    m_notHigh->setObjectName(QStringLiteral("rdmsg"));
    top->addWidget(m_crossed);
    top->addWidget(m_acPayee);
    top->addWidget(m_notHigh);
    const char *texts[] = {"A/C Payee", "//", "//", "Not for value above"};
    for (int i = 0; i < 4; ++i) {
        // The labels are named Label1_4 to Label1_7, and showMarks relies on this order: the A/C
        // payee text, two crossing strokes, the high value text.
        m_marks[i] = new QLabel(QString::fromLatin1(texts[i]), this);
        m_marks[i]->setObjectName(QStringLiteral("Label1_%1").arg(4 + i));
        top->addWidget(m_marks[i]);
    }
    auto *buttons = new QHBoxLayout;
    auto *print = new QPushButton(QStringLiteral("&Print Cheque"), this);
    print->setObjectName(QStringLiteral("Command1"));
    auto *exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("Command2"));
    auto *setting = new QPushButton(QStringLiteral("Change Cheque &Setting"), this);
    setting->setObjectName(QStringLiteral("Command3"));
    buttons->addWidget(print);
    buttons->addWidget(exit);
    buttons->addWidget(setting);
    top->addLayout(buttons);
    new FormKeys(this);

    // Crossed and A/C payee exclude each other; the shown marks follow the boxes.
    connect(m_acPayee, &QCheckBox::toggled, this, [this](bool on) {
        // Clearing the other box fires its own toggled with false, which clears nothing further,
        // so the two handlers cannot chase each other.
        if (on) m_crossed->setChecked(false);
        showMarks();
    });
    connect(m_crossed, &QCheckBox::toggled, this, [this](bool on) {
        if (on) m_acPayee->setChecked(false);
        showMarks();
    });
    connect(m_notHigh, &QCheckBox::toggled, this, &ChequeOptionsDialog::showMarks);
    connect(print, &QPushButton::clicked, this, [this] { finish(Choice::Print); });
    connect(exit, &QPushButton::clicked, this, [this] { finish(Choice::Exit); });
    connect(setting, &QPushButton::clicked, this, [this] { finish(Choice::Setting); });
    // No box has been toggled yet, so without this call all four labels would show beside empty
    // boxes.
    showMarks();
    m_crossed->setFocus();
}

ChequeMarks ChequeOptionsDialog::marks() const
{
    return {.crossed = m_crossed->isChecked(),
            .acPayee = m_acPayee->isChecked(),
            .notHighValue = m_notHigh->isChecked()};
}

void ChequeOptionsDialog::showMarks()
{
    // With only A/C payee ticked, labels 0, 1 and 2 show; with only Crossed ticked, 1 and 2 do.
    const bool crossing = m_crossed->isChecked() || m_acPayee->isChecked();
    m_marks[0]->setVisible(m_acPayee->isChecked());
    m_marks[1]->setVisible(crossing);
    m_marks[2]->setVisible(crossing);
    m_marks[3]->setVisible(m_notHigh->isChecked());
}

void ChequeOptionsDialog::finish(Choice choice)
{
    // Stored before the window closes, because Exit and Setting both end in reject() and only
    // m_choice tells them apart. Closing by Esc leaves it at None.
    m_choice = choice;
    if (choice == Choice::Print)
        accept();
    else
        reject();
}

} // namespace drav
