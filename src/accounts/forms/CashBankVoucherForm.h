#pragma once

#include "accounts/vouchers/CashBankVoucher.h"

#include <QMap>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class DateBox;
class Grid;
class NumberBox;

// "CASH entry....." / "BANK entry....." (cbvchr): cash and bank receipts and payments (CR, CP, BR, BP). The
// header holds the cash or bank ledger, the grid one line per party with its amount; the save adds the cash
// or bank line for the total. Keyboard first: date, Receipt/Payment, number, receipt number, supplier,
// account, then the grid, F9 the narration, Ok.
class CashBankVoucherForm : public QWidget {
    Q_OBJECT
public:
    explicit CashBankVoucherForm(bool bank, QWidget *parent = nullptr);

    // Opened on a saved voucher from elsewhere: saving, Cancel and Delete then close the form.
    void openSaved(const QString &vno);
    void blankLoad();
    // Loads a saved cash or bank voucher; false (after "Sorry no such voucher exist") when none.
    bool loadSaved(const QString &vno);

    void save(bool print = false);
    void cancelEdit();
    void deleteVoucher();
    void printOptions();

    Q_INVOKABLE bool hasTypedChanges() const;
    Q_INVOKABLE bool saveTypedChanges();

    bool isBank() const { return m_bank; }
    bool isReceipt() const;
    QString currentTc() const { return cashBankTc(m_bank, isReceipt()); }
    Grid *grid() const { return m_grid; }
    DateBox *dateBox() const { return m_date; }
    QComboBox *kindBox() const { return m_kind; }
    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *receiptBox() const { return m_receipt; }
    QLineEdit *supplierBox() const { return m_supplier; }
    QLineEdit *accountBox() const { return m_account; }
    QLabel *accountLabel() const { return m_accountCaption; }
    QLabel *balanceLabel() const { return m_balance; }
    QLineEdit *narrationBox() const { return m_narration; }
    QLineEdit *totalBox() const { return m_total; }
    QLineEdit *accountEditor() const { return m_accountEdit; }
    NumberBox *amountEditor() const { return m_amountEdit; }
    QLabel *markLabel() const { return m_markLabel; }
    QLabel *statusLabel() const { return m_status; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *deleteButton() const { return m_delete; }
    bool isLocked() const { return m_locked; }
    bool isNewVoucher() const { return m_isNew; }
    const JournalLine *lineAt(int row) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The grid's tooltip names what the current column takes.
    void showColumnTip();
    void gridLoad();
    void kindChanged();
    void setStatus(const QString &text);
    void proposeCode();
    void proposeReceiptNo();
    void proposeAccount();
    bool checkCode();
    bool checkReceiptNo();
    bool checkAccount();
    bool checkSupplier();
    bool checkDate();
    void pickVoucher(bool ofTheDay);
    void setEntryEnabled(bool on);
    void setMark(MarkStatus mark);
    void showNarration();
    // F7: the keyboard to the first line without an account, a new one when every line has one.
    void continueEntries();
    void closeForm();

    void gridKey(int keyAscii);
    void editCell(int keyAscii);
    bool commitCell(int row, int col, QWidget *editor);
    void afterCommit(int row, int col);
    void accountChosen(int row);
    void amountEntered(int row);
    double updateTotal();
    void deleteEntry();
    CashBankDraft draft() const;

    QLineEdit *m_code = nullptr;         // "tvcode"
    DateBox *m_date = nullptr;           // "tvdate"
    QLabel *m_dayName = nullptr;         // "Label14"
    QComboBox *m_kind = nullptr;         // "trcpPay"
    QLineEdit *m_receipt = nullptr;      // "trcpt"
    QLabel *m_supplierCaption = nullptr; // "Label13"
    QLineEdit *m_supplier = nullptr;     // "TxtSupp"
    QLabel *m_accountCaption = nullptr;  // "ltypac"
    QLineEdit *m_account = nullptr;      // "tbccode"
    QLabel *m_balance = nullptr;         // "LBLAMT"
    Grid *m_grid = nullptr;              // "MSHFlexGrid1"
    QLineEdit *m_accountEdit = nullptr;  // "txedit"
    NumberBox *m_amountEdit = nullptr;   // "zqTxtedt"
    QLineEdit *m_total = nullptr;        // "tcredit"
    QLineEdit *m_narration = nullptr;    // "tvpnarr"
    QLabel *m_markLabel = nullptr;       // "lblmarked"
    QLabel *m_status = nullptr;          // "statuslabel"
    QPushButton *m_ok = nullptr;         // "okbt"
    QPushButton *m_print = nullptr;      // "cmdprint"
    QPushButton *m_cancel = nullptr;     // "cancbt"
    QPushButton *m_delete = nullptr;     // "delvchr"
    QPushButton *m_exit = nullptr;       // "exitcomm"
    QPushButton *m_options = nullptr;    // "Command1"

    bool m_bank = false;
    QMap<int, JournalLine> m_lines; // by grid row
    bool m_isNew = true;
    bool m_validateCode = true;
    bool m_fromLedger = false;
    bool m_locked = false;
    bool m_lineNarr = true;
    bool m_billAdj = false;
    bool m_askSupplier = false;
    bool m_edited = false;
    bool m_inMacro = false;
    MarkStatus m_mark = MarkStatus::None;
    QString m_newType;
    QString m_oldType;
    QString m_loadedTc;
    QString m_oldReceipt;
    QString m_typedAccount;
    QString m_previousNarration; // the line narration entered last, offered to the next line
};

} // namespace drav
