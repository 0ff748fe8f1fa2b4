#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace drav {

class Connection;

// "Change Item Code" (frmchangeitemcode): the shown item's code and name, and the new code it is given when
// OK is pressed. A refusal keeps the dialog open; after the change `code()` is the new code.
class ChangeItemCodeDialog : public QDialog {
    Q_OBJECT
public:
    ChangeItemCodeDialog(Connection &conn, const QString &code, QWidget *parent = nullptr);
    QString code() const { return m_code; }
    bool isChanged() const { return m_changed; }
    QLineEdit *newCodeBox() const { return m_newCode; }
    QPushButton *okButton() const { return m_ok; }
    void change();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Connection &m_conn;
    QString m_code;
    bool m_changed = false;
    QLineEdit *m_newCode = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace drav
