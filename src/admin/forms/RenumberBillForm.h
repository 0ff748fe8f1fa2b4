#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class Connection;

// "Change Billnos." (frmchnbill): gives one saved bill of the chosen kind a new number, carried into its
// heads, item rows and voucher lines by the shared renumbering.
class RenumberBillForm : public QWidget {
    Q_OBJECT
public:
    explicit RenumberBillForm(Connection &conn, QWidget *parent = nullptr);

    QString tc() const { return m_tc; }
    QRadioButton *option(const QString &tc) const;
    QLineEdit *previousBox() const { return m_previous; }
    QLineEdit *newBox() const { return m_new; }
    QPushButton *changeButton() const { return m_change; }
    void change();

private:
    bool checkPrevious();
    bool checkNew();
    bool billExists(const QString &billNo) const;

    Connection &m_conn;
    QString m_tc = QStringLiteral("XX"); // no bill carries it until a kind is chosen
    QList<QRadioButton *> m_options;
    QLineEdit *m_previous = nullptr;
    QLineEdit *m_new = nullptr;
    QPushButton *m_change = nullptr;
};

} // namespace drav
