#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class DateBox;

// "Credit Card Details": the card (or authorisation) number, bank and date of a card payment of a bill.
// The caller sets the three fields, shows the dialog and reads them back: "F5: &Ok" takes what was typed,
// "Esc: &Cancel" leaves them as the caller set them. Of a card number only the last four digits are kept
// or shown. F2 in the bank field picks the card machine's bank.
class CreditCardDetailsDialog : public QDialog {
    Q_OBJECT
public:
    explicit CreditCardDetailsDialog(QWidget *parent = nullptr);

    QString cardno;
    QString bankname;
    QDate carddate;

    // Shows the fields as the caller set them.
    void load();

    QLineEdit *cardBox() const { return m_card; }
    QLineEdit *bankBox() const { return m_bank; }
    DateBox *dateBox() const { return m_date; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeFields();
    void pickBank();

    QLineEdit *m_card = nullptr;
    QLineEdit *m_bank = nullptr;
    DateBox *m_date = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

// "Credit Card Bank": the bank of the card machine, a code of table CreditCardBank. `quit` stays true unless
// "&Ok" closes it with a bank chosen.
class CreditCardBankDialog : public QDialog {
    Q_OBJECT
public:
    explicit CreditCardBankDialog(const QString &crbank = {}, QWidget *parent = nullptr);

    QString crbank;
    bool quit = true;

    QLineEdit *bankBox() const { return m_bank; }
    QLabel *nameLabel() const { return m_name; }
    QPushButton *okButton() const { return m_ok; }

private:
    bool checkBank();
    void ok();

    QLineEdit *m_bank = nullptr;
    QLabel *m_name = nullptr;
    QPushButton *m_ok = nullptr;
};

// Makes openNamedForm("frmCreditCardDet") show the card details dialog: inputs and outputs "cardno",
// "bankname" and "carddate".
void installCardDetailsOpener();

} // namespace drav
