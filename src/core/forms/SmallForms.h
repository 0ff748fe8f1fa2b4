#pragma once

#include <QDialog>

class QLineEdit;
class QLabel;
class QPushButton;

namespace drav {

// frmchangepassword, "Change Password In Dravolin": the logged-on user changes his own password.
class ChangePasswordForm : public QDialog {
    Q_OBJECT
public:
    explicit ChangePasswordForm(QWidget *parent = nullptr);
    QLineEdit *txtoldpassword = nullptr;
    QLineEdit *txtnewpassword = nullptr;
    QLineEdit *txtretype = nullptr;
    QPushButton *cmdsave = nullptr;
    QPushButton *Cmdcancel = nullptr;
    void save();
    // The change that must be made before the program opens: the initial manager password is refused as
    // the new one, and Cancel or Esc ends the program.
    void requireChangeOf(const QString &initialPassword);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_notice = nullptr;
    QString m_initial;
};

// FRMCHKRUN, "Authenticating running command": the code an administrator gives for a maintenance command.
// `allowrun` is read after the modal show. A few wrong codes close the prompt.
class MaintenancePrompt : public QDialog {
    Q_OBJECT
public:
    explicit MaintenancePrompt(bool challenge, QWidget *parent = nullptr);
    bool allowrun = false;
    qint64 challengeNumber() const { return m_challenge; }
    QLineEdit *Text1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr; // "&OK"
    QPushButton *Command2 = nullptr; // "&Cancel"
    bool chkrun();

private:
    qint64 m_challenge = 0;
    int m_tries = 0;
};

// frmabout, "Software Information".
class AboutForm : public QDialog {
    Q_OBJECT
public:
    explicit AboutForm(QWidget *parent = nullptr);
    QLabel *Label2 = nullptr, *Label4 = nullptr, *Label6 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override; // any key closes it
};

// frmGoodBye, "Good Bye...": reports whether the user wants a backup before the program ends.
class GoodByeForm : public QDialog {
    Q_OBJECT
public:
    explicit GoodByeForm(QWidget *parent = nullptr);
    QString showcaption = QStringLiteral("Hope you Enjoyed Working with Zuvanta");
    QString warnmsg = QStringLiteral("It's highly recommendable to take the backup of your database at regular "
                                     "intervals to avoid any loss of Data");
    bool showbackupbutton = false;
    bool dobackup = false;
    QPushButton *cmdBackUp = nullptr; // "B&ack Up"
    QPushButton *Command1 = nullptr;  // "&Bye"

protected:
    void showEvent(QShowEvent *e) override;

private:
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
};

} // namespace drav
