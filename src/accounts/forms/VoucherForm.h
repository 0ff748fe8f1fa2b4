#pragma once

#include "accounts/forms/ChequeDetailsDialog.h"
#include "accounts/vouchers/JournalVoucher.h"
#include "ui/keyboard/SaveRefusal.h"
#include "ui/keyboard/TypedChanges.h"
#include "ui/picklist/Lookup.h"

#include <QDate>
#include <QMap>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QAbstractButton;
class QKeyEvent;
class QPushButton;

namespace drav {

class DateBox;
class Grid;
class NumberBox;

// What tells the grid voucher windows apart beyond their columns: names and captions, and the few places
// where their keys and checks have always differed.
struct VoucherFormStyle {
    const char *name;        // the window's objectName
    QString caption;         // its title
    const char *markName;    // the mark label's objectName
    const char *deleteName;  // the Delete button's objectName
    QString printCaption;    // the Save and Print button's caption
    bool negativeAmounts;    // the amount editor takes a minus sign
    bool shortDayName;       // the day is named short, before a forward date is confirmed
    bool badDateStopsGrid;   // a date out of range also closes the grid
    bool altF5Unmarks;       // Alt+F5 unmarks as well as choosing the type
    QString cancelledPrefix; // the status text of a cancelled edit, before the number
};

// The part the journal and the cash and bank windows share: the number, date and narration, the grid of lines
// with its account and amount editors, mark and voucher type, the buttons and the common keys (F2, F3, F4,
// F5, F6, F8, F9, F11, Esc), and the flow after a load, save, cancel or delete. Each window lays the controls
// out and adds its own header, columns and save.
class VoucherForm : public QWidget, public TypedChanges, public SaveRefusal {
    Q_OBJECT
public:
    // Opened on a saved voucher from elsewhere: saving, Cancel and Delete then close the form.
    void openSaved(const QString &vno);
    // Clears the form to a blank new voucher.
    virtual void blankLoad() = 0;
    // Loads a saved voucher of the form's kind; false (after "Sorry no such voucher exist") when none.
    virtual bool loadSaved(const QString &vno) = 0;
    // The save of Ok, and of Save and Print (`print`), which prints the saved voucher, run by their save
    // commands once the road and the judge let them through; true when it was saved.
    virtual bool save(bool print = false) = 0;
    void cancelEdit();
    void deleteVoucher();

    bool hasTypedChanges() const override;
    // Yes to "Do you want to save data" saves as Ok does, with its checks and messages.
    bool saveTypedChanges() override;

    // A save that cannot go through says why and hands the keyboard to what must change: a locked voucher's
    // Cancel, a date out of range, the number, the grid's first line when there is none, else the window's
    // own fault (the journal's totals that differ). The lock dates, the right and the lock are judged when
    // the save key is pressed, from the database (judgedRefusal), by the judge the save asks again.
    QString ownRefusal() const override;
    SaveRefused judgedRefusal() const override;
    void reachWhatMustChange() override;
    void reachPastJudgedRefusal(SaveRefusedBy by) override;
    // Every save command's road takes the open cell as the window's own save keys take it.
    bool finishOwnOpen() override { return takeOpenCellForSave(); }

    Grid *grid() const { return m_grid; }
    QLineEdit *codeBox() const { return m_code; }
    DateBox *dateBox() const { return m_date; }
    QLineEdit *narrationBox() const { return m_narration; }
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
    bool isNewVoucher() const { return m_isNew; }
    QString voucherType() const { return m_newType; }
    MarkStatus markStatus() const { return m_mark; }
    // The line of a grid row, if it has one.
    const JournalLine *lineAt(int row) const;

protected:
    // Makes the shared controls; `accountCol` and `nameCol` are the grid's account and name columns.
    VoucherForm(const VoucherFormStyle &style, int accountCol, int nameCol, QWidget *parent);
    // The window's column: the header (the date and its day's name in its first row, then `fillHead`'s
    // widgets) and the grid below it.
    QVBoxLayout *layOutHead(const std::function<void(QGridLayout *)> &fillHead);
    // Puts the widgets side by side in a header row from `col` on; a null one leaves its cell empty.
    static void addCells(QGridLayout *head, int row, int col, std::initializer_list<QWidget *> widgets);
    QLabel *caption(const char *text);
    // Called last by the window's constructor: the form's keys on every control, then a blank voucher.
    void finishSetUp();

