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
    // The controls tests and the start routine work through; each keeps its objectName.
    QLineEdit *oldPasswordBox() const { return m_txtoldpassword; }
    QLineEdit *newPasswordBox() const { return m_txtnewpassword; }
    QLineEdit *retypeBox() const { return m_txtretype; }
    QPushButton *saveButton() const { return m_cmdsave; }
    QPushButton *cancelButton() const { return m_cmdcancel; }
    void save();
    // The change that must be made before the program opens: the initial manager password is refused as
    // the new one, and Cancel or Esc ends the program.
    void requireChangeOf(const QString &initialPassword);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_txtoldpassword = nullptr;
    QLineEdit *m_txtnewpassword = nullptr;
    QLineEdit *m_txtretype = nullptr;
    QPushButton *m_cmdsave = nullptr;
    QPushButton *m_cmdcancel = nullptr;
    QLabel *m_notice = nullptr;
    QString m_initial;
};

// FRMCHKRUN, "Authenticating running command": the code an administrator gives for a maintenance command.
// `allowrun` is read after the modal show. A few wrong codes close the prompt.
class MaintenancePrompt : public QDialog {
    Q_OBJECT
public:
    explicit MaintenancePrompt(bool challenge, QWidget *parent = nullptr);
    // The code box and the challenge shown above it; each keeps its objectName.
    QLineEdit *codeBox() const { return m_text1; }
    QLabel *challengeLabel() const { return m_label1; }
    bool allowrun = false;
    qint64 challengeNumber() const { return m_challenge; }
    bool checkCanRun();

private:
    QLineEdit *m_text1 = nullptr;
    QLabel *m_label1 = nullptr;
    QPushButton *m_command1 = nullptr; // "&OK"
    QPushButton *m_command2 = nullptr; // "&Cancel"
    qint64 m_challenge = 0;
    int m_tries = 0;
};

// frmabout, "Software Information".
class AboutForm : public QDialog {
    Q_OBJECT
public:
    explicit AboutForm(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *e) override; // any key closes it

private:
    QLabel *m_label2 = nullptr;
    QLabel *m_label4 = nullptr;
    QLabel *m_label6 = nullptr;
    QLabel *m_label8 = nullptr;
    QLabel *m_label9 = nullptr;
    QLabel *m_label10 = nullptr;
};

// frmGoodBye, "Good Bye...": reports whether the user wants a backup before the program ends.
class GoodByeForm : public QDialog {
    Q_OBJECT
public:
    explicit GoodByeForm(QWidget *parent = nullptr);
    QString showcaption = QStringLiteral("Hope you Enjoyed Working with Zuvanta");
    QString warnmsg =
        QStringLiteral("It's highly recommendable to take the backup of your database at regular "
                       "intervals to avoid any loss of Data");
    bool showbackupbutton = false;
    bool dobackup = false;

protected:
    void showEvent(QShowEvent *e) override;

private:
    QPushButton *m_cmdBackUp = nullptr; // "B&ack Up"
    QPushButton *m_command1 = nullptr;  // "&Bye"
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
};

} // namespace drav
