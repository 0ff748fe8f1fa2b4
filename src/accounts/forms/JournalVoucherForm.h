#pragma once

#include "accounts/vouchers/JournalVoucher.h"

#include <QMap>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class DateBox;
class Grid;
class NumberBox;

// "Journal Voucher" (vouchr): enters, shows, edits, marks and deletes the vouchers of one transaction code
// ("JV"), whose lines debit and credit any ledgers. Keyboard first: date, number, then the grid (side,
// account, amount per line) until the voucher balances, the narration, Ok.
class JournalVoucherForm : public QWidget {
    Q_OBJECT
public:
    explicit JournalVoucherForm(QWidget *parent = nullptr);

    // Opened on a saved voucher from elsewhere: saving, Cancel and Delete then close the form.
    void openSaved(const QString &vno);
    // Clears the form to a blank new voucher.
    void blankLoad();
    // Loads a saved voucher of the form's code; false (after "Sorry no such voucher exist") when none.
    bool loadSaved(const QString &vno);

    // Ok, and Save & Print (`print`), which prints the saved voucher.
    void save(bool print = false);
    void cancelEdit();
    void deleteVoucher();

    Q_INVOKABLE bool hasTypedChanges() const;
    Q_INVOKABLE bool saveTypedChanges();

    Grid *grid() const { return m_grid; }
    QLineEdit *codeBox() const { return m_code; }
    DateBox *dateBox() const { return m_date; }
    QLineEdit *narrationBox() const { return m_narration; }
    QLineEdit *refNoBox() const { return m_refNo; }
    QLineEdit *debitBox() const { return m_debit; }
    QLineEdit *creditBox() const { return m_credit; }
    QLineEdit *accountEditor() const { return m_accountEdit; }
    NumberBox *amountEditor() const { return m_amountEdit; }
    QLabel *markLabel() const { return m_markLabel; }
    QLabel *dayLabel() const { return m_dayName; }
    QLabel *statusLabel() const { return m_status; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *exitButton() const { return m_exit; }
    bool isLocked() const { return m_locked; }
    QString voucherType() const { return m_newType; }
    MarkStatus markStatus() const { return m_mark; }
    // The line of a grid row, if it has one.
    const JournalLine *lineAt(int row) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void gridLoad();
    void setStatus(const QString &text);
    void proposeCode();
    bool checkCode();
    bool checkDate();
    void takeCode();
    void pickVoucher(bool ofTheDay);
    void lockScreen();
    void setEntryEnabled(bool on);
    void setMark(MarkStatus mark);
    void chooseType();
    void showNarration();
    void closeForm();

    void gridKey(int keyAscii);
    void setSide(const QString &side);
    void editAccount(int keyAscii);
    void editAmount(int keyAscii);
    bool commitCell(int row, int col, QWidget *editor);
    void afterCommit(int row, int col);
    void accountChosen(int row);
    void amountEntered(int row, int col);
    void lineNarration(int row);
    DraftTotals updateTotals();
    double balancingAmount(const QString &side) const;
    void deleteEntry();
    JournalLine &lineOf(int row);
    JournalDraft draft() const;

    // Controls, named as the voucher forms name them.
    QLineEdit *m_code = nullptr;        // "tvcode"
    DateBox *m_date = nullptr;          // "tvdate"
    QLabel *m_dayName = nullptr;        // "Label14"
    QLineEdit *m_narration = nullptr;   // "tvpnarr"
    QLabel *m_refLabel = nullptr;       // "Label5"
    QLineEdit *m_refNo = nullptr;       // "txtrefno"
    Grid *m_grid = nullptr;             // "MSHFlexGrid1"
    QLineEdit *m_accountEdit = nullptr; // "txedit"
    NumberBox *m_amountEdit = nullptr;  // "zqTxtedt"
    QLineEdit *m_debit = nullptr;       // "tdebit"
    QLineEdit *m_credit = nullptr;      // "tcredit"
    QLabel *m_markLabel = nullptr;      // "lblmark"
    QLabel *m_status = nullptr;         // "statuslabel"
    QPushButton *m_ok = nullptr;        // "okbt"
    QPushButton *m_print = nullptr;     // "cmdprint"
    QPushButton *m_cancel = nullptr;    // "cancbt"
    QPushButton *m_delete = nullptr;    // "cmddel"
    QPushButton *m_exit = nullptr;      // "exitcomm"

    QString m_tc = QStringLiteral("JV");
    QMap<int, JournalLine> m_lines; // by grid row
    bool m_isNew = true;
    bool m_validateCode = true;
    bool m_fromLedger = false;
    bool m_locked = false;
    bool m_lineNarr = false;
    bool m_askRefNo = false;
    bool m_edited = false;
    bool m_inMacro = false;
    MarkStatus m_mark = MarkStatus::None;
    QString m_newType; // chosen with Alt+F5; kept for the vouchers saved after
    QString m_oldType; // of the loaded voucher
    QString m_typedAccount;
    QString m_previousNarration; // the line narration entered last, offered to the next line
};

} // namespace drav
