#pragma once

#include "billing/savedbills/BillCancel.h"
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

    QRadioButton *saleOption() const { return m_sale; }
    QRadioButton *saleReturnOption() const { return m_saleReturn; }
    QRadioButton *saleRefundOption() const { return m_saleRefund; }
    QRadioButton *purchaseOption() const { return m_purchase; }
    QLineEdit *billNoBox() const { return m_billNo; }
    DateBox *billDate() const { return m_billDate; }
    NumberBox *billAmount() const { return m_billAmount; }
    QLineEdit *clientBox() const { return m_client; }
    QLineEdit *patNoBox() const { return m_patientNo; }
    QLineEdit *reasonBox() const { return m_reason; }
    QPushButton *showButton() const { return m_show; }
    QPushButton *cancelBillButton() const { return m_cancelBill; }
    QPushButton *resetButton() const { return m_reset; }
    QPushButton *exitButton() const { return m_exit; }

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
    QRadioButton *m_sale = nullptr;
    QRadioButton *m_saleReturn = nullptr;
    QRadioButton *m_saleRefund = nullptr;
    QRadioButton *m_purchase = nullptr;
    QLineEdit *m_billNo = nullptr;
    DateBox *m_billDate = nullptr;
    NumberBox *m_billAmount = nullptr;
    QLineEdit *m_client = nullptr;
    QLineEdit *m_patientNo = nullptr;
    QLineEdit *m_reason = nullptr;
    QPushButton *m_show = nullptr;
    QPushButton *m_cancelBill = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_exit = nullptr;
};

} // namespace drav
