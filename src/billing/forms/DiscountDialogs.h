#pragma once

#include <QDialog>

class QPushButton;

namespace drav {

class NumberBox;

// "Define Discount % in Bill" (frmDefaultdiscount): one discount percentage for every row of the bill.
// The opener sets `discper`, shows it modally and, when `quit` comes back false, reads `discper`.
// OK takes the box's number (an empty box is 0); Cancel, Esc and the close box leave quit true.
class DefaultDiscountForm : public QDialog {
    Q_OBJECT
public:
    explicit DefaultDiscountForm(QWidget *parent = nullptr);

    double discper = 0;
    bool quit = true;

    void load();
    NumberBox *discBox() const { return m_disc; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ok();
    bool m_loaded = false;
    NumberBox *m_disc = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

// "Adjust Discount" (frmTaxAdjust): a discount for the whole bill, typed as a percentage of the amount
// before discount (worked into the amount when the box is left) or as an amount. The opener sets
// `totbillamt`, shows it modally and, when `isQuit` comes back false, spreads `discountAdj` over its rows.
// F2 (or its button) takes the amount, first working in a percentage typed and not yet left; Esc, its
// button and the close box cancel. Empty boxes read as 0.
class TaxAdjustForm : public QDialog {
    Q_OBJECT
public:
    explicit TaxAdjustForm(QWidget *parent = nullptr);

    double discountAdj = 0;
    bool isQuit = true;
    double totbillamt = 0;

    void load();
    NumberBox *billAmountBox() const { return m_billAmt; }
    NumberBox *percentBox() const { return m_percent; }
    NumberBox *amountBox() const { return m_amount; }
    QPushButton *adjustButton() const { return m_adjust; }
    QPushButton *cancelButton() const { return m_cancel; }

    void adjust();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Works the percentage into the amount; false (after saying so) when the percentage is refused.
    bool applyPercent();

    bool m_loaded = false;
    bool m_percentPending = false;
    NumberBox *m_billAmt = nullptr;
    NumberBox *m_percent = nullptr;
    NumberBox *m_amount = nullptr;
    QPushButton *m_adjust = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace drav
