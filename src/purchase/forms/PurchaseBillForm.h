#pragma once

#include "billing/salebill/SaleHeadChecks.h"
#include "purchase/bills/PurchaseBill.h"
#include "purchase/save/PurchaseBillDraft.h"
#include "ui/keyboard/SaveRefusal.h"
#include "ui/keyboard/TypedChanges.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QBoxLayout;
class QHBoxLayout;
class QGridLayout;

namespace drav {

class CellEditor;
class DateBox;
class Grid;
class Shell;
class NumberBox;
class TypedEdits;
class ZeroQtyYes;
struct SavedPurchaseBill;
struct SavedPurchaseHead;
struct SavedPurchaseLine;

// The purchase and purchase-return bill form "PURBILL". An opener creates it, hands over its wishes
// ("ftype", "tc", "fromledger", "chkrec", "billno", "LASTSERIES") and calls load(), which reads the settings,
// builds the grid's columns and the bill heads for the code and leaves the form in view mode.
class PurchaseBillForm : public QWidget, public TypedChanges, public SaveRefusal {
    Q_OBJECT
public:
    explicit PurchaseBillForm(QWidget *parent = nullptr);
    ~PurchaseBillForm() override;

    void setRequest(const QVariantMap &properties);
    // The set-up; false (after saying so) when the request names no purchase kind.
    bool load();
    // Add: an empty bill in entry mode.
    // A fresh new bill; `proposeNumber` clear for the blank form a save, a deletion or a bill shown starts
    // from: its number (and a series' end) is told at Add.
    void startNewBill(bool proposeNumber = true);
    // Back to view mode with the bill cleared.
    void cancelEntry();
    // The save of OK (F11), run by its save command once the road and the judge let it through: the final
    // checks, then the save; the form is left empty for the next bill (closed when it was opened from a
    // ledger). False when a check refused or the save failed, with everything kept.
    bool confirmBill(QString *savedNo = nullptr);
    // The bill on the form as the save takes it.
    PurchaseBillDraft draft();
    // Shows the saved bill of the form's code in view mode (false when there is none) and decides its lock.
    bool loadBill(const QString &billNo);
    // The stamp a cancellation or deletion of bill `no` compares: the loaded one when `no` is the bill that
    // was loaded, else none.
    std::optional<QDateTime> stampFor(const QString &no) const;
    // Edit: the shown bill in entry mode; a locked bill can be looked at but not saved.
    void editBill();
    bool isLocked() const { return m_locked; }
    // Delete: the shown bill after the question, with its challans released; a locked bill is refused.
    void deleteBill();
    bool isAddMode() const { return m_addMode; }
    // Bill Cancel: the shown bill, after the rights, its state, its stock, the question and a reason.
    bool cancelShownBill();
    QPushButton *billCancelButton() const { return m_billCancel; }
    // Next and Back: the saved bill of the code after or before the shown number (text order; from an empty
    // number Next finds the first and Back the last). Next past the last says " This is LAST Record".
    void showNextBill();
    void showPreviousBill();
    // A bill dated outside the days the settings leave open ("sylkallprev", "sylklstnody").
    static bool billLocked(const QDate &billDate);

    // An entry the user typed into (a new bill's lines included); Esc asks only then.
    bool hasTypedChanges() const override;
    // Yes to the question on closing or cancelling an entry: the OK command.
    bool saveTypedChanges() override;
    // OK is greyed over a locked bill; OK, Alt+O and F11 over a bill the judge of a stored bill's save
    // refuses (a right, the edit stop, the lock, a cancellation) say so, and the keyboard goes to Cancel.
    QString ownRefusal() const override { return {}; }
    SaveRefused judgedRefusal() const override;
    void reachWhatMustChange() override;
    void reachPastJudgedRefusal(SaveRefusedBy by) override;
    // Cancel of an entry: a bill with item lines is dropped only after the question.
    void cancelTypedEntry();

