#pragma once

#include "billing/refunds/RefundEngine.h"
#include "ui/keyboard/SaveRefusal.h"
#include "ui/keyboard/TypedChanges.h"

#include <QWidget>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QComboBox;
class QTabWidget;
class QVBoxLayout;

namespace drav {

class CellEditor;
class DateBox;
class Grid;
class Shell;
class NumberBox;

// The refund window, one class for the indoor patient's refund and the counter sale's cash or credit refund:
// browse saved refunds (Back, Next, List), add one against sale bills (the first in "Sale Billno:", more with
// F8), key the quantities returned in the grid, save with OK or Save & Print (F11), cancel with "Bill
// Cancel", preview or print the refund shown. F7 edits the narration, F9 and F12 show the items and the other
// information, Alt+F5 pays a new cash refund back through the credit-card ledger.
class RefundForm : public QWidget, public TypedChanges, public SaveRefusal {
    Q_OBJECT
public:
    RefundForm(RefundKind kind, bool credit, QWidget *parent = nullptr);

    bool hasTypedChanges() const override;
    // Yes to "Do you want to save data": saved as OK saves it, with its checks and messages.
    bool saveTypedChanges() override;
    // OK and Save & Print are never greyed: what refuses them is the judge of a stored bill's save (the
    // right, the edit stop, a cancellation), asked when a save key is pressed, whose refusal sends the
    // keyboard to Cancel; after the save's own refusal it goes to the Sales A/c or the sale bill box when
    // blank, else to the Qty Retd of the line refused (the first line when none is returned).
    QString ownRefusal() const override { return {}; }
    SaveRefused judgedRefusal() const override;
    void reachWhatMustChange() override;
    void reachPastJudgedRefusal(SaveRefusedBy by) override;

    void addRefund();
    void editRefund();
    void deleteRefundShown();
    void browse(bool forward);
    void showRefund(const QString &billNo);
    // OK (print false) and Save & Print (print true), each by its save command.
    bool saveEntry(bool print);
    void cancelEntry();
    void cancelRefundShown();
    // Takes a sale bill's lines into the refund being entered.
    bool takeSaleBill(const QString &saleBillNo);
    void listRefunds();
    void printShown(bool preview);
    void editNarration();
    void showPage(int page);
    // A ticked "Is Credit Card" makes the credit-card ledger the refund's party.
    void creditCardMode();
    QString narration() const { return m_refund.narration; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The window's save commands: OK, and Save & Print with F11 while a refund is entered.
    void makeSaveCommands(QPushButton *ok, QPushButton *savePrint);
    // The save of OK and of Save & Print, once their command's road and judge let it through.
    bool saveShownRefund(bool print);
    void build();
    void buildHead(QVBoxLayout *top);
    void buildItemsPage();
    void buildOtherPage();
    void buildTotals(QVBoxLayout *top);
    void buildButtons(QVBoxLayout *top);
    void buildHints(QVBoxLayout *top);
    void blank();
    void setEntryMode(bool entry);
    void fillGrid();
    RefundDraft draftFromScreen() const;
    void showTotals();
    void recomputeDiscount();
    bool allowed(int right) const;
    int rightsKind() const { return refundSaveAsk(m_refund).rightsKind; }
    bool checkTaxCategory();
    // The forms that may be quoted against the category, the one given chosen (kept even when the category
    // no longer lists it).
    void listTaxForms(const QString &category, const QString &chosen = {});
    // F8: one more sale bill through "Against Bill".
    void takeAnotherSaleBill();
    bool checkSaleAccount();
    // The sale bill typed when it is one this refund can take, else the one chosen from the list of them;
    // empty when none was chosen.
    QString pickSaleBill(const QString &typed);
    // Edit's and Delete's refusals, in order: editing stopped, linked with the hospital, nothing shown, no
    // right; each shown.
    bool changeAllowed(bool deleting) const;
    void restoreDefaultWidths();

    RefundKind m_kind;
    bool m_credit;
    bool m_entry = false;
    bool m_pickingSaleBill = false;
    RefundDraft m_refund;

    QLineEdit *m_refundNo = nullptr;
    DateBox *m_date = nullptr;
    QLineEdit *m_ledgerCode = nullptr;
    QLineEdit *m_ledgerName = nullptr;
    QLineEdit *m_saleAccount = nullptr;
    QLineEdit *m_saleBill = nullptr;
    QLabel *m_againstBills = nullptr;
    QLineEdit *m_regNo = nullptr;
    QLineEdit *m_patient = nullptr;
    QLineEdit *m_room = nullptr;
    QLabel *m_kindLabel = nullptr;
    QLabel *m_cancelLabel = nullptr;
    QLabel *m_hospLabel = nullptr;
    QCheckBox *m_creditCard = nullptr;
    QTabWidget *m_tabs = nullptr;
    Grid *m_grid = nullptr;
    CellEditor *m_cellEditor = nullptr;
    QLabel *m_gross = nullptr;
    NumberBox *m_tax = nullptr;
    NumberBox *m_taxPercent = nullptr;
    QComboBox *m_taxForms = nullptr;
    NumberBox *m_discPercent = nullptr;
    NumberBox *m_discAmount = nullptr;
    NumberBox *m_roundOff = nullptr;
    QLabel *m_net = nullptr;
    QLineEdit *m_taxCategory = nullptr;
    QWidget *m_browseButtons = nullptr;
    QWidget *m_entryButtons = nullptr;
};

// Binds "IPD Sale Re&fund", "Cash Sale Refund" and "Credit Sale && Refund" to new refund windows.
void installRefundForms(Shell &window);

} // namespace drav
