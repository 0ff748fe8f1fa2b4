#pragma once

#include "accounts/forms/VoucherForm.h"

namespace drav {

// "Journal Voucher" (vouchr): enters, shows, edits, marks and deletes the vouchers of one transaction code
// ("JV"), whose lines debit and credit any ledgers. Keyboard first: date, number, then the grid (side,
// account, amount per line) until the voucher balances, the narration, Ok.
class JournalVoucherForm : public VoucherForm {
    Q_OBJECT
public:
    explicit JournalVoucherForm(QWidget *parent = nullptr);

    void blankLoad() override;
    bool loadSaved(const QString &vno) override;
    bool save(bool print = false) override;

    QLineEdit *refNoBox() const { return m_refNo; }
    QLineEdit *debitBox() const { return m_debit; }
    QLineEdit *creditBox() const { return m_credit; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    TxCode voucherTc() const override { return m_tc; }
    QString entryQuestion(int row) const override;
    bool checkCode() override;
    void setEntryEnabled(bool on) override;
    void gridKey(int keyAscii) override;
    void afterCommit(int row, int col) override;
    void refreshTotals() override { updateTotals(); }
    void showNarration() override;
    void lineNarration(int row) override;
    void loadPicked(const QString &vno) override;
    QString linesRefusal() const override;
    bool reachLinesFault() override;
    int amountColOf(int row) const override;

private:
    void layOut();
    void gridLoad();
    void takeCode();
    void setSide(const QString &side);
    void editAccount(int keyAscii);
    void editAmount(int keyAscii);
    void accountChosen(int row);
    void amountEntered(int row, int col);
    // After an amount: Ok once the voucher balances, else the next row with the side that balances.
    void moveOnFrom(int row, const DraftTotals &t);
    DraftTotals updateTotals();
    // The debit and credit of the grid's lines, as the totals show them.
    DraftTotals gridTotals() const;
    double balancingAmount(const QString &side) const;
    JournalDraft draft() const;

    QLabel *m_refLabel = nullptr;  // "Label5"
    QLineEdit *m_refNo = nullptr;  // "txtrefno"
    QLineEdit *m_debit = nullptr;  // "tdebit"
    QLineEdit *m_credit = nullptr; // "tcredit"

    TxCode m_tc = TxCode::Journal;
    bool m_askRefNo = false;
};

} // namespace drav
