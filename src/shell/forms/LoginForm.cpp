#include "shell/forms/LoginForm.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "core/startup/Login.h"
#include "shell/forms/DatabaseInfoForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

LoginForm::LoginForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LoginFrm"));
    setWindowTitle(QStringLiteral("Logon Information"));
    if (app().version.trimmed().isEmpty()) throw AppError(ErrCollection, QStringLiteral("Version not set"));
    auto *layout = new QVBoxLayout(this);
    m_label3 = new QLabel(QStringLiteral("Welcome to Zuvanta"), this);
    if (!app().progId.trimmed().isEmpty())
        m_label3->setText(QStringLiteral("Welcome To ") + app().progId.trimmed());
    m_label3->setAlignment(Qt::AlignCenter);
    m_lblVersion = new QLabel(QStringLiteral("(Version ") + app().version + QLatin1Char(')'), this);
    m_lblVersion->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_label3);
    layout->addWidget(m_lblVersion);
    auto *grid = new QGridLayout;
    m_text1 = new QLineEdit(this);
    m_text2 = new QLineEdit(this);
    m_text2->setEchoMode(QLineEdit::Password);
    grid->addWidget(new QLabel(QStringLiteral("User Name"), this), 0, 0);
    grid->addWidget(m_text1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password"), this), 1, 0);
    grid->addWidget(m_text2, 1, 1);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    m_command1 = new QPushButton(QStringLiteral("&Login"), this);
    m_command2 = new QPushButton(QStringLiteral("&Quit"), this);
    m_cmdconninfo = new QPushButton(QStringLiteral("&Info"), this);
    for (QPushButton *b : {m_command1, m_command2, m_cmdconninfo}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    clock = [] { return getServerDate(); };
    // Enter moves from the name to the password; Enter in the password logs on.
    connect(m_text1, &QLineEdit::returnPressed, this, [this] { m_text2->setFocus(); });
    connect(m_text2, &QLineEdit::returnPressed, this, &LoginForm::login);
    connect(m_command1, &QPushButton::clicked, this, &LoginForm::login);
    connect(m_command2, &QPushButton::clicked, this, &LoginForm::giveUp);
    connect(m_cmdconninfo, &QPushButton::clicked, this, [this] {
        DatabaseInfoForm info(this);
        showModal(&info);
    });
}

void LoginForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    m_text1->setFocus();
}

void LoginForm::focusWithSelection(QLineEdit *box)
{
    box->setFocus();
    box->setSelection(0, int(box->text().trimmed().size()));
}

void LoginForm::login()
{
    quit = false;
    QDateTime now;
    try {
        now = clock();
    } catch (const AppError &e) {
        msgBox(QStringLiteral("No connection,Either User Name or Password is incorrect, Please try again ") +
               e.message());
        return;
    }
    const LoginResult r = tryLogin(mainConn(), m_text1->text(), m_text2->text(), now);
    switch (r.outcome) {
    case LoginResult::Ok:
        sessionId = r.sessionId;
        initialPassword = r.initialPassword;
        accept();
        return;
    case LoginResult::NoUser:
        msgBox(r.message, MsgButtons::Ok, MsgIcon::Exclamation);
        focusWithSelection(m_text1);
        return;
    case LoginResult::NotInUse:
        msgBox(r.message, MsgButtons::Ok, MsgIcon::Information);
        return;
    case LoginResult::BadPassword:
        msgBox(r.message, MsgButtons::Ok, MsgIcon::Exclamation);
        focusWithSelection(m_text2);
        return;
    case LoginResult::Restricted:
        msgBox(r.message, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    case LoginResult::Error:
        msgBox(r.message);
        return;
    }
}

void LoginForm::giveUp()
{
    quit = true;
    QDialog::reject();
}

void LoginForm::reject()
{
    giveUp();
}

} // namespace drav
