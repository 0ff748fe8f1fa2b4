#pragma once

#include "billing/savedbills/AgainstBill.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace drav {

// "Against Bill" (frmAgnsBill for the sale refund form, frmIPDAgnsBill for the indoor-patient refund form):
// asks which sale bill a refund is made against. Leaving the box checks the typed number against the
// kind's sale bills through the pick list; a chosen bill fills the box and locks it, so a bill is chosen
// once per opening. OK gives the box's text; Esc and the close box give nothing.
class AgainstBillForm : public QDialog {
    Q_OBJECT
public:
    explicit AgainstBillForm(AgainstBillKind kind, QWidget *parent = nullptr);

    // The chosen bill number; empty when nothing was chosen or the dialog was cancelled.
    QString answer() const;
    bool cancelled() const { return m_cancelled; }
    AgainstBillKind kind() const { return m_kind; }
    QLineEdit *saleBillBox() const { return m_bill; }
    QPushButton *okButton() const { return m_ok; }

public slots:
    void reject() override;

private:
    bool chooseBill();

    AgainstBillKind m_kind;
    bool m_cancelled = true;
    bool m_lockOnLeave = false; // a bill was chosen: the box locks as the keyboard leaves it
    QLineEdit *m_bill = nullptr;
    QPushButton *m_ok = nullptr;
};

// The refund forms' use of it (F8): the chosen sale bill number, or empty.
QString askAgainstBill(AgainstBillKind kind, QWidget *parent = nullptr);

} // namespace drav
