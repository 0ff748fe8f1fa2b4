#pragma once

#include "billing/forms/BillCommandSteps.h"
#include "billing/forms/BillHeadBoxes.h"
#include "billing/forms/TaxDetailsFrame.h"
#include "billing/grid/BillGridEngine.h"
#include "billing/ipd/IpdBill.h"
#include "ui/keyboard/SaveRefusal.h"
#include "ui/keyboard/TypedChanges.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QKeyEvent;
class QVBoxLayout;

namespace drav {

class CellEditor;
class DateBox;
class Grid;
class KeptBillComment;
class Shell;
class NumberBox;
class ZeroQtyYes;

// The indoor-patient issue and return form ("DravIPDBills"): medicines issued to a patient admitted in the
// hospital product, or taken back from one. The opener hands over its wishes ("kind" "S" or "R",
// "typeofsale", "fromledger", "billno", "lastsavedbillno") and calls load(). The form opens in view mode.
class IpdBillForm : public QWidget, public TypedChanges, public SaveRefusal {
    Q_OBJECT
public:
    explicit IpdBillForm(QWidget *parent = nullptr);
    ~IpdBillForm() override;

    void setRequest(const QVariantMap &properties);
    void load();

    // View-mode commands.
    bool addBill();
    bool editBill();
    bool deleteShownBill();
    bool cancelShownBill();
    void listBills();
    // Next (true) or Back (false): the form shows the neighbouring bill of its kind.
    void stepBill(bool next);
    void printShownBill(bool preview);
    // Entry-mode commands: OK (print false) and Save & Print (print true), each by its save command; Cancel.
    bool saveBill(bool print);
    void cancelEdit();
    // Shows the saved bill whose number stands in the bill-number box.
    void loadPrevData();
    // The items tab's Add: a new line, or on a return the patient's issued medicines to take back.
    void addLine();

    bool hasTypedChanges() const override;
    // Yes to "Do you want to save data": saved as OK saves it, with its checks and messages; the window then
    // closes instead of moving on to the next bill.
    bool saveTypedChanges() override;
    // A bill that nothing typed can make savable (a right not held, a locked or cancelled bill) is refused
    // before its checks, and the keyboard goes to Cancel.
    QString ownRefusal() const override { return {}; }
    SaveRefused judgedRefusal() const override;
    void reachWhatMustChange() override;
    void reachPastJudgedRefusal(SaveRefusedBy by) override;