    // State for the commands and tests.
    PurchaseBill &bill() { return *m_bill; }
    TxCode tc() const { return m_type.tc; }
    int dravTrans() const { return m_type.dravTrans; }
    bool isEntryMode() const { return m_entryMode; }
    const QStringList &readSettings() const { return m_settings.listed; }
    QColor backColour() const { return QColor::fromRgb(QRgb(m_type.backRgb)); }
    Grid *grid() const { return m_grid; }
    CellEditor *cellEditor() const { return m_editor; }
    QPushButton *addRowButton() const { return m_addRow; }
    QLabel *totalCaption() const { return m_totalCaption; }
    QLineEdit *vendorBox() const { return m_vendorCode; }
    QLineEdit *vendorNameBox() const { return m_vendorName; }
    QLineEdit *accountBox() const { return m_account; }
    DateBox *dateBox() const { return m_date; }
    QLineEdit *netBox() const { return m_netAmount; }
    QLineEdit *amountAfterDiscountBox() const { return m_afterDiscount; }
    QLineEdit *taxAmountBox() const { return m_taxAmount; }
    QLineEdit *quantityBox() const { return m_totalQty; }
    QGroupBox *schemeFrame() const { return m_schemeFrame; }
    QPushButton *freeItemsButton() const { return m_freeItems; }
    QGroupBox *discountFrame() const { return m_discountFrame; }
    Grid *discountGrid() const { return m_discountGrid; }
    QLabel *netDiscountLabel() const { return m_netDiscount; }
    NumberBox *headValueBox(const QString &code) const;
    NumberBox *headPercentBox(const QString &code) const;

    // The header fields of the purchase's details and their frames.
    QLabel *cancelledLabel() const { return m_cancelledLabel; }
    QLineEdit *billNoBox() const { return m_billNo; }
    QLineEdit *partyBillNoBox() const { return m_partyBillNo; }
    QLineEdit *partyTypeBox() const { return m_partyType; }
    QGroupBox *exciseDetailsFrame() const { return m_exciseDetailsFrame; }
    QLineEdit *manufacturerBox() const { return m_manufacturer; }
    QLabel *manufacturerName() const { return m_manufacturerName; }
    QLineEdit *purchaseSerialBox() const { return m_purchaseSerial; }
    QGroupBox *transportFrame() const { return m_transport; }
    QGroupBox *supplierFrame() const { return m_supplierFrame; }
    void toggleSupplierDetails();
    // The duty and cess boxes work out their amounts each time they are entered.
    void exciseBoxEntered(QObject *box);
    DateBox *grDateBox() const { return m_grDate; }
    QGroupBox *exciseFrame() const { return m_exciseFrame; }
    QGroupBox *taxFrame() const { return m_taxFrame; }
    QLineEdit *taxCategoryBox() const { return m_taxCategory; }
    QComboBox *againstFormBox() const { return m_againstForm; }
    QLineEdit *taxPercentBox() const { return m_taxPercent; }
    QGroupBox *lastRatesFrame() const { return m_lastRatesFrame; }
    Grid *lastRatesGrid() const { return m_lastRatesGrid; }
    const QString &lastSeries() const { return m_lastSeries; }
    // Shows whether the bill in the number box is a cancelled one (the label stays for an unsaved number).
    void showCancelledState();
    // Alt+F2: a new sized item for the vendor's area.
    void defineNewItem();

