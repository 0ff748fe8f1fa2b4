#pragma once

#include "accounts/vouchers/DrCrNote.h"
#include "ui/keyboard/SaveRefusal.h"
#include "ui/keyboard/TypedChanges.h"

#include <QWidget>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class DateBox;
class NumberBox;

// "Credit Note" / "Debit Note" (frmdrcrnote): one note between a party and a note account for one amount,
// numbered per code. Keyboard first: number, date, party, note account, amount, supplier, description, Ok.
class DrCrNoteForm : public QWidget, public TypedChanges, public SaveRefusal {
    Q_OBJECT
public:
    explicit DrCrNoteForm(TxCode tc, QWidget *parent = nullptr);

    // Opened from elsewhere: a successful save closes the form.
    void setFromLedger(bool on) { m_fromLedger = on; }
    // The party and supplier a new note starts with.
    void preset(const QString &party, const QString &supplier);
    // A new note against one reference of the party: saved for that party, its whole amount settles the
    // reference (stored as given, blanks included) without asking how to split it.
    void presetReference(const QString &party, const QString &refNo);
    void blankLoad();
    // Loads the saved note of the number; false when there is none.
    bool loadSaved(const QString &number);

    // Ok, by its save command (F8, F9, F11).
    bool save();
    void cancelEdit();
    void deleteNote();

    bool hasTypedChanges() const override;
    bool saveTypedChanges() override;
    // A refused save: a note outside the lock dates says so; after any refusal the keyboard goes to the
    // first box the save needs (number, party, account, amount), to the date for one typed outside the lock
    // dates, else to Cancel.
    QString ownRefusal() const override;
    // The lock dates and the right as the database holds them when the save key is pressed, by the judge the
    // save asks again; then the window's own reason.
    SaveRefused judgedRefusal() const override;
    void reachWhatMustChange() override;
    void reachPastJudgedRefusal(SaveRefusedBy by) override;

    QLineEdit *numberBox() const { return m_number; }
    DateBox *dateBox() const { return m_date; }
    QLineEdit *partyBox() const { return m_party; }
    QLineEdit *noteAccountBox() const { return m_noteAccount; }
    NumberBox *amountBox() const { return m_amount; }
    QLineEdit *supplierBox() const { return m_supplier; }
    QLineEdit *narrationBox() const { return m_narration; }
    QLabel *partyLabel() const { return m_partyName; }
    QLabel *markLabel() const { return m_markLabel; }
    QLabel *statusLabel() const { return m_status; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *printButton() const { return m_printBt; }
    QPushButton *settingsButton() const { return m_settings; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window's save commands: Ok with its keys, Preview and Print.
    void makeSaveCommands();
    // The save of each, once its command's road and judge let it through.
    bool saveShownNote();
    bool checkNumber();
    bool checkLedger(QLineEdit *box, QLabel *label);
    bool checkSupplier();
    void pickNote();
    void setMark(MarkStatus mark);
    void closeForm();
    bool askToView();

    TxCode m_tc;
    QLineEdit *m_number = nullptr;       // "tbillno"
    DateBox *m_date = nullptr;           // "tvdate"
    QLineEdit *m_party = nullptr;        // "tacode"
    QLabel *m_partyName = nullptr;       // "lblparty"
    QLineEdit *m_noteAccount = nullptr;  // "tcrac"
    QLabel *m_noteName = nullptr;        // "lblcrnotedet"
    NumberBox *m_amount = nullptr;       // "tamt"
    QLabel *m_supplierCaption = nullptr; // "Label13"
    QLineEdit *m_supplier = nullptr;     // "TxtSupp"
    QLabel *m_supplierName = nullptr;    // "lblSupplierName"
    QLineEdit *m_narration = nullptr;    // "tvpnarr"
    QLabel *m_markLabel = nullptr;       // "lblmarked"
    QLabel *m_status = nullptr;          // "statuslabel"
    QPushButton *m_ok = nullptr;         // "okbt"
    QPushButton *m_cancel = nullptr;     // "cancbt"
    QPushButton *m_delete = nullptr;     // "delvchr"
    QPushButton *m_preview = nullptr;    // "Command1"
    QPushButton *m_printBt = nullptr;    // "cmdPrint"
    QPushButton *m_settings = nullptr;   // "cmdSet"
    QPushButton *m_exit = nullptr;       // "exitcomm"

    QString m_voucherCode;
    QString m_proposedNo;          // the number proposed for the new note
    bool m_proposalFailed = false; // the new note's number could not be proposed (its series used up)
    QString m_againstParty;
    QString m_againstRef;
    bool m_isNew = true;
    bool m_fromLedger = false;
    bool m_printReq = false;
    bool m_previewReq = false;
    bool m_edited = false;
    MarkStatus m_mark = MarkStatus::None;
    QString m_oldType;
    QString m_newType;
};

} // namespace drav
