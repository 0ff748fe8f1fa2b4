#pragma once

#include "ui/keyboard/TypedChanges.h"

#include <QDialog>

class QLineEdit;
class QComboBox;
class QCheckBox;
class QPushButton;
class QWidget;

namespace drav {

// frmuserroletrans, "Define Users and Roles": browse, add and edit users. Users are never deleted; a
// user who may no longer work is marked not in use. Passwords are never loaded back: blank keeps them.
class UsersForm : public QDialog, public TypedChanges {
    Q_OBJECT
public:
    explicit UsersForm(QWidget *parent = nullptr);
    // An Add or Edit under way: Esc asks before its typing is dropped.
    bool hasTypedChanges() const override;
    bool saveTypedChanges() override;

    void loadUser(const QString &userName);
    void makeBlank();
    void nextRecord();
    void previousRecord();
    void getList();
    bool saveData();
    bool isAdding() const { return m_adding; }

    QLineEdit *userBox() const { return m_user; }
    QComboBox *roleBox() const { return m_role; }
    QLineEdit *passwordBox() const { return m_password; }
    QLineEdit *retypeBox() const { return m_retypedPassword; }
    QCheckBox *notInUseBox() const { return m_notInUse; }
    QCheckBox *rateChangeBox() const { return m_rateChange; }
    QWidget *browseButtons() const { return m_browseButtons; }
    QWidget *saveButtons() const { return m_saveButtons; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *editButton() const { return m_edit; }
    QPushButton *backButton() const { return m_back; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *listButton() const { return m_list; }
    QPushButton *exitButton() const { return m_exit; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void setEditingEnabled(bool on);
    void displayokFrmae(bool on);
    void add();
    void edit();
    void cancel();
    bool checkNewName();
    void neighbour(bool next);
    bool m_adding = false;
    QLineEdit *m_user = nullptr;
    QComboBox *m_role = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_retypedPassword = nullptr;
    QCheckBox *m_notInUse = nullptr;
    QCheckBox *m_rateChange = nullptr;
    QWidget *m_browseButtons = nullptr;
    QWidget *m_saveButtons = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_list = nullptr;
    QPushButton *m_exit = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QString m_shown;
};

} // namespace drav