    // Ctrl+F8: a new item through "Add Item"; it goes into the grid's empty line as if its code were typed.
    void addNewItem();
    // Ctrl+F7: the vendor's pending order lines chosen in the picker become lines at the end of the grid.
    void takePendingOrders();
    // Appends one line per order line, each entered as if its item code were typed, with the order's
    // quantity, rate, free quantity and number; the totals follow.
    void addOrderLines(const QList<PendOrder> &orders);
    // F5's number in a bill series: from the counter dialog on a purchase with "syiscounter", else the
    // number after the highest stored one of the series.
    void proposeSeriesNumber(const QString &series);
    // Alt+F12 on a saved bill in edit mode: a new number, taken by the save together with the edit.
    void renameShownBill();
    // Alt+F7: a discount on the whole bill spread over its lines.
    void adjustDiscount();
    // Ctrl+F11 and the frame's "&Ok": every rate multiplied or divided by one factor.
    void toggleAmountsFrame();
    void modifyBillAmounts();
    QGroupBox *amountsFrame() const { return m_multFrame; }
    // List: a saved bill of the code chosen from the list is shown.
    void listBills();
    // Print and Preview of the saved bill shown.
    void printShownBill(bool preview);
    // The save of Save & Print (F4), run by its save command: OK's save, then the saved bill printed in the
    // format the settings choose.
    bool saveAndPrint();
    // Alt+F8 marks the bill, Alt+F9 unmarks it.
    void setMarked(bool marked);
    const QString &mark() const { return m_mark; }
    QLabel *markLabel() const { return m_markLabel; }
    // F1: the shortcut keys; the "Previous History" label: the history of the shown bill.
    void showKeyHelp();
    void showBillHistory();
    NumberBox *finalAmountBox() const { return m_finalAmt; }
    // The challans of the bill ("fg1"): "Add against challan" lists the vendor's pending ones, F6 marks one
    // for removal, Refresh brings the listed challans' lines into the grid and takes the marked ones' out.
    Grid *challanList() const { return m_challanList; }
    void addAgainstChallan();
    void markChallan(int row);
    void refreshChallanLines();
    // The listed challans that are not marked: what the bill takes over when it is saved.
    QStringList keptChallans() const;
    const QString &counterNumber() const { return m_counterNo; }

    // Ctrl+F9 and its button: the free items of the current row's item.
    void showScheme();
    void addSchemeItems();
    // Ctrl+F12: the discount calculator by item group, shown or hidden.
    void toggleGroupDiscount();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void buildItemsTab(QBoxLayout *top, QGridLayout *head);
    void buildTotals(QBoxLayout *top);
    void buildButtons(QBoxLayout *top);
    void connectButtons();
    void buildHeads();
    void buildEditor();
    void setEntryControlsEnabled(bool on);
    void afterCell(int row);
    void recalcAndShow();
    void showTotals();
    void paintRow(int row);
    void appendRow();
    void deleteRow(int row);
    bool mayEdit(int row, int col);
    void headEntered(const QString &code);
    void headLeft(const QString &code, bool percentBox);
    void groupDiscountEdited(int row);
    bool checkVendor();
    bool checkAccount();
    bool checkBillDate();
    // How a number of the extras is shown in its box: as typed, or as an amount with its paise.
    enum class NumberShown { Plain, Amount };
    // A detail box, named as stored form state and tests know it, bound to its field of the bill's extras
    // and taking no more than the bill's column that keeps it.
    QLineEdit *textDetail(QString PurchaseExtras::*field, const char *name, QWidget *parent,
                          const char *column);
    QLineEdit *numberDetail(double PurchaseExtras::*field, const char *name, QWidget *parent,
                            NumberShown shown);
    void buildDetailFrames(QWidget *items, QBoxLayout *itemsLayout, QGridLayout *head);
    void buildHeadDetails(QGridLayout *head);
    void buildExciseDetailsFrame(QGridLayout *head);
    void buildTransportFrames(QWidget *items, QBoxLayout *itemsLayout);
    void buildSupplierFrame(QGridLayout *head);
    void buildExciseDutyFrame(QWidget *items, QBoxLayout *itemsLayout);
    void buildTaxAndLastRates(QWidget *items, QBoxLayout *itemsLayout);
    void wireDetailControls();
    // The order Enter and Tab take through the head, into the grid.
    void orderHeadFocus();
    void syncHeader();
    void showLastRate(const LastPurchaseRate &rate);
    void hideLastRate();
    bool checkPartyBillNo();
    bool checkPartyType();
    bool checkManufacturer();
    bool checkPurchaseSerial();
    bool checkTaxCategory();
    void comboEntry(const QString &text);
    bool billNoKey(QKeyEvent *event);
    // F3's list of the code's bills; the chosen number goes into the number box.
    void pickExistingBill();
    void enterQueuedPick(int row);
    bool descriptionMacro(QKeyEvent *event);
    void proposeBillNo();
    void billNoLeft();
    bool finalChecks();
    bool hasItemLines() const;
    bool adjustBillWise(PurchaseBillDraft &d);
    // Each head the item-wise voucher posts with an amount and no ledger: the clerk is told, chooses the
    // ledger from the list and may keep it as the head's own. False, with the head named, when none is
    // chosen.
    bool askHeadLedgers(PurchaseBillDraft &d);
    QString chooseSaveFormat();
    void buildCommands();
    void giveBackNumber();
    bool commandKey(int key, Qt::KeyboardModifiers mods);
    void editNarration();
    void editComments();
    void chooseVoucherType();
    void buildChallanList();
    void showChallans(const QStringList &numbers);
    void showLoadedHead(const SavedPurchaseBill &bill);
    void showLoadedExtras(const SavedPurchaseBill &bill);
    void showLoadedLines(const QList<SavedPurchaseLine> &lines);
    void showLoadedHeads(const QList<SavedPurchaseHead> &heads);
    bool challanMarked(int row) const;

