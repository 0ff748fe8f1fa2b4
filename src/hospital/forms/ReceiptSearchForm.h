#pragma once

#include "hospital/indents/ReceiptSearch.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class DateBox;
class Grid;

// "Search Receipt No": finds the hospital's receipts, refunds, credit or debit notes by the patient's
// particulars, the receipt or cheque number, the patient type and the payment date as remembered, and hands
// back the receipt number chosen with Enter or a double click.
class ReceiptSearchForm : public QDialog {
    Q_OBJECT
public:
    explicit ReceiptSearchForm(QWidget *parent = nullptr);

    // Inputs, read when the dialog is shown.
    QString typ;      // "I" IPD, other text OPD (the type is then fixed); blank: any
    int paytype = 0;  // 0 receipts, 1 refunds, 2 credit notes, 3 debit notes
    QString forpatno; // searched at once over all dates
    bool showCancel = false;
    bool notIncludeInZuRequestCancel = false;
    bool hideCancelReceipt = false;
    // Results.
    bool quit = true;
    QString selrectno;

    Grid *grid() const { return m_grid; }
    ReceiptCriteria criteria() const;
    void search();
    // Takes the current line as the choice; a line without a receipt number chooses nothing.
    void chooseCurrent();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadInputs();
    void setUpGrid();

    bool m_loaded = false;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_mobile = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_age = nullptr;
    QComboBox *m_sex = nullptr;
    QLineEdit *m_chequeNo = nullptr;
    QLineEdit *m_receiptNo = nullptr;
    QComboBox *m_sort = nullptr;
    QGroupBox *m_kindFrame = nullptr;
    QList<QRadioButton *> m_kinds;
    QGroupBox *m_typeFrame = nullptr;
    QRadioButton *m_opd = nullptr;
    QRadioButton *m_ipd = nullptr;
    QRadioButton *m_any = nullptr;
    QList<QRadioButton *> m_windows;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QPushButton *m_cancel = nullptr;
    Grid *m_grid = nullptr;
};

} // namespace drav