    // The transaction code a new number and Alt+F5's types belong to.
    virtual TxCode voucherTc() const = 0;
    // The codes F3's list of saved vouchers shows.
    virtual QList<TxCode> pickerTcs() const { return {voucherTc()}; }
    // The code of the shown voucher's rows Delete removes; nothing when there is nothing to delete.
    virtual std::optional<TxCode> deletableTc() const { return voucherTc(); }
    // The question F6 asks before clearing a grid row; blank when the row may not be cleared.
    virtual QString entryQuestion(int row) const = 0;
    virtual bool checkCode() = 0;
    virtual void setEntryEnabled(bool on) = 0;
    virtual void gridKey(int keyAscii) = 0;
    virtual void afterCommit(int row, int col) = 0;
    virtual void refreshTotals() = 0;
    virtual void showNarration() = 0;
    // The line's own narration (and its cheque), asked for the grid row's line.
    virtual void lineNarration(int row) = 0;
    virtual void loadPicked(const QString &vno) { loadSaved(vno); }
    virtual void enteredCell() {}
    // The window's own reason why its greyed Ok cannot save; blank when it has none.
    virtual QString linesRefusal() const { return {}; }
    // The keyboard to the window's own fault once the shared ones are not it; false when it found none.
    virtual bool reachLinesFault() { return false; }
    // Whether any grid row holds a line with an account.
    bool hasLines() const;
    // The grid's first line, at the window's first column, with the keyboard.
    void reachFirstLine();

    bool eventFilter(QObject *watched, QEvent *event) override;

    void setStatus(const QString &text);
    void setMark(MarkStatus mark);
    void setUpGrid(const QStringList &captions, const QList<int> &widths, const QList<int> &amountCols,
                   int firstCol);
    // The state every blank voucher starts from (the window then clears its own boxes).
    void resetVoucher();
    void proposeCode();
    bool checkDate();
    // A typed number's answer: false when refused, true when the saved voucher is shown; none when free.
    std::optional<bool> answerTakenCode(CodeUse use, const QString &code);
    void pickVoucher(bool ofTheDay);
    void chooseType();
    // False (after telling) when the voucher was not found.
    bool foundOrTold(bool found);
    // A loaded voucher's mark, type, lock dates and screen lock, shown once its lines are in the grid.
    void showLoaded(const QDate &date, const QString &active, const QString &voucherType);
    // The grid row of a loaded line: its account and name.
    void showLoadedLine(int row, const JournalLine &jl);
    // The voucher's save, once its command's road and judge let it through: a narration longer than its
    // column refused; false when the save stops here.
    bool readyToSave();
    // What a save key (F8, F9, F11, Alt+O) finds still in the cell editor is taken as its Enter takes it,
    // but no panel that Enter would open next (the line's bill adjustment, its narration and cheque) opens:
    // the clerk has moved on, and a panel waiting there would take the next voucher's keys. An account code
    // is looked up with no pick list: one the ledgers lack is refused in words ("Value not found"), the
    // editor open again on it. False when the cell refused what it holds.
    bool takeOpenCellForSave();
    // After an account typed for a save key was not found: the keyboard back in the account editor, on
    // what was typed; true then (the row is left as it was otherwise).
    bool refuseTypedAccountForSave(int row);
    // The grid row of the first line whose bill-wise amount is not wholly adjusted over its bills (a save
    // key took the amount, so its panel was not opened); 0 when none is.
    int unadjustedRow() const;
    // The column of a row's amount.
    virtual int amountColOf(int row) const = 0;
    // Whether the window's bill-wise lines are adjusted over their bills (the cash and bank windows' by a
    // setting).
    virtual bool adjustsBills() const { return true; }
    // After a line's amount is entered: the line's own narration and cheque, when the vouchers keep one a
    // line and the amount was not taken by a save key.
    void askNarrationOfLine(int row);
    // A narration stored longer than its column, refused in words with the keyboard in its box; true then.
    bool refuseOverlongNarration();
    // What the judge of a voucher's save is asked about the voucher on the screen.
    VoucherSaveAsk saveAsk() const;
    // After a save, cancel or delete: closes a form opened from elsewhere, else a blank voucher with `text`.
    void leaveVoucher(const QString &text);
    void closeForm();

