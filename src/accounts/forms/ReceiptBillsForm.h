#pragma once

#include "accounts/receipts/BillPayments.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class DateBox;
class Grid;
class NumberBox;

// "Recent Payment of Bills": the unpaid sale bills of a time range; the marked bills are paid by one receipt.
class ReceiptBillsForm : public QWidget {
    Q_OBJECT
public:
    explicit ReceiptBillsForm(QWidget *parent = nullptr);

    Grid *grid() const { return m_grid; }
    QComboBox *rangeBox() const { return m_range; }
    QPushButton *paymentButton() const { return m_payment; }
    // Fills the list anew; `quiet` leaves out "Data Not Found" (the fill at opening).
    void refresh(bool quiet = false);
    void toggleMark(int row);
    void markAll(bool on);
    // Hands the marked bills to the receipt entry.
    void pay();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<UnpaidBill> m_bills; // by grid row - 1
    QComboBox *m_range = nullptr;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QWidget *m_dates = nullptr;
    Grid *m_grid = nullptr;
    QPushButton *m_show = nullptr;
    QPushButton *m_payment = nullptr;
    QPushButton *m_exit = nullptr;
};

// "Payment": takes one receipt for the bills handed over.
class ReceiptEntryDialog : public QDialog {
    Q_OBJECT
public:
    ReceiptEntryDialog(const PaymentSelection &selection, const QString &payer, QWidget *parent = nullptr);

    QString savedReceipt() const { return m_saved; }
    NumberBox *amountBox() const { return m_amount; }
    QLineEdit *modeBox() const { return m_mode; }
    QLineEdit *chequeBox() const { return m_chequeNo; }
    // Saves; then prints by the command: 0 nothing, 1 preview receipt, 2 print receipt, 3 preview bills,
    // 4 print bills.
    void save(int print);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void modeChanged();
    void tenderLeft();

    PaymentSelection m_selection;
    QString m_payer;
    QString m_saved;
    DateBox *m_date = nullptr;
    QLineEdit *m_receiptNo = nullptr;
    QComboBox *m_kind = nullptr;
    QLineEdit *m_mode = nullptr;
    NumberBox *m_amount = nullptr;
    NumberBox *m_tender = nullptr;
    QLabel *m_refund = nullptr;
    QWidget *m_cheque = nullptr;
    QLabel *m_chequeCaption = nullptr;
    QLineEdit *m_chequeNo = nullptr;
    DateBox *m_chequeDate = nullptr;
    QLineEdit *m_bank = nullptr;
};

// Asks in whose name a receipt for several patients is made: one of their names or another typed.
QString askReceiptPayer(const QStringList &names, QWidget *parent = nullptr);

} // namespace drav
