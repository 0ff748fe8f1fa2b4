#pragma once

#include "billing/forms/BillCommandSteps.h"
#include "billing/forms/BillFormDoors.h"
#include "billing/forms/BillHeadBoxes.h"
#include "billing/grid/BillGridEngine.h"
#include "billing/hospital/IssuedMedicines.h"
#include "billing/salebill/SaleBillModel.h"
#include "billing/savedbills/BillPrint.h"
#include "core/Outcome.h"
#include "ui/keyboard/SaveRefusal.h"
#include "ui/keyboard/TypedChanges.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QGroupBox;
class QRadioButton;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QKeyEvent;

namespace drav {

class CellEditor;
class DateBox;
class Grid;
class KeptBillComment;
class LastSalePanel;
class TaxDetailsFrame;
class NumberBox;
class TypedEdits;
class ZeroQtyYes;

class SaleBillForm;

// Writes the bill that Add or Edit opened (OK, and F11 with print): true when saved. The form has made its
// checks before it calls.
using SaleBillSaver = std::function<bool(SaleBillForm &form, bool print)>;

// What sets one sale bill form apart from the other: "DravBills" and its credit twin "dravBillsNew".
struct SaleBillFlavour {
    bool creditTwin = false;
    // The screen the columns are chosen for, in pixels; empty: the screen's available size.
    QSize screen;
    // Cell hooks that stand in for the sale checks of the same name (ignoring case); every other column hook
    // is the program's own sale check.
    CellHookTable hooks;
    // Stands in for the program's save (saveSaleBillFromForm) where set.
    SaleBillSaver save;
};

// The sale checks under their stored names, with the given stand-ins in place of those of the same name.
CellHookTable saleBillCellHooks(const CellHookTable &overrides);

// The sale bill and sale return form. An opener creates it, hands over its wishes (the properties a bill
// form request carries: "ftype", "tc", "typeofsale", "fromledger", "chkrec", "billno", "lastsavedbillno",
// "LASTSERIES") and calls load(), which sets the form up and shows the given bill. The form opens in view
// mode; Edit enters entry mode unless the bill is cancelled or locked.
class SaleBillForm;

// Cancels the voucher of a cash sale in the linked books (bill number and date): done when cancelled, with
// the messages the form shows first.
using LinkedVoucherCanceller = std::function<Outcome(const QString &billNo, const QDate &date)>;
void setLinkedVoucherCanceller(LinkedVoucherCanceller canceller);

class SaleBillForm : public QWidget, public TypedChanges, public SaveRefusal {
    Q_OBJECT
public:
    explicit SaleBillForm(const SaleBillFlavour &flavour = {}, QWidget *parent = nullptr);
    ~SaleBillForm() override;

    void setRequest(const QVariantMap &properties);
    // The set-up and the first bill.
    void load();
    // Shows the saved bill whose number stands in the bill-number box.
    void loadPrevData();
    // Edit: refused on a cancelled or locked bill; otherwise entry mode.
    bool editBill();
    // Back to view mode, showing the bill again.
    void cancelEdit();
    // View mode on a bill just saved (Zu's part still to be sent): the form keeps it instead of moving on.
    void showSavedBill(const QString &billNo);

