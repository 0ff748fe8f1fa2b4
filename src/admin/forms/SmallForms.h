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
    QLineEdit *oldPasswordBox() const { return m_oldPassword; }
    QLineEdit *newPasswordBox() const { return m_newPassword; }
    QLineEdit *retypeBox() const { return m_retypedPassword; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    void save();
    // The change that must be made before the program opens: the initial manager password is refused as
    // the new one, and Cancel or Esc ends the program.
    void requireChangeOf(const QString &initialPassword);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_oldPassword = nullptr;
    QLineEdit *m_newPassword = nullptr;
    QLineEdit *m_retypedPassword = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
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
    QLineEdit *codeBox() const { return m_code; }
    QLabel *challengeLabel() const { return m_challengeLabel; }
    bool allowrun = false;
    qint64 challengeNumber() const { return m_challenge; }
    bool checkCanRun();

private:
    QLineEdit *m_code = nullptr;
    QLabel *m_challengeLabel = nullptr;
    QPushButton *m_ok = nullptr;     // "&OK"
    QPushButton *m_cancel = nullptr; // "&Cancel"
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
    QLabel *m_dsnName = nullptr;
    QLabel *m_exePath = nullptr;
    QLabel *m_databasePath = nullptr;
    QLabel *m_databaseKind = nullptr;
    QLabel *m_developer = nullptr;
    QLabel *m_developedByLabel = nullptr;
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
    QPushButton *m_backUp = nullptr; // "B&ack Up"
    QPushButton *m_bye = nullptr;    // "&Bye"
    QLabel *m_caption = nullptr;
    QLabel *m_warning = nullptr;
};

} // namespace drav
