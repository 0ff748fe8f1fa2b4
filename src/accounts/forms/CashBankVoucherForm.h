#pragma once

#include "accounts/forms/VoucherForm.h"
#include "accounts/vouchers/CashBankVoucher.h"

class QComboBox;

namespace drav {

// "CASH entry....." / "BANK entry....." (cbvchr): cash and bank receipts and payments (CR, CP, BR, BP). The
// header holds the cash or bank ledger, the grid one line per party with its amount; the save adds the cash
// or bank line for the total. Keyboard first: date, Receipt/Payment, number, receipt number, supplier,
// account, then the grid, F9 the narration, Ok.
class CashBankVoucherForm : public VoucherForm {
    Q_OBJECT
public:
    explicit CashBankVoucherForm(bool bank, QWidget *parent = nullptr);

    void blankLoad() override;
    // Loads a saved cash or bank voucher; false (after "Sorry no such voucher exist") when none.
    bool loadSaved(const QString &vno) override;
    bool save(bool print = false) override;
    void printOptions();

    bool isBank() const { return m_bank; }
    bool isReceipt() const;
    TxCode currentTc() const { return cashBankTc(m_bank, isReceipt()); }
    QComboBox *kindBox() const { return m_kind; }
    QLineEdit *receiptBox() const { return m_receipt; }
    QLineEdit *supplierBox() const { return m_supplier; }
    QLineEdit *accountBox() const { return m_account; }
    QLabel *accountLabel() const { return m_accountCaption; }
    QLabel *balanceLabel() const { return m_balance; }
    QLineEdit *totalBox() const { return m_total; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    TxCode voucherTc() const override { return currentTc(); }
    QList<TxCode> pickerTcs() const override;
    std::optional<TxCode> deletableTc() const override { return m_isNew ? std::nullopt : m_loadedTc; }
    QString entryQuestion(int row) const override;
    bool checkCode() override;
    void setEntryEnabled(bool on) override;
    void gridKey(int keyAscii) override;
    void afterCommit(int row, int col) override;
    void refreshTotals() override { updateTotal(); }
    void showNarration() override;
    void lineNarration(int row) override;
    // The grid's tooltip names what the current column takes.
    void enteredCell() override;
    bool reachLinesFault() override;
    int amountColOf(int) const override;
    bool adjustsBills() const override { return m_billAdj; }

private:
    void layOut();
    void gridLoad();
    void kindChanged();
    void showKindName();
    void proposeReceiptNo();
    void proposeAccount();
    bool checkReceiptNo();
    bool checkAccount();
    bool checkSupplier();
    void showLoadedHeader(const LoadedCashBank &v);
    // F7: the keyboard to the first line without an account, a new one when every line has one.
    void continueEntries();
    bool confirmTypeForSave(TxCode tc);
    void printSaved(const CashBankDraft &d, const QString &saved);

    void editCell(int keyAscii);
    void accountChosen(int row);
    void amountEntered(int row);
    double updateTotal();
    CashBankDraft draft() const;

    QComboBox *m_kind = nullptr;         // "trcpPay"
    QLineEdit *m_receipt = nullptr;      // "trcpt"
    QLabel *m_supplierCaption = nullptr; // "Label13"
    QLineEdit *m_supplier = nullptr;     // "TxtSupp"
    QLabel *m_accountCaption = nullptr;  // "ltypac"
    QLineEdit *m_account = nullptr;      // "tbccode"
    QLabel *m_balance = nullptr;         // "LBLAMT"
    QLineEdit *m_total = nullptr;        // "tcredit"
    QPushButton *m_options = nullptr;    // "Command1"

    bool m_bank = false;
    bool m_billAdj = false;
    bool m_askSupplier = false;
    bool m_fixOnLeave = false; // the number was accepted: it and the date lock as the keyboard leaves it
    std::optional<TxCode> m_loadedTc;
    QString m_oldReceipt;
    bool m_receiptProposalFailed = false; // the new voucher's receipt number could not be proposed
};

} // namespace drav