    // Add: a new bill in entry mode with the kind's defaults and the proposed number.
    bool addBill();
    // The kind's defaults and number on a new bill; `forceCredit` and `forceCash` turn its kind.
    void afterNewBillClick(bool forceCredit, bool forceCash);
    // OK (print false) and F11 (print true): only in the entry mode that Add or Edit entered, and only
    // after the rights, the edit stop, the lock and the cancellation are checked again. A database lost,
    // full or busy before the bill's commit is told plainly, and the bill stays on the form to try again.
    bool saveBill(bool print);
    // Bill Cancel and Delete of the shown saved bill.
    bool cancelShownBill();
    bool deleteShownBill();
    // List: finds a saved bill of the form's code (and kind) and shows it.
    void listBills();
    // Next and Back: the following or previous saved bill of the code and of the kind chosen (cash or
    // credit, where the payment mode is asked), numbers in text order. Back does nothing in a form opened
    // from a ledger; a form moved on by Next is an ordinary one.
    void stepBill(bool next);
    // Preview and Print of the shown bill, as stored.
    void printShownBill(bool preview);
    // F2 in the ledger account field: the account's ledger.
    void openClientLedger();
    // "Previous History": the changes of the shown bill.
    void showBillHistory();
    // A double click on the patient's balance: the patient's pending credit bills.
    void showPatientBills();
    // The search for an existing counter patient, copied into the patient fields.
    void searchCounterPatient();
    // A counter patient found or chosen into the patient fields: the code and name (a plain sale also the
    // address, the twin the age when known, the sex and the previous balance).
    void takeCounterPatient(const QVariantMap &chosen);
    void hidePreviousBalance();
    // A saved bill's counter patient in the twin: the stored patient's age, sex and previous balance beside
    // the name the bill was saved with.
    void showSavedCounterPatient(const QString &code, const QString &patientName);
    // "Manadatory Feilds": which fields the bills of this code and kind must have.
    void showMandatoryFields();
    // The credit twin's click on the previous balance: a receipt against it.
    void receivePreviousBalance();
    // The next number of the series (of every series when empty) into the bill-number box; the box keeps
    // its text when the series has no bill yet.
    void incBillNo(const QString &series);
    // "Comments with Bill" over the comment the form keeps while it is open (it is not saved with the bill);
    // a click on a caption of the shortcut help opens it.
    void editBillComment();
    QString billComment() const;
    // The items tab's Add: a new empty line with the cursor on its item, or the next item waiting from a
    // multiple-choice list.
    void addLine();

    bool hasTypedChanges() const override;
    // Yes to "Do you want to save data": saved as OK saves it, with its checks and messages; the window then
    // closes instead of moving on to the next bill.
    bool saveTypedChanges() override;
    bool savesToClose() const { return m_savesToClose; }

    // A bill that nothing typed can make savable (a right not held, a locked or cancelled bill) is refused
    // before its checks, and the keyboard goes to Cancel.
    QString ownRefusal() const override { return {}; }
    SaveRefused judgedRefusal() const override;
    void reachWhatMustChange() override;
    void reachPastJudgedRefusal(SaveRefusedBy by) override;

