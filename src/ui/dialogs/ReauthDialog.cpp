/*
 * Asks the logged-on user for the password again and turns the outcome into accept or reject for
 * the caller. The constructor builds the form, and Enter or the Login button runs check(), which
 * hands the typed text to the dialog's ToolUnlock and acts on its answer. A blank or wrong
 * password keeps the dialog open; a missing right or spent tries close it. reauthenticate() wraps
 * all this in one modal call.
 */
#include "ui/dialogs/ReauthDialog.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/settings/SettingsStore.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace drav {

ReauthDialog::ReauthDialog(Connection &conn, const QString &tool, QWidget *parent)
    : QDialog(parent), m_unlock(conn, tool)
{
    setObjectName(QStringLiteral("passwdfrm"));
    setWindowTitle(QStringLiteral("Security Checking"));
    // Enter after the password logs in at once: the program's Enter-as-Tab would stop on Login first.
    setProperty(kOwnEnter, true);
    auto *grid = new QGridLayout(this);
    // The user name is a plain label: the password is asked for this user and no other can be
    // chosen here.
    auto *user = new QLabel(app().userName, this);
    user->setObjectName(QStringLiteral("Label4"));
    grid->addWidget(new QLabel(QStringLiteral("Current User"), this), 0, 0);
    grid->addWidget(user, 0, 1);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("Text1"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setPlaceholderText(QStringLiteral("Please enter the password"));
    grid->addWidget(new QLabel(QStringLiteral("Password"), this), 1, 0);
    grid->addWidget(m_password, 1, 1);
    auto *buttons = new QHBoxLayout;
    m_login = new QPushButton(QStringLiteral("&Login"), this);
    m_login->setObjectName(QStringLiteral("okbt"));
    m_login->setDefault(true);
    auto *exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("canc"));
    buttons->addWidget(m_login);
    buttons->addWidget(exit);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(m_login, &QPushButton::clicked, this, &ReauthDialog::check);
    connect(exit, &QPushButton::clicked, this, &ReauthDialog::reject);
}

// The focus is set at each showing, after the base class has done its part, so typing goes
// straight to the password.
void ReauthDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_password->setFocus();
}

void ReauthDialog::keyPressEvent(QKeyEvent *event)
{
    // Enter in the password box is the log-in; Esc leaves the tool locked.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        check();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Only a non-blank entry reaches attempt(); a blank one is answered here. The blank test trims,
// but the text is passed on as typed, spaces included.
void ReauthDialog::check()
{
    const QString typed = m_password->text();
    if (typed.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please Enter Password"));
        m_password->setFocus();
        return;
    }
    // Emptied before the attempt, so that no outcome leaves the password in the box and a retry
    // starts from an empty one.
    m_password->clear();
    switch (m_unlock.attempt(typed)) {
    case ToolUnlock::Outcome::Unlocked:
        accept();
        return;
    case ToolUnlock::Outcome::WrongPassword:
        msgBox(QStringLiteral("Password Not Match"));
        m_password->setFocus();
        return;
    case ToolUnlock::Outcome::NotAllowed:
        msgBox(managerOnlyText());
        reject();
        return;
    case ToolUnlock::Outcome::NoTriesLeft:
        msgBox(QStringLiteral("Password Not Match. No more tries: the tool stays locked."));
        reject();
        return;
    }
}

bool reauthenticate(Connection &conn, const QString &tool, QWidget *parent)
{
    // The dialog and its ToolUnlock live for this one call. Only the Unlocked outcome accepts, so
    // Exit, Esc and both closing refusals give false.
    ReauthDialog dialog(conn, tool, parent);
    return showModal(&dialog) == QDialog::Accepted;
}

} // namespace drav