    void editAccountCell(int row, int keyAscii);
    void editAmountCell(int row, int col, int keyAscii);
    // The ledger chosen for a row from what was typed; none when the list was left.
    std::optional<LookupResult> lookUpAccount();
    // Puts the chosen ledger on the row: code and name cells, the line's account, group and bill-wise mode.
    JournalLine &takeAccount(int row, const LookupResult &r, bool billWise);
    void askTaxCategory(JournalLine &jl, const QString &table, const QString &caption,
                        const QString &keyColumn, const QString &query);
    // The bill-wise adjustment of a line's amount; a cancelled one leaves 0 on the line and in the cell.
    void adjustBills(JournalLine &jl, int row, int col, bool receipt);
    // The line's narration and cheque details; the narration box holds the line's own text only. A save key
    // pressed in the panel closes it with its text taken; the key is then run by `runPanelKey`.
    void askLineNarration(Voucher &line, bool cashTransaction, const QString &kind = {},
                          const QString &account = {});
    // The window's key that closed a line's panel, run once the line is finished as the panel's Enter
    // finishes it: the save, or F9's narration.
    void runPanelKey();
    void deleteEntry();

    // Controls, named as the voucher forms name them.
    QLineEdit *m_code = nullptr;        // "tvcode"
    DateBox *m_date = nullptr;          // "tvdate"
    QLabel *m_dayName = nullptr;        // "Label14"
    QLineEdit *m_narration = nullptr;   // "tvpnarr"
    Grid *m_grid = nullptr;             // "MSHFlexGrid1"
    QLineEdit *m_accountEdit = nullptr; // "txedit"
    NumberBox *m_amountEdit = nullptr;  // "zqTxtedt"
    QLabel *m_markLabel = nullptr;
    QLabel *m_status = nullptr;      // "statuslabel"
    QPushButton *m_ok = nullptr;     // "okbt"
    QPushButton *m_print = nullptr;  // "cmdprint"
    QPushButton *m_cancel = nullptr; // "cancbt"
    QPushButton *m_delete = nullptr;
    QPushButton *m_exit = nullptr; // "exitcomm"

    QMap<int, JournalLine> m_lines; // by grid row
    bool m_isNew = true;
    bool m_validateCode = true;
    QString m_proposedCode;            // the number proposed for the new voucher
    QDate m_proposedFor;               // the date it was proposed for
    bool m_codeProposalFailed = false; // the new voucher's number could not be proposed
    bool m_fromLedger = false;
    bool m_locked = false;
    bool m_lockDated = false; // the loaded voucher's date is outside the lock dates
    bool m_lineNarr = false;
    bool m_edited = false;
    bool m_inMacro = false;
    bool m_takingForSave = false; // a save key is taking the cell editor's text
    bool m_cellRefused = false;   // what the save key took from the cell editor was refused
    std::optional<ChequeDetailsDialog::WindowKey> m_panelKey; // a window's key that closed a line's panel
    MarkStatus m_mark = MarkStatus::None;
    QString m_newType; // chosen with Alt+F5
    QString m_oldType; // of the loaded voucher
    QString m_typedAccount;

private:
    bool commitCell(int row, int col, QWidget *editor);
    bool sharedKey(QObject *watched, int key, Qt::KeyboardModifiers modifiers);
    // Ok or Save and Print, shown, whose letter is Alt with `key`.
    QPushButton *saveButtonOfAlt(int key) const;
    // Whether a key pressed in a line's panel is the window's: F8, F9, F11, Ok's and Save and Print's
    // letters.
    bool isWindowKey(const QKeyEvent &key) const;

    VoucherFormStyle m_style;
    int m_accountCol;
    int m_nameCol;
    int m_firstCol = 0;
};

} // namespace drav
