#pragma once

#include "billing/salebill/SaleBillCommands.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace drav {

class DateBox;

// "Choose Sales" (frmchooseSaleBill): finds a saved sale or sale return by date range, number and patient.
// The caller sets the code, the kind of bills and the caption, shows it modally and reads billCode(): empty
// when nothing was chosen. F5 or "F5: Show" fills the list; Enter or a double-click on a bill chooses it.
class SaleBillChooser : public QDialog {
    Q_OBJECT
public:
    explicit SaleBillChooser(QWidget *parent = nullptr);
    void setBills(TxCode tc, BillPayKind kind, const QString &caption);
    QString billCode() const { return m_billCode; }
    // Fills the list from the chosen range and the typed texts.
    void showData();

    QRadioButton *allOption() const { return m_all; }
    QRadioButton *todayOption() const { return m_today; }
    QRadioButton *sevenDaysOption() const { return m_days7; }
    QRadioButton *specificOption() const { return m_specific; }
    DateBox *fromBox() const { return m_from; }
    DateBox *toBox() const { return m_to; }
    QLineEdit *billNoBox() const { return m_billNo; }
    QLineEdit *patientBox() const { return m_patient; }
    QTableWidget *list() const { return m_list; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void choose(int row);

    TxCode m_tc = TxCode::Sale;
    BillPayKind m_kind = BillPayKind::Any;
    QString m_billCode;
    QRadioButton *m_all = nullptr;
    QRadioButton *m_today = nullptr;
    QRadioButton *m_days7 = nullptr;
    QRadioButton *m_days30 = nullptr;
    QRadioButton *m_specific = nullptr;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QLineEdit *m_billNo = nullptr;
    QLineEdit *m_patient = nullptr;
    QPushButton *m_show = nullptr;
    QTableWidget *m_list = nullptr;
};

} // namespace drav