    // The opener's wishes.
    QString m_ftype = QStringLiteral("SALE");
    QString m_tcWanted = QStringLiteral("SA");
    bool m_fromLedger = false;
    bool m_chkrec = false;
    QString m_billNoWanted;
    QString m_lastSeries;

    PurchaseFormType m_type;
    PurchaseSettings m_settings;
    std::unique_ptr<PurchaseBill> m_bill;
    bool m_entryMode = false;
    TypedEdits *m_typing = nullptr;
    bool m_addMode = true;
    QDateTime m_loadedStamp; // the shown bill's stamp when it was loaded
    QString m_loadedNo;      // the number it was read for
    bool m_locked = false;   // decided per loaded bill; Add clears it
    QString m_narration;
    // The header columns of the loaded bill the form shows no box for, saved back as they were.
    PurchaseExtras m_keptExtras;
    QString m_comment;
    QString m_mark;
    QString m_voucherType;
    QStringList m_loadedChallans;
    QString m_counterNo;      // the number the counter dialog handed out, until it is saved or given back
    QString m_savedNo;        // the bill this window saved last
    QString m_proposedNo;     // the number Add or a series proposed, while the box shows it untyped
    QString m_proposedSeries; // the series it was proposed in (none: Add's)
    QString m_counterPrev;    // the counter's value before it
    QString m_counterSeries;  // the counter it came from
    QString m_renameFrom;     // during Alt+F12's OK: the saved number before the change
    QSet<QString> m_requiredHeads;
    struct HeadBoxes {
        QPointer<NumberBox> value;
        QPointer<NumberBox> percent;
        QPointer<QLineEdit> text;
    };
    QHash<QString, HeadBoxes> m_headBoxes;

    QLabel *m_billNoCaption = nullptr;
    QLineEdit *m_billNo = nullptr;
    DateBox *m_date = nullptr;
    QLineEdit *m_vendorCode = nullptr;
    QLineEdit *m_vendorName = nullptr;
    QLabel *m_accountCaption = nullptr;
    QLineEdit *m_account = nullptr;
    QLineEdit *m_partyBillNo = nullptr;
    QTabWidget *m_tabs = nullptr;
    Grid *m_grid = nullptr;
    CellEditor *m_editor = nullptr;
    ZeroQtyYes *m_zeroYes = nullptr; // lives with the cell editor
    QWidget *m_otherPage = nullptr;
    QPushButton *m_addRow = nullptr;
    QGroupBox *m_schemeFrame = nullptr;
    QPushButton *m_freeItems = nullptr;
    QGroupBox *m_discountFrame = nullptr;
    Grid *m_discountGrid = nullptr;
    CellEditor *m_discountEditor = nullptr;
    QLabel *m_netDiscount = nullptr;
    QLabel *m_totalCaption = nullptr;
    QLabel *m_grossTotal = nullptr;
    QLabel *m_discount = nullptr;
    QLabel *m_beforeDiscount = nullptr;
    QLineEdit *m_totalQty = nullptr;
    QLineEdit *m_itemCount = nullptr;
    QLineEdit *m_afterDiscount = nullptr;
    QLineEdit *m_taxPercent = nullptr;
    QLineEdit *m_taxAmount = nullptr;
    QLineEdit *m_netAmount = nullptr;
    QWidget *m_browseButtons = nullptr;
    QWidget *m_entryButtons = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_exit = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_billCancel = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;

