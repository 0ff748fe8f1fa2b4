#pragma once

#include "billing/operations/BillCancel.h"
#include "core/numbering/TxCode.h"

#include <QWidget>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class DateBox;
class NumberBox;

// "Cancel Sale Bill" (frmCancelBills): cancels one saved sale, sale return, sale refund or purchase bill.
// The user chooses the kind, names the bill (typed, or picked from the list of that kind's bills as the box
// is left), may show its details, gives a reason and confirms twice. A bill linked with the hospital needs
// the hospital connection and the hospital's authorisation ("sydravcanbl"). One instance serves several
// cancellations; it closes when the user wants no other.
class BillCancelForm : public QWidget {
    Q_OBJECT
public:
    explicit BillCancelForm(QWidget *parent = nullptr);

    // The transaction code of the chosen kind ("SA", "SR", "PU", "ST").
    QString tc() const;
    void assignTc();
    // The bill the form names: the typed number under the chosen kind.
    BillKey billKey() const;
    // Empties the bill number, details and reason, dates the form today and puts the cursor in the number.
    void blank();
    // Asks twice, cancels the bill and reports, then resets and asks whether another bill is to be cancelled.
    void callCancellationFunction();

    void showBill();
    void cancelBill();
    void reset();

    QRadioButton *saleOption() const { return m_optSale; }
    QRadioButton *saleReturnOption() const { return m_optSaleReturn; }
    QRadioButton *saleRefundOption() const { return m_optSaleRefund; }
    QRadioButton *purchaseOption() const { return m_optPurchase; }
    QLineEdit *billNoBox() const { return m_txtBillNo; }
    DateBox *billDate() const { return m_dtBillDate; }
    NumberBox *billAmount() const { return m_zqBillAmount; }
    QLineEdit *clientBox() const { return m_txtBillClient; }
    QLineEdit *patNoBox() const { return m_txtPatNo; }
    QLineEdit *reasonBox() const { return m_txtReason; }
    QPushButton *showButton() const { return m_cmdShow; }
    QPushButton *cancelBillButton() const { return m_cmdCancelBill; }
    QPushButton *resetButton() const { return m_cmdReset; }
    QPushButton *exitButton() const { return m_cmdExit; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    QWidget *buildChoice();
    QWidget *buildDetails();
    bool checkBillNo();
    void clearFields();
    void unload();
    // Hospital bills: the connection and the hospital's authorisation come first.
    bool hospitalAllows(const SavedBill &bill);
    std::optional<SavedBill> namedBill();

    TxCode m_code = TxCode::Sale;
    bool m_shown = false;
    QRadioButton *m_optSale = nullptr;
    QRadioButton *m_optSaleReturn = nullptr;
    QRadioButton *m_optSaleRefund = nullptr;
    QRadioButton *m_optPurchase = nullptr;
    QLineEdit *m_txtBillNo = nullptr;
    DateBox *m_dtBillDate = nullptr;
    NumberBox *m_zqBillAmount = nullptr;
    QLineEdit *m_txtBillClient = nullptr;
    QLineEdit *m_txtPatNo = nullptr;
    QLineEdit *m_txtReason = nullptr;
    QPushButton *m_cmdShow = nullptr;
    QPushButton *m_cmdCancelBill = nullptr;
    QPushButton *m_cmdReset = nullptr;
    QPushButton *m_cmdExit = nullptr;
};

} // namespace drav
