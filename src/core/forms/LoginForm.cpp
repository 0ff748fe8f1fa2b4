/*
 * Asks for a user name and password and leaves the checking to tryLogin(). login() first reads the
 * time from clock, then acts on the outcome: success stores the session id and accepts the dialog,
 * while other outcomes show a message and leave it open for another try. The Quit button, Esc and
 * the close box all end in giveUp(), which sets quit for the caller.
 */
#include "core/forms/LoginForm.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "core/forms/DatabaseInfoForm.h"
#include "core/startup/Login.h"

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
    // The version has to be set before this form is created. The check comes before the widgets
    // are built.
    if (app().version.trimmed().isEmpty()) throw AppError(ErrCollection, QStringLiteral("Version not set"));
    auto *layout = new QVBoxLayout(this);
    Label3 = new QLabel(QStringLiteral("Welcome to Zuvanta"), this);
    if (!app().progId.trimmed().isEmpty()) Label3->setText(QStringLiteral("Welcome To ") + app().progId.trimmed());
    Label3->setAlignment(Qt::AlignCenter);
    lblVersion = new QLabel(QStringLiteral("(Version ") + app().version + QLatin1Char(')'), this);
    lblVersion->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label3);
    layout->addWidget(lblVersion);
    auto *grid = new QGridLayout;
    Text1 = new QLineEdit(this);
    Text2 = new QLineEdit(this);
    Text2->setEchoMode(QLineEdit::Password);
    grid->addWidget(new QLabel(QStringLiteral("User Name"), this), 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password"), this), 1, 0);
    grid->addWidget(Text2, 1, 1);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("&Login"), this);
    Command2 = new QPushButton(QStringLiteral("&Quit"), this);
    cmdconninfo = new QPushButton(QStringLiteral("&Info"), this);
    for (QPushButton *b : {Command1, Command2, cmdconninfo}) {
        // Push buttons in a dialog are auto-default unless told otherwise, so Enter in a text box
        // would also click one of them. That would break the Enter handling connected below.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // login() calls this at each attempt, so a replacement set after construction takes effect.
    clock = [] { return getServerDate(); };
    // Enter moves from the name to the password; Enter in the password logs on.
    connect(Text1, &QLineEdit::returnPressed, this, [this] { Text2->setFocus(); });
    connect(Text2, &QLineEdit::returnPressed, this, &LoginForm::login);
    connect(Command1, &QPushButton::clicked, this, &LoginForm::login);
    connect(Command2, &QPushButton::clicked, this, &LoginForm::giveUp);
    connect(cmdconninfo, &QPushButton::clicked, this, [this] {
        DatabaseInfoForm info(this);
        showModal(&info);
    });
}

void LoginForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Text1->setFocus();
}

// Selects as many characters as the trimmed text holds, 4 for "anna", so that typing replaces the
// refused entry.
void LoginForm::focusWithSelection(QLineEdit *box)
{
    box->setFocus();
    box->setSelection(0, int(box->text().trimmed().size()));
}

void LoginForm::login()
{
    // Clears what an earlier giveUp() left behind, in case the form is shown again.
    quit = false;
    QDateTime now;
    try {
        // The time is read before the credentials are checked, so a failure here ends the attempt
        // without calling tryLogin().
        now = clock();
    } catch (const AppError &e) {
        msgBox(QStringLiteral("No connection,Either User Name or Password is incorrect, Please try again ") + e.message());
        return;
    }
    const LoginResult r = tryLogin(mainConn(), Text1->text(), Text2->text(), now);
    switch (r.outcome) {
    case LoginResult::Ok:
        // Stored before accept(), so the id is ready when the modal show returns.
        sessionId = r.sessionId;
        accept();
        return;
    case LoginResult::NoUser:
        msgBox(r.message, MsgButtons::Ok, MsgIcon::Exclamation);
        focusWithSelection(Text1);
        return;
    case LoginResult::NotInUse:
        msgBox(r.message, MsgButtons::Ok, MsgIcon::Information);
        return;
    case LoginResult::BadPassword:
        msgBox(r.message, MsgButtons::Ok, MsgIcon::Exclamation);
        focusWithSelection(Text2);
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
    // The base version is called by name: a plain reject() would come back here through the
    // override and never end.
    QDialog::reject();
}

void LoginForm::reject() { giveUp(); }

} // namespace drav
