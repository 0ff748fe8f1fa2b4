/*
 * Runs the log-on dialog: it hands the typed name and password to tryLogin and leaves the result
 * in public members for the caller to read once the dialog has closed. A file check given through
 * awaitCheck is held in m_check until it passes, and while it is held a log-on is accepted with
 * its recording put off. The dialog is accepted only by a good log-on. Quitting and a refused
 * check both end in QDialog::reject, so the caller tells them apart by `quit` and `refused`.
 */
#include "shell/forms/LoginForm.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "core/startup/Login.h"
#include "core/startup/ShopFileCheck.h"
#include "shell/forms/DatabaseInfoForm.h"
#include "ui/controls/ColumnBox.h"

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
    // The version must be set before this form is created: a blank one throws out of the
    // constructor.
    if (app().version.trimmed().isEmpty()) throw AppError(ErrCollection, QStringLiteral("Version not set"));
    auto *layout = new QVBoxLayout(this);
    m_welcome = new QLabel(QStringLiteral("Welcome to Zuvanta"), this);
    if (!app().progId.trimmed().isEmpty())
        m_welcome->setText(QStringLiteral("Welcome To ") + app().progId.trimmed());
    m_welcome->setAlignment(Qt::AlignCenter);
    m_version = new QLabel(QStringLiteral("(Version ") + app().version + QLatin1Char(')'), this);
    m_version->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_welcome);
    layout->addWidget(m_version);
    auto *grid = new QGridLayout;
    m_user = new QLineEdit(this);
    fitToColumn(m_user, QStringLiteral("USERROLE"), QStringLiteral("username"));
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    grid->addWidget(new QLabel(QStringLiteral("User Name"), this), 0, 0);
    grid->addWidget(m_user, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password"), this), 1, 0);
    grid->addWidget(m_password, 1, 1);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    m_login = new QPushButton(QStringLiteral("&Login"), this);
    m_quit = new QPushButton(QStringLiteral("&Quit"), this);
    m_info = new QPushButton(QStringLiteral("&Info"), this);
    for (QPushButton *b : {m_login, m_quit, m_info}) {
        // Buttons in a dialog are auto-default unless told otherwise, and Enter in the name box
        // would then press one as well as move to the password.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // Called at each log-on attempt, not here, so a clock put in after construction is the one
    // used.
    clock = [] { return getServerDate(); };
    // Enter moves from the name to the password; Enter in the password logs on.
    connect(m_user, &QLineEdit::returnPressed, this, [this] { m_password->setFocus(); });
    connect(m_password, &QLineEdit::returnPressed, this, &LoginForm::login);
    connect(m_login, &QPushButton::clicked, this, &LoginForm::login);
    connect(m_quit, &QPushButton::clicked, this, &LoginForm::giveUp);
    // Set before any focus event, so that Info has a box to return to from the start.
    m_lastBox = m_user;
    for (QLineEdit *box : {m_user, m_password})
        box->installEventFilter(this);
    connect(m_info, &QPushButton::clicked, this, [this] {
        DatabaseInfoForm info(this);
        showModal(&info);
        // Info only shows: the keyboard goes back to the box it was taken from.
        m_lastBox->setFocus(Qt::OtherFocusReason);
    });
}

bool LoginForm::eventFilter(QObject *watched, QEvent *event)
{
    // The cast holds because the filter is installed on the two line edits only; watching another
    // kind of widget would need a type check here.
    if (event->type() == QEvent::FocusIn) m_lastBox = static_cast<QLineEdit *>(watched);
    return QDialog::eventFilter(watched, event);
}

void LoginForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    m_user->setFocus();
}

void LoginForm::focusWithSelection(QLineEdit *box)
{
    box->setFocus();
    // The selection is as long as the trimmed text: for "ann" followed by two spaces it covers 3
    // of the 5 characters.
    box->setSelection(0, int(box->text().trimmed().size()));
}

void LoginForm::awaitCheck(std::shared_ptr<ShopFileCheck> check)
{
    m_check = std::move(check);
    if (!m_check) return;
    // The check settles on its own thread: its word arrives queued, and one given before this is read here.
    connect(m_check.get(), &ShopFileCheck::settled, this, &LoginForm::checkSettled, Qt::QueuedConnection);
    // Read after connecting, so a verdict landing between the two steps is not lost. It may then
    // be handled twice, which does no harm: after a pass the second call finds m_check empty.
    if (m_check->verdict() != ShopFileCheck::Verdict::Pending)
        QMetaObject::invokeMethod(this, &LoginForm::checkSettled, Qt::QueuedConnection);
}

void LoginForm::checkSettled()
{
    if (!m_check || m_check->verdict() == ShopFileCheck::Verdict::Pending) return;
    if (m_check->verdict() == ShopFileCheck::Verdict::Refused) {
        refused = true;
        // The base reject is called directly, as this class's own goes through giveUp and would
        // set `quit` too.
        QDialog::reject();
        return;
    }
    // An empty m_check is what marks the check as passed: from here on login() records at once.
    m_check.reset();
}

void LoginForm::login()
{
    if (m_check) {
        // The verdict may be in while its queued call still waits, so it is taken in here first. A
        // refusal has already closed the dialog.
        checkSettled();
        if (refused) return;
    }
    // While the file's check runs the log-on is put off: it is recorded before the first write starts, or
    // once the check has passed, and the main window need not wait for it.
    const LogOnRecording recording = m_check ? LogOnRecording::Later : LogOnRecording::Now;
    quit = false;
    QDateTime now;
    // The time is fetched before the password is looked at. If that fails, the message is shown,
    // tryLogin is not reached and the dialog stays open for another try.
    try {
        now = clock();
    } catch (const AppError &e) {
        msgBox(QStringLiteral("No connection,Either User Name or Password is incorrect, Please try again ") +
               e.message());
        return;
    }
    const LoginResult r = tryLogin(mainConn(), m_user->text(), m_password->text(), now, recording);
    // Only Ok closes the dialog. The other outcomes show their message and leave it open, and a
    // wrong name or password also puts the keyboard back in the box to be retyped.
    switch (r.outcome) {
    case LoginResult::Ok:
        // Copied before accept(), so whatever reacts to the closing finds the results in place.
        sessionId = r.sessionId;
        unrecorded = r.unrecorded;
        initialPassword = r.initialPassword;
        accept();
        return;
    case LoginResult::NoUser:
        msgBox(r.message, MsgButtons::Ok, MsgIcon::Exclamation);
        focusWithSelection(m_user);
        return;
    case LoginResult::NotInUse:
        msgBox(r.message, MsgButtons::Ok, MsgIcon::Information);
        return;
    case LoginResult::BadPassword:
        msgBox(r.message, MsgButtons::Ok, MsgIcon::Exclamation);
        focusWithSelection(m_password);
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
    // This must be the base version: reject() below calls giveUp, and calling it from here would
    // recurse without end.
    QDialog::reject();
}

void LoginForm::reject()
{
    giveUp();
}

} // namespace drav