    // State for the commands and tests.
    bool isCreditTwin() const { return m_flavour.creditTwin; }
    TxCode tc() const { return m_tc; }
    QString typeOfSale() const { return m_typeOfSale; }
    int dravTrans() const { return m_dravTrans; }
    bool fromLedger() const { return m_fromLedger; }
    bool isCancelled() const { return m_cancelled; }
    bool isLocked() const { return m_locked; }
    bool isEntryMode() const { return m_entryMode; }
    bool isNewBill() const { return m_newBill; }
    // The shown bill's stamp when it was loaded: an edit saves only over the bill as it was then.
    QDateTime loadedStamp() const { return m_loadedStamp; }
    // The stamp a cancellation or deletion of bill `no` compares: the loaded one when `no` is the bill that
    // was loaded, else none.
    std::optional<QDateTime> stampFor(const QString &no) const
    {
        return stampIfLoaded(no, m_loadedNo, m_loadedStamp);
    }
    bool isCreditBill() const { return m_creditBill; }
    // The number series of the new bill (the bill number's prefix), which its save confirms the number in.
    QString billSeries() const { return m_series; }
    QLineEdit *billNumberBox() const { return m_billNo; }
    QLineEdit *partyCodeBox() const { return m_partyCode; }
    QLineEdit *partyNameBox() const { return m_partyName; }
    QLineEdit *saleAccountBox() const { return m_saleAccount; }
    // The bill a return goes against: kept out of sight, it carries a loaded bill's number through an edit.
    QLineEdit *againstBillBox() const { return m_againstBill; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *billCancelButton() const { return m_billCancel; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *listButton() const { return m_list; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *backButton() const { return m_back; }
    QPushButton *cancelButton() const { return m_cancel; }
    QLabel *runningBillLabel() const { return m_runningBillHint; }
    // "Is Running Bill": shown and ticked while the new bill is marked a running bill (Alt+F7).
    QCheckBox *runningBillBox() const { return m_runningBillBox; }
    bool isRunningBill() const { return m_runningBill; }
    void setRunningBill(bool on);
    QColor backColour() const { return m_backColour; }
    BillGridEngine &engine() { return *m_engine; }
    Grid *grid() const { return m_grid; }
    CellEditor *cellEditor() const { return m_cellEditor; }
    TaxDetailsFrame *taxDetailsFrame() const { return m_taxDetails; }
    QPushButton *addLineButton() const { return m_addLine; }
    QLineEdit *billNoBox() const { return m_billNo; }
    QLabel *totalCaption() const { return m_totalCaption; }
    QLabel *cancelInfo() const { return m_cancelInfo; }
    QLabel *transactionCaption() const { return m_transactionCaption; }
    QLabel *historyLabel() const { return m_history; }
    QLineEdit *netBox() const { return m_netAmount; }
    QLineEdit *amountAfterDiscountBox() const { return m_afterDiscount; }
    QLineEdit *taxAmountBox() const { return m_taxAmount; }
    QLabel *itemsTotalLabel() const { return m_grossTotal; }
    QLineEdit *patientNameBox() const { return m_patName; }
    QPushButton *editButton() const { return m_edit; }
    QPushButton *exitButton() const { return m_exit; }
    QTabWidget *tabs() const { return m_tabs; }
    // The item's last sale over the bill, shown when the item check takes an item until the next key.
    LastSalePanel *lastSalePanel() const { return m_lastSale; }
    // The boxes of a head: amount (and percentage) box, or the text box of a text head.
    QWidget *headValueBox(const QString &code) const;
    NumberBox *headPercentBox(const QString &code) const;
    // Whether a patient field (or its caption) of that objectName is shown.
    bool isPatientFieldShown(const QString &name) const;

    QPushButton *previewButton() const { return m_preview; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *saveAndPrintButton() const { return m_saveAndPrint; }
    QPushButton *searchPatientButton() const { return m_searchPatient; }
    QLabel *balanceLabel() const { return m_balance; }
    QLabel *previousBalanceLabel() const { return m_prevBal; }
    QLabel *helpLabel() const { return m_helpLabel; }
    QGroupBox *helpFrame() const { return m_help; }
    // The credit twin's address pop-up (Ctrl+F7); none on the other form.
    QGroupBox *addressFrame() const { return m_addressFrame; }
    // Shows the shortcut help over the form, or hides it (Ctrl+Shift+H, a click on its label).
    void toggleShortcutHelp();
    QLineEdit *addressBox() const { return m_address1; }
    QLineEdit *ageBox() const { return m_age; }
    QComboBox *sexBox() const { return m_sex; }
    QLineEdit *counterPatientBox() const { return m_counterPatient; }
    // The head's boxes the bill is read from.
    DateBox *dateBox() const { return m_date; }
    QLineEdit *regNoBox() const { return m_regNo; }
    QLineEdit *patientCodeBox() const { return m_patientCode; }
    QLineEdit *guardianBox() const { return m_guardian; }
    QLineEdit *panelBox() const { return m_panel; }
    QLineEdit *consultantBox() const { return m_consultant; }
    QLineEdit *consultantNameBox() const { return m_consultantName; }
    QComboBox *patientTypeBox() const { return m_patientType; }
    QLineEdit *roomNoBox() const { return m_roomNo; }
    QLineEdit *mrdNoBox() const { return m_mrdNo; }
    QLineEdit *address2Box() const { return m_address2; }
    QLineEdit *mobileBox() const { return m_mobile; }
    QLineEdit *taxCategoryBox() const { return m_taxCategory; }
    QCheckBox *creditCardBox() const { return m_creditCardBox; }
    struct CardDetails {
        QString number, bank;
        QDate date;
    };
    CardDetails cardDetails() const { return m_card; }
    QString narration() const { return m_narration; }
    // The hospital patient behind the registration box, and what the save keeps of that patient.
    struct HospPatient {
        QString pcode;
        QString addr1, addr2, addr3;
        QString religion;
    };
    HospPatient hospPatient() const { return m_hospPatient; }
    // A loaded bill's posting into the hospital bill and its hospital credit note.
    QString hospTrid() const { return m_hospTrid; }
    QString hospCrNo() const { return m_hospCrNo; }
    QComboBox *taxFormBox() const { return m_againstForm; }
    NumberBox *partPaymentBox() const { return m_partPayment; }
    // The part payment typed and its mode letter: "C" cash, "B" bank, "R" credit card (empty: none chosen).
    double partPayment() const;
    QString partPaymentMode() const;
    QLabel *panelNameLabel() const { return m_panelName; }
    // The payment mode: the Cash and Credit options (set by the form, never clicked) and the caption that
    // names the kind of bill.
    QRadioButton *cashOption() const { return m_cashOption; }
    QRadioButton *creditOption() const { return m_creditOption; }
    QLabel *billKindLabel() const { return m_billKind; }

    // The checks of the patient, consultant, panel and tax category boxes as they are left: false keeps the
    // focus in the box.
    bool checkRegNo();
    bool checkPatientId();
    // Leaving the counter patient's Patient ID box: a stored code fills the patient's boxes, another opens
    // the patient search.
    bool checkCounterPatient();
    bool checkConsultant();
    bool checkPanel();
    bool checkTaxCategory();
    // The balance of the hospital patient of a loaded bill.
    void showPatientBalance(const QString &pcode);
    // The grid's pickers: another batch of the line's item or of a substitute (Ctrl+F7), the lines of a
    // cancelled bill (Ctrl+F11).
    void selectItemBatch();
    void showCancelledBills();
    // F10 in the grid of a sale: the stock ledger of the current line's item.
    void showItemLedger();
    void showItemStock();
    void clearLineExpiry();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The old-bill lock on the bill shown, read again from the database (a manager passes it); kept in
    // m_locked.
    bool lockHoldsShownBill();
    // The save of OK and of Save & Print, once their command's road and judge let it through.
    bool saveEntry(bool print);
    // The window's save commands: OK, and Save & Print with F11.
    void makeSaveCommands();
    // OK over lines of zero quantity the clerk has not said Yes to asks each; false on No.
    bool zeroLinesConfirmed();
    // Whether Ctrl+F7 does something here where the keyboard stands, before the menu may take it.
    bool keepsCtrlF7() const;
    // A bill only shown: the keyboard on the first command that answers (Add).
    void focusFirstCommand();
    // The widgets in the order they are made, then their commands and watchers.
    void build();
    void buildHeader(QVBoxLayout *top);
    void buildBillFields(QGridLayout *head);
    void buildHeadCaptions(QGridLayout *head);
    void buildAddressRow(QGridLayout *head, QHBoxLayout *more);
    void buildTabs(QVBoxLayout *top);
    void buildTotals(QVBoxLayout *top);
    void buildButtons(QVBoxLayout *top);
    void buildBrowseButtons();
    void buildEntryButtons();
    void buildHelpStrip(QVBoxLayout *top);
    void connectCommands();
    void connectToolCommands();
    void watchFocus();
    void connectEntryCommands();
    // The order Enter and Tab take through the head.
    void orderHeadFocus();
    void buildHeads();
    void buildPatientFields(QGridLayout *grid, int firstRow);
    void arrangePatientFields(bool linked, bool admitted);
    void applyColours();
    void paintBackColour();
    void setEntryControlsEnabled(bool on);
    void setUpCellEditor();
    // The head values the cell checks read (party, panel, number, date), as typed so far.
    void syncLineHeader(int row);
    bool mayOpenStockReport(const char *menuItem);
    void checkBatchCell(int row, QString &text);
    void refreshLine(int row);
    // The patient whose issued medicines a sale return lists on Add; nothing when no list is offered.
    std::optional<IssuedMedicinesKey> returnListKey() const;
    void putIssuedLine(int row, const IssuedMedicine &medicine);
    void showTotals();
    void showLastSale(int row);
    // A page of the tabs brought forward: the cursor to its start and the F12 help to what F12 does there.
    void tabShown(int index);
    void headBoxLeft(const QString &code, bool percentBox);
    void showFirstBill();
    void defaultDiscount();
    void editNarration();
    // The captions of the shortcut help open the bill's comment.
    void installCommentLabels();
    KeptBillComment *m_comment = nullptr;
    // Clears the form for a new bill and puts in the code's defaults.
    void blankNewBill();
    // A box given a setting's value holds it trimmed, as a code typed and checked there does: a stored
    // default kept with a blank beside it would name no ledger or category.
    void fillFromSetting(QLineEdit *box, const QString &code);
    void adjustDiscount();
    void toggleAddress();
    void buildShortcutHelp(QHBoxLayout *helpStrip);
    void buildAddressFrame();
    void takeIndent();
    // A new cash bill paid by credit card: the card's ledger takes the bill, with the card's details.
    void payByCreditCard();
    void creditCardMode();
    bool checkClient();

    SaleBillFlavour m_flavour;
    // The opener's wishes.
    QString m_ftype = QStringLiteral("SALE");
    TxCode m_tc = TxCode::Sale;
    QString m_typeOfSale;
    bool m_fromLedger = false;
    bool m_chkrec = false;
    QString m_billNoWanted;
    QString m_lastSavedBillNo;
    QString m_lastSeries;
    // Set by the load.
    int m_dravTrans = 0;
    bool m_cancelled = false;
    bool m_locked = false; // the old-bill lock holds the bill shown for the logged-on user
    bool m_entryMode = false;
    bool m_newBill = false;
    QDateTime m_loadedStamp;
    QString m_loadedNo; // the number the stamp was read for
    bool m_creditBill = false;
    bool m_runningBill = false;
    bool m_linkedHospital = false;
    bool m_admittedPatients = false;
    bool m_monthYearExpiry = true;
    QColor m_backColour;
    QString m_keptBillNo;
    QString m_narration;
    QString m_series;
    double m_defaultDiscount = 0;

    std::unique_ptr<BillGridEngine> m_engine;
    BillHeadBoxMap m_headBoxes;

    QHash<QString, QPointer<QWidget>> m_patientFields;
    QLineEdit *m_regNo = nullptr;
    QLineEdit *m_patientCode = nullptr;
    QLineEdit *m_counterPatient = nullptr;
    QLineEdit *m_guardian = nullptr;
    QLineEdit *m_panel = nullptr;
    QLineEdit *m_consultant = nullptr;
    QLineEdit *m_consultantName = nullptr;
    QComboBox *m_patientType = nullptr;
    QLabel *m_billNoCaption = nullptr;
    QLineEdit *m_billNo = nullptr;
    DateBox *m_date = nullptr;
    QLineEdit *m_partyCode = nullptr;
    QLabel *m_saleAccountCaption = nullptr;
    QLineEdit *m_partyName = nullptr;
    QLineEdit *m_patName = nullptr;
    QLineEdit *m_saleAccount = nullptr;
    QLineEdit *m_againstBill = nullptr;
    QLabel *m_lastBill = nullptr;
    QLabel *m_runningBillHint = nullptr;
    QCheckBox *m_runningBillBox = nullptr;
    QLabel *m_cancelInfo = nullptr;
    QLabel *m_transactionCaption = nullptr;
    QLabel *m_balance = nullptr;
    QLabel *m_history = nullptr;
    QTabWidget *m_tabs = nullptr;
    LastSalePanel *m_lastSale = nullptr;
    Grid *m_grid = nullptr;
    TaxDetailsFrame *m_taxDetails = nullptr;
    CellEditor *m_cellEditor = nullptr;
    ZeroQtyYes *m_zeroYes = nullptr; // lives with the cell editor
    QPushButton *m_addLine = nullptr;
    QWidget *m_otherPage = nullptr;
    QLabel *m_totalCaption = nullptr;
    QLabel *m_grossTotal = nullptr;
    QLabel *m_subTotal = nullptr;
    QLabel *m_discount = nullptr;
    QLabel *m_taxIncluded = nullptr;
    QLineEdit *m_totalQty = nullptr;
    QLineEdit *m_itemCount = nullptr;
    QLineEdit *m_afterDiscount = nullptr;
    QLineEdit *m_taxCategory = nullptr;
    QLineEdit *m_taxPercent = nullptr;
    QLineEdit *m_taxAmount = nullptr;
    QLineEdit *m_netAmount = nullptr;
    QWidget *m_browseButtons = nullptr;
    QWidget *m_entryButtons = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_exit = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_billCancel = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_list = nullptr;
    QPushButton *m_next = nullptr; // "CMDNext"
    QPushButton *m_back = nullptr; // "CMDBack"
    QPushButton *m_preview = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_saveAndPrint = nullptr;
    QPushButton *m_searchPatient = nullptr;
    QPushButton *m_saveLayout = nullptr;
    QPushButton *m_restoreLayout = nullptr;
    QPushButton *m_mandatory = nullptr;
    QLabel *m_helpLabel = nullptr;
    QLabel *m_f12Caption = nullptr; // in the shortcut keys' list: what F12 does on the page shown
    QGroupBox *m_help = nullptr;
    QGroupBox *m_addressFrame = nullptr;
    // What the clerk typed since Add or Edit: an entry left untouched closes without asking.
    TypedEdits *m_typing = nullptr;
    QLineEdit *m_address1 = nullptr;
    QLineEdit *m_address2 = nullptr;
    QLineEdit *m_mobile = nullptr;
    QLineEdit *m_roomNo = nullptr;
    QLineEdit *m_mrdNo = nullptr;
    QLineEdit *m_age = nullptr;
    QLabel *m_ageCaption = nullptr;
    QLabel *m_addressCaption = nullptr;
    QComboBox *m_sex = nullptr;
    QLabel *m_prevBalCaption = nullptr;
    QLabel *m_prevBal = nullptr;
    QCheckBox *m_creditCardBox = nullptr;
    CardDetails m_card;
    HospPatient m_hospPatient;
    QString m_hospTrid;
    QString m_hospCrNo;
    // A look-up of the registration box is under way (or was refused by a lock): leaving it then does not
    // send the focus on to the grid.
    bool m_regNoBusy = false;
    QComboBox *m_againstForm = nullptr;
    // The part payment of a credit bill: its amount and how it was paid.
    QGroupBox *m_partPayFrame = nullptr;
    NumberBox *m_partPayment = nullptr;
    QRadioButton *m_partCash = nullptr;
    QRadioButton *m_partBank = nullptr;
    QRadioButton *m_partCard = nullptr;
    void buildPartPayment(QGridLayout *layout, int row);
    void buildPaymentMode(QGridLayout *layout, int row);
    // Selects the option of the kind: the caption and the colour follow, and on a new bill (`takeParty`) the
    // party becomes the kind's default ledger.
    void selectPaymentMode(bool credit, bool takeParty);
    QGroupBox *m_payModeFrame = nullptr;
    QRadioButton *m_cashOption = nullptr;
    QRadioButton *m_creditOption = nullptr;
    QLabel *m_billKind = nullptr;
    // The part payment is taken on a new credit bill only.
    void arrangePartPayment();
    QLabel *m_panelName = nullptr;
    QLabel *m_hospAddress = nullptr;
    QLabel *m_hospAddressCaption = nullptr;
    void installHospitalFieldChecks();
    // A When or Valid procedure named by a bill head: only the form's own procedures run, by name ignoring
    // case; any other name is reported once and not run.
    void runHeadHook(const QString &name, const QString &headCode);
    QSet<QString> m_unknownHeadHooks;
    // F4 in the description editor: the stored descriptions.
    void pickDescription();
    void clearHospPatient();
    // The bill-number box, open after a deletion: its entry, F3 and F5, its check and its leaving.
    void installBillNoHandlers();
    bool billNoBoxEvent(QEvent *event);
    QString pickOfCode(const QString &table, const QString &key, const QString &columns,
                       const QString &orders, const QString &caption);
    void pickBillSeries();
    void pickSavedBillNo();
    void billNoLeft();
    void showNextAfterDeletion();
    bool m_seriesListOpen = false;
    // Opened by a deletion that left no bill to show, until a number is taken.
    bool m_billNoOpen = false;
    bool m_closing = false; // the window is being closed: no field holds it back
    bool m_savesToClose = false;
};

// Installs the openers of "DravBills" and "dravBillsNew": each request opens a new form in the frame, saving
// through `save` where it is set.
class Shell;
void installSaleBillOpeners(Shell &window, const SaleBillSaver &save = {});
// Binds "&Sale" and "Cr&edit Sale" to the sale opener.
void registerSaleCommands(Shell &window);

} // namespace drav
