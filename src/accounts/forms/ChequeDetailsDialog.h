#pragma once

#include "core/numbering/Voucher.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace drav {

class DateBox;

// "Cheque Details" (frmChequeDetails): the narration of one voucher line and, for a bank line, its cheque
// number, date and drawn-on bank. Close, Esc, the close box and Enter in the narration write the values back
// into the line. Leaving the cheque number warns when the account has the same cheque in another voucher.
class ChequeDetailsDialog : public QDialog {
    Q_OBJECT
public:
    struct Setup {
        bool cashTransaction = true; // narration only
        QString transactionType;     // "RECEIPT" or "PAYMENT"
        QString accountCode;         // the cash or bank account of the voucher
        QString vcode;               // lines of this voucher are not compared
    };
    ChequeDetailsDialog(Voucher &line, const Setup &setup, QWidget *parent = nullptr);

    QLineEdit *narrationBox() const { return m_narration; }
    QLineEdit *chequeNoBox() const { return m_chequeNo; }
    QLineEdit *bankBox() const { return m_bank; }
    QPushButton *closeButton() const { return m_close; }

    void done(int result) override;
    // The characters of a narration the box shows at once.
    static constexpr int kNarrationShown = 80;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool isPayment() const;
    void writeBack();
    void insertMacro();

    Voucher &m_line;
    Setup m_setup;
    QGroupBox *m_chequeFrame = nullptr; // "Frame1"
    QLineEdit *m_chequeNo = nullptr;    // "tchqno"
    DateBox *m_chequeDate = nullptr;    // "tchqdt"
    QLineEdit *m_bank = nullptr;        // "tbankname"
    QLineEdit *m_narration = nullptr;   // "tnarr"
    QPushButton *m_close = nullptr;     // "cmdClose"
};

} // namespace drav