    IpdKind kind() const { return m_kind; }
    QString tc() const { return ipdTc(m_kind); }
    int dravTrans() const { return m_dravTrans; }
    bool isEntryMode() const { return m_entryMode; }
    bool isNewBill() const { return m_newBill; }
    bool isLocked() const { return m_locked; }
    bool isCancelled() const { return m_cancelled; }
    // The stamp a cancellation or deletion of bill `no` compares: the loaded one when `no` is the bill that
    // was loaded, else none.
    std::optional<QDateTime> stampFor(const QString &no) const
    {
        return stampIfLoaded(no, m_loadedNo, m_loadedStamp);
    }
    BillGridEngine &engine() { return *m_engine; }
    Grid *grid() const { return m_grid; }
    CellEditor *cellEditor() const { return m_cellEditor; }
    QLineEdit *billNoBox() const { return m_billNo; }
    QLineEdit *regNoBox() const { return m_regNo; }
    QLineEdit *ledgerBox() const { return m_ledgerCode; }
    QLineEdit *saleAccountBox() const { return m_saleAccount; }
    QLineEdit *roomBox() const { return m_roomNo; }
    QLineEdit *patientNameBox() const { return m_patName; }
    DateBox *dateBox() const { return m_date; }
    QLineEdit *netBox() const { return m_netAmount; }
    QWidget *taxDetailsFrame() const { return m_taxDetails; }
    QLabel *totalCaption() const { return m_totalCaption; }
    QLabel *lastBillLabel() const { return m_lastBill; }
    QLabel *cancelInfo() const { return m_cancelInfo; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *addLineButton() const { return m_addLine; }
    QPushButton *okButton() const { return m_ok; }
    QWidget *headValueBox(const QString &code) const;
    // The key-help captions; a click on them opens "Comments with Bill" over the comment the form keeps
    // while it is open (it is not saved with the bill).
    QLabel *keysHelpLabel() const { return m_keysHelp; }
    QString billComment() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window's save commands: OK, and Save & Print with F11.
    void makeSaveCommands();
    // The save of OK and of Save & Print, once their command's road and judge let it through.
    bool saveEntry(bool print);
    QWidget *refusedBoxOf(RefusedBox box) const;
    void build();
    void buildHeader(QVBoxLayout *top);
    void buildCaptionRow(QGridLayout *head, int row);
    void buildTabs(QVBoxLayout *top);
    void buildButtons(QVBoxLayout *top);
    void buildHelpStrip(QVBoxLayout *top);
    void connectCommands();
    void buildHeads();
    void setUpCellEditor();
    void setEntryControlsEnabled(bool on);
    void syncLineHeader(int row);
    void refreshLine(int row);
    void showTotals();
    void headBoxLeft(const QString &code, bool percentBox);
    void blankNewBill();
    void setPayChoice(bool credit);
    // Shows the pick list for the form and puts the chosen code (trimmed; empty for none) into the box.
    LookupResult pickInto(QLineEdit *box, LookupRequest request);
    bool checkRegNo();
    bool checkPanel();
    bool checkConsultant();
    bool checkTaxCategory();
    bool checkClient();
    bool checkSaleBill();
    bool checkSaleAccount();
    bool checkPatientCode();
    void roomLeft();
    // The registration, the consultant or a return's sale bill left forward (Enter, Tab): the keyboard goes
    // to the items (a return's to its Add), past the boxes the admission filled.
    void patientBoxLeft(QLineEdit *box);
    void importCancelledLines();
    void toggleTaxDetails();
    // A return held to what the patient was issued ("sysronsamed") takes its lines from the issued
    // medicines.
    bool returnListApplies() const;
    // "List of Medicines Issued" opened on `typed`: the medicines marked there go on the lines, the first on
    // `row` (0: after the last line taken), and an empty line stays at the end. The first line taken, or 0.
    int takeIssuedMedicines(int row, const QString &typed);
    // Add on a return, or a letter typed on it: the chosen medicines' first quantity takes the keyboard.
    void showIssuedMedicines(const QString &typed = {});
    void editNarration();
    void discountOnAllLines();
    void adjustDiscount();
    // Runs `change` on the lines' discounts, and takes it back with a message when a line ends below its
    // minimum rate; the totals follow.
    void changeDiscounts(const std::function<void()> &change);
    void takeIndent();
    void openOn(const QString &billNo);
    SaleBillDraft readDraft() const;
    bool lockedForChange() const;

    IpdKind m_kind = IpdKind::Issue;
    QString m_typeOfSale = QStringLiteral("CREDIT");
    bool m_fromLedger = false;
    bool m_savesToClose = false;
    QString m_billNoWanted;
    QString m_lastSavedBillNo;
    int m_dravTrans = 1;
    bool m_entryMode = false;
    bool m_newBill = false;
    QDateTime m_loadedStamp; // the shown bill's stamp when it was loaded
    QString m_loadedNo;      // the number it was read for
    bool m_locked = false;
    bool m_cancelled = false;
    bool m_askPayMode = false;
    bool m_linkedIpd = false; // "syISIPD": the patient is an admission in the hospital product
    QString m_keptBillNo;
    QString m_series;
    QString m_narration;
    QString m_trid, m_crNo;
    QString m_hospPatientCode, m_address1, m_address2;
    QString m_hospConsultant; // the consultant the admission named
    Qt::FocusReason m_patientBoxLeftBy = Qt::OtherFocusReason;
    QLabel *m_keysHelp = nullptr;
    KeptBillComment *m_comment = nullptr;

    std::unique_ptr<BillGridEngine> m_engine;
    BillHeadBoxMap m_headBoxes;

    QLineEdit *m_billNo = nullptr;
    DateBox *m_date = nullptr;
    QLineEdit *m_ledgerCode = nullptr;
    QLineEdit *m_ledgerName = nullptr;
    QLineEdit *m_saleAccount = nullptr;
    QLabel *m_saleAccountCaption = nullptr;
    QLineEdit *m_regNo = nullptr;
    QLineEdit *m_patientCode = nullptr;
    QLabel *m_patientCodeCaption = nullptr;
    QLineEdit *m_patName = nullptr;
    QLineEdit *m_consultant = nullptr;
    QLineEdit *m_consultantName = nullptr;
    QLineEdit *m_roomNo = nullptr;
    QLineEdit *m_panel = nullptr;
    QLabel *m_panelName = nullptr;
    QLineEdit *m_saleBill = nullptr;
    QLabel *m_lastBill = nullptr;
    QLabel *m_cancelInfo = nullptr;
    QLabel *m_transactionCaption = nullptr;
    QLabel *m_payModeLabel = nullptr;
    QLabel *m_saveAndPrintHint = nullptr;
    QTabWidget *m_tabs = nullptr;
    Grid *m_grid = nullptr;
    CellEditor *m_cellEditor = nullptr;
    ZeroQtyYes *m_zeroYes = nullptr; // lives with the cell editor
    QPushButton *m_addLine = nullptr;
    QWidget *m_otherPage = nullptr;
    QLabel *m_grossTotal = nullptr;
    QLabel *m_subTotal = nullptr;
    QLabel *m_discount = nullptr;
    QLabel *m_taxIncluded = nullptr;
    QLineEdit *m_totalQty = nullptr;
    QLineEdit *m_itemCount = nullptr;
    QLabel *m_totalCaption = nullptr;
    QLineEdit *m_afterDiscount = nullptr;
    TaxDetailsFrame *m_taxDetails = nullptr;
    QLineEdit *m_netAmount = nullptr;
    QLineEdit *m_taxCategory = nullptr;
    QComboBox *m_taxForm = nullptr;
    NumberBox *m_taxAmount = nullptr;
    NumberBox *m_taxPercent = nullptr;
    QRadioButton *m_cash = nullptr;
    QRadioButton *m_credit = nullptr;
    QWidget *m_browseButtons = nullptr;
    QWidget *m_entryButtons = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_list = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_billCancel = nullptr;
    QPushButton *m_preview = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_exit = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_saveAndPrint = nullptr;
};

// Opens the form for a kind ("S" issue, "R" return); refused with its message where the pharmacy is not
// linked with the hospital product.
void openIpdBillForm(const QString &voucherCode, bool fromLedger, const QString &billNo, const QString &kind,
                     const QString &typeOfSale, const QString &lastSavedBillNo = {});
// Installs the form's opener into the frame and binds "&Issue to Indoor Patient" and "Sale Re&turn from
// Indoor Patient".
void installIpdBillForm(Shell &window);

} // namespace drav
