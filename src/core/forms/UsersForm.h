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

    void loddata(const QString &userName);
    void makeBlank();
    void nextrec();
    void backrec();
    void getList();
    bool savedata();
    bool isAdding() const { return m_adding; }

    QLineEdit *txtCode = nullptr;
    QComboBox *txtRole = nullptr;
    QLineEdit *txtpass = nullptr;
    QLineEdit *txtretypepass = nullptr;
    QCheckBox *chknotinuse = nullptr;
    QCheckBox *chkrate = nullptr;
    QWidget *frameAdd = nullptr;
    QWidget *frameOk = nullptr;
    QPushButton *cmdNew = nullptr, *cmdEdit = nullptr, *cmdBack = nullptr, *cmdNext = nullptr, *cmdList = nullptr,
                *cmdExit = nullptr, *cmdOk = nullptr, *cmdCancel = nullptr;

private:
    void enablestate(bool on);
    void displayokFrmae(bool on);
    void add();
    void edit();
    void cancel();
    bool checkNewName();
    void neighbour(bool next);
    bool m_adding = false;
    QString m_shown;
};

} // namespace drav
