#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace drav {

// frmSecurityRights, "Rights of Users": 24 boxes, eight kinds by New, Edit and Cancel. "&Show" fixes the user
// and ticks the stored rights; "&Save" replaces the user's rights by the ticked boxes in one transaction.
class SecurityRightsForm : public QDialog {
    Q_OBJECT
public:
    explicit SecurityRightsForm(QWidget *parent = nullptr);
    // The controls tests and the start routine work through; each keeps its objectName.
    QLineEdit *userBox() const { return m_user; }
    QPushButton *showButton() const { return m_show; }
    QPushButton *saveButton() const { return m_save; }
    // The boxes in the form's order; each carries its tag ("chkSALAdd" ...) in the property "tag".
    const QList<QCheckBox *> &boxes() const { return m_boxes; }
    QCheckBox *box(const QString &tag) const;

    void show_();
    void save();
    void cancel();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QLineEdit *m_user = nullptr;     // "User Name"
    QPushButton *m_show = nullptr;   // "&Show"
    QPushButton *m_save = nullptr;   // "&Save"
    QPushButton *m_cancel = nullptr; // "&Cancel"
    QPushButton *m_exit = nullptr;   // "&Exit"
    QList<QCheckBox *> m_boxes;
};

} // namespace drav
