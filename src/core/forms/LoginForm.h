#pragma once

#include <QDateTime>
#include <QDialog>
#include <functional>

class QLineEdit;
class QLabel;
class QPushButton;

namespace drav {

// LoginFrm, "Logon Information": checks the typed user and password and records the log-on. It never
// ends the program: the start routine reads `quit` and the user name after the modal show.
class LoginForm : public QDialog {
    Q_OBJECT
public:
    explicit LoginForm(QWidget *parent = nullptr);

    bool quit = false;
    QString sessionId; // set by a successful log-on
    // The server's clock; tests set their own.
    std::function<QDateTime()> clock;

    QLineEdit *Text1 = nullptr; // user name
    QLineEdit *Text2 = nullptr; // password
    QPushButton *Command1 = nullptr; // "&Login"
    QPushButton *Command2 = nullptr; // "&Quit"
    QPushButton *cmdconninfo = nullptr; // "&Info"
    QLabel *Label3 = nullptr;
    QLabel *lblVersion = nullptr;

public Q_SLOTS:
    void login();
    void giveUp();

protected:
    void reject() override; // the close box and Esc mean Quit
    void showEvent(QShowEvent *e) override;

private:
    void focusWithSelection(QLineEdit *box);
};

} // namespace drav
