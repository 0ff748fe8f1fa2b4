#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;

namespace drav {

// "ShortList" (frmShortList): a column, an operator and a value by which the multiple-choice list marks a
// group of rows. "&Ok" ends with quit false, "&Back", Esc and the close box with quit true.
class ShortListForm : public QDialog {
    Q_OBJECT
public:
    explicit ShortListForm(const QStringList &columns, QWidget *parent = nullptr);
    bool quit() const { return m_quit; }
    QComboBox *field() const { return m_field; }
    QComboBox *op() const { return m_op; }
    QLineEdit *value() const { return m_value; }

private:
    bool m_quit = true;
    QComboBox *m_field = nullptr;
    QComboBox *m_op = nullptr;
    QLineEdit *m_value = nullptr;
};

} // namespace drav
