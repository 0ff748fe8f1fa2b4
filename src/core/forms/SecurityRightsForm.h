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
    QLineEdit *Text1 = nullptr;      // "User Name"
    QPushButton *Command3 = nullptr; // "S&how"
    QPushButton *Command1 = nullptr; // "&Save"
    QPushButton *Command4 = nullptr; // "&Cancel"
    QPushButton *Command2 = nullptr; // "&Exit"
    // The boxes in the form's order; each carries its tag ("chkSALAdd" ...) in the property "tag".
    const QList<QCheckBox *> &boxes() const { return m_boxes; }
    QCheckBox *box(const QString &tag) const;

    void show_();
    void save();
    void cancel();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QList<QCheckBox *> m_boxes;
};

} // namespace drav
