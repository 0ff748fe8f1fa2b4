#pragma once

#include "core/startup/Login.h"

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QLabel;
class QPushButton;

namespace drav {

class ShopFileCheck;

// LoginFrm, "Logon Information": checks the typed user and password and records the log-on. It never
// ends the program: the start routine reads `quit` and the user name after the modal show.
class LoginForm : public QDialog {
    Q_OBJECT
public:
    explicit LoginForm(QWidget *parent = nullptr);
    // The controls tests and the start routine work through; each keeps its objectName.
    QLineEdit *userBox() const { return m_user; }
    QLineEdit *passwordBox() const { return m_password; }
    QPushButton *loginButton() const { return m_login; }
    QPushButton *quitButton() const { return m_quit; }

    bool quit = false;
    QString sessionId; // set by a successful log-on
    // The initial password the default manager logged on with, to be changed first; empty otherwise.
    QString initialPassword;
    // The server's clock; tests set their own.
    std::function<QDateTime()> clock;

    // The whole-file check of the shop's database, which runs while the password is typed: a log-on asked
    // for meanwhile goes on at once, its record put off (`unrecorded`) until the file may be written. When
    // the check refuses the file before the log-on the dialog closes with `refused` set, typed or not.
    void awaitCheck(std::shared_ptr<ShopFileCheck> check);
    bool refused = false;
    // A log-on accepted while the check ran: what is recorded once it has passed (sessionId is empty).
    std::optional<LogOnRecord> unrecorded;

public Q_SLOTS:
    void login();
    void giveUp();

protected:
    void reject() override; // the close box and Esc mean Quit
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_user = nullptr;     // user name
    QLineEdit *m_password = nullptr; // password
    QPushButton *m_login = nullptr;  // "&Login"
    QPushButton *m_quit = nullptr;   // "&Quit"
    QPushButton *m_info = nullptr;   // "&Info"
    QLabel *m_welcome = nullptr;
    QLabel *m_version = nullptr;
    QLineEdit *m_lastBox = nullptr; // the box the keyboard was in last, given back after Info
    std::shared_ptr<ShopFileCheck> m_check;
    void focusWithSelection(QLineEdit *box);
    void checkSettled();
};

} // namespace drav
