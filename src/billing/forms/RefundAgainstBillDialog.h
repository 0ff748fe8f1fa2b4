#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;

namespace drav {

// "Against Bill" (frmAgnsBill): one more sale bill for the refund being entered. Leaving "Against Sale Bill
// No:" checks what was typed against the sale bills the refund can take (the list opens for anything else);
// the bill so chosen stands, no longer editable. OK takes it; Esc and the close box take nothing.
class RefundAgainstBillDialog : public QDialog {
    Q_OBJECT
public:
    // The picker answers the sale bill a typed text stands for; empty when none was chosen.
    using Picker = std::function<QString(const QString &typed)>;
    explicit RefundAgainstBillDialog(Picker picker, QWidget *parent = nullptr);

    QLineEdit *saleBillBox() const { return m_saleBill; }
    // The sale bill chosen, trimmed; empty when none.
    QString saleBill() const;

private:
    bool checkSaleBill();
    void ok();

    Picker m_picker;
    QLineEdit *m_saleBill = nullptr;
};

} // namespace drav
