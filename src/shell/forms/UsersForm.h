#pragma once

#include <QDialog>

class QLineEdit;
class QComboBox;
class QCheckBox;
class QPushButton;
class QWidget;

namespace drav {

// frmuserroletrans, "Define Users and Roles": browse, add and edit users. Users are never deleted; a
// user who may no longer work is marked not in use. Passwords are never loaded back: blank keeps them.
class UsersForm : public QDialog {
    Q_OBJECT
public:
    explicit UsersForm(QWidget *parent = nullptr);
    // An Add or Edit under way: Esc asks before its typing is dropped.
    Q_INVOKABLE bool hasTypedChanges() const;
    Q_INVOKABLE bool saveTypedChanges();

    void loadUser(const QString &userName);
    void makeBlank();
    void nextRecord();
    void previousRecord();
    void getList();
    bool saveData();
    bool isAdding() const { return m_adding; }

    QLineEdit *userBox() const { return m_txtCode; }
    QComboBox *roleBox() const { return m_txtRole; }
    QLineEdit *passwordBox() const { return m_txtPass; }
    QLineEdit *retypeBox() const { return m_txtRetype; }
    QCheckBox *notInUseBox() const { return m_chkNotInUse; }
    QCheckBox *rateChangeBox() const { return m_chkRate; }
    QWidget *browseButtons() const { return m_frameAdd; }
    QWidget *saveButtons() const { return m_frameOk; }
    QPushButton *addButton() const { return m_cmdNew; }
    QPushButton *editButton() const { return m_cmdEdit; }
    QPushButton *backButton() const { return m_cmdBack; }
    QPushButton *nextButton() const { return m_cmdNext; }
    QPushButton *listButton() const { return m_cmdList; }
    QPushButton *exitButton() const { return m_cmdExit; }
    QPushButton *okButton() const { return m_cmdOk; }
    QPushButton *cancelButton() const { return m_cmdCancel; }

private:
    void setEditingEnabled(bool on);
    void displayokFrmae(bool on);
    void add();
    void edit();
    void cancel();
    bool checkNewName();
    void neighbour(bool next);
    bool m_adding = false;
    QLineEdit *m_txtCode = nullptr;
    QComboBox *m_txtRole = nullptr;
    QLineEdit *m_txtPass = nullptr;
    QLineEdit *m_txtRetype = nullptr;
    QCheckBox *m_chkNotInUse = nullptr;
    QCheckBox *m_chkRate = nullptr;
    QWidget *m_frameAdd = nullptr;
    QWidget *m_frameOk = nullptr;
    QPushButton *m_cmdNew = nullptr;
    QPushButton *m_cmdEdit = nullptr;
    QPushButton *m_cmdBack = nullptr;
    QPushButton *m_cmdNext = nullptr;
    QPushButton *m_cmdList = nullptr;
    QPushButton *m_cmdExit = nullptr;
    QPushButton *m_cmdOk = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QString m_shown;
};

} // namespace drav