    QLabel *m_cancelledLabel = nullptr;
    // "Last BillNo " and the number saved last from this form.
    QLabel *m_lastBill = nullptr;
    QWidget *m_partyTypeRow = nullptr;
    QLineEdit *m_partyType = nullptr;
    QGroupBox *m_exciseDetailsFrame = nullptr;
    // The party type just asked for the excise details: leaving it goes to the manufacturer's account.
    bool m_toManufacturer = false;
    QLineEdit *m_manufacturer = nullptr;
    QLabel *m_manufacturerName = nullptr;
    QLineEdit *m_purchaseSerial = nullptr;
    QGroupBox *m_transport = nullptr;
    QGroupBox *m_challanFrame = nullptr;
    QGroupBox *m_orderFrame = nullptr;
    QGroupBox *m_supplierFrame = nullptr;
    QLineEdit *m_supplierName = nullptr;
    QLineEdit *m_girNo = nullptr;
    QLineEdit *m_vehicle = nullptr;
    QLineEdit *m_transporter = nullptr;
    QLineEdit *m_pvtMark = nullptr;
    QLineEdit *m_weight = nullptr;
    DateBox *m_grDate = nullptr;
    DateBox *m_invoiceDate = nullptr;
    DateBox *m_challanDate = nullptr;
    DateBox *m_orderDate = nullptr;
    // The excise boxes whose amounts are worked out as they are entered.
    QLineEdit *m_exciseRate = nullptr;
    QLineEdit *m_exciseDuty = nullptr;
    QLineEdit *m_assessable = nullptr;
    QLineEdit *m_cessRate = nullptr;
    QLineEdit *m_cessAmount = nullptr;
    QLineEdit *m_dutyOn = nullptr;
    QLineEdit *m_dutyRate = nullptr;
    QLineEdit *m_dutyAmount = nullptr;
    QLineEdit *m_eduCessRate = nullptr;
    QLineEdit *m_eduCessAmount = nullptr;
    // Each detail box with its field of the extras: the draft reads them and a loaded bill fills them from
    // these lists, so a box cannot drift from its field.
    struct TextDetail {
        QString PurchaseExtras::*field;
        QLineEdit *box;
    };
    struct NumberDetail {
        double PurchaseExtras::*field;
        QLineEdit *box;
        NumberShown shown;
    };
    QList<TextDetail> m_textDetails;
    QList<NumberDetail> m_numberDetails;
    QGroupBox *m_exciseFrame = nullptr;
    QGroupBox *m_taxFrame = nullptr;
    QLineEdit *m_taxCategory = nullptr;
    QComboBox *m_againstForm = nullptr;
    QGroupBox *m_lastRatesFrame = nullptr;
    QHBoxLayout *m_linesFooter = nullptr; // the frames under the lines, side by side
    Grid *m_lastRatesGrid = nullptr;
    QList<QWidget *> m_detailControls; // entered in entry mode only
    QGroupBox *m_finalFrame = nullptr;
    QGroupBox *m_payFrame = nullptr;
    QRadioButton *m_cash = nullptr;
    QRadioButton *m_credit = nullptr;
    NumberBox *m_finalAmt = nullptr;
    QLabel *m_markLabel = nullptr;
    QLabel *m_historyLabel = nullptr;
    QGroupBox *m_multFrame = nullptr;
    QComboBox *m_multOp = nullptr;
    NumberBox *m_multFactor = nullptr;
    QPushButton *m_saveAndPrint = nullptr;
    Grid *m_challanList = nullptr;
    QPushButton *m_addChallan = nullptr;
    QPushButton *m_refreshChallans = nullptr;
};

// Installs the opener of "PURBILL" (each request opens a new form in the frame) and binds "&Purchase".
void installPurchaseBillOpener(Shell &window);
void registerPurchaseCommands(Shell &window);

} // namespace drav
