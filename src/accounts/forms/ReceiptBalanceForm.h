#pragma once

#include "accounts/receipts/BalancePayments.h"
#include "ui/keyboard/TypedChanges.h"

#include <QDialog>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace drav {

class DateBox;
class Grid;
class NumberBox;

// "Receive Balance Payment.....": a payment of a hospital patient against the patient's credit sale bills,
// spread over the bills and posted as one voucher; saved payments are browsed, printed and cancelled here.
// Without the hospital link a party's counter credit bills that name no patient are received the same way,
// the party chosen from the outstanding list.
class ReceiptBalanceForm : public QWidget, public TypedChanges {
    Q_OBJECT
public:
    explicit ReceiptBalanceForm(TxCode tc = TxCode::BalancePayment, QWidget *parent = nullptr);

    Grid *grid() const { return m_grid; }
    QLineEdit *patientBox() const { return m_byVisit ? m_visit : m_patient; }
    QLineEdit *ledgerBox() const { return m_ledger; }
    NumberBox *amountBox() const { return m_amount; }
    QLineEdit *codeBox() const { return m_code; }
    QLabel *cancelLabel() const { return m_cancelled; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *showButton() const { return m_show; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelBillButton() const { return m_cancelBill; }

    void add();
    void showBills();
    void spread();
    void save();
    void cancelPayment();
    void loadPayment(const QString &vcode);
    void step(PaymentStep step);
    void showOutstandings();
    // A new payment keyed with an amount asks before its window closes; Yes saves it as Save does.
    bool hasTypedChanges() const override;
    bool saveTypedChanges() override;

private:
    void buildHead(QVBoxLayout *top);
    void buildGridAndFoot(QVBoxLayout *top);
    void buildButtons(QVBoxLayout *top);
    void wireButtons();
    void listPayments();
    void wireFieldChecks();
    void wireGrid();
    void orderFocus();
    // Where the patient is chosen: the patient field in use, or the outstanding list when none is shown.
    QWidget *partyControl() const;
    void setBrowseMode(bool browse);
    bool checkVisit();
    void checkPatient();
    void blank();
    void gridLoad();
    void totals();

    TxCode m_tc;
    bool m_byVisit = false;
    bool m_linked = false;
    bool m_new = false;
    QList<CreditBill> m_bills;
    QString m_party; // the party account chosen from the outstanding list, when no patient is
    QLineEdit *m_patient = nullptr;
    QLineEdit *m_visit = nullptr;
    DateBox *m_date = nullptr;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_ledger = nullptr;
    NumberBox *m_amount = nullptr;
    NumberBox *m_editor = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_address = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_final = nullptr;
    QLabel *m_cancelled = nullptr;
    Grid *m_grid = nullptr;
    QPushButton *m_add = nullptr, *m_back = nullptr, *m_next = nullptr, *m_list = nullptr, *m_save = nullptr,
                *m_cancel = nullptr, *m_cancelBill = nullptr, *m_option = nullptr, *m_preview = nullptr,
                *m_outstandings = nullptr, *m_exit = nullptr, *m_show = nullptr;
};

// "PREVIOUS OUTSTANDING BALANCES": the patients who owe on credit bills, then with `withParties` the parties
// owed on bills that name no patient; the chosen one, or nothing.
std::optional<OutstandingPatient>
chooseOutstandingPatient(bool byVisitNo, bool mayChoose, QWidget *parent = nullptr, bool withParties = false);

} // namespace drav
