#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace drav {

// "Change Billno": another number for a bill whose number its code already has. "&Change" takes a number
// that is not blank and that no bill of the code has; "E&xit" or closing gives up (`flag` false).
class NewBillNoDialog : public QDialog {
    Q_OBJECT
public:
    NewBillNoDialog(const QString &oldBillNo, const QString &tc, QWidget *parent = nullptr);

    bool flag() const { return m_flag; }
    QString newBillNo() const;
    QLineEdit *numberBox() const { return m_newNo; }

private:
    void change();

    QString m_tc;
    bool m_flag = false;
    QLabel *m_previousNo = nullptr;
    QLineEdit *m_newNo = nullptr;
};

// Installs the window behind the form name "frmnewbillno" (inputs "oldbillno" and "tc"; answers "flag" and
// "txtnewno").
void installNewBillNoDialog();

} // namespace drav
