/*
 * Builds the bill cancellation window and drives a cancellation from the typed number to the final
 * report. Choosing a kind clears the form, and leaving the number box runs a lookup limited to
 * that kind. Show and Cancel Bill each refresh m_code from the option buttons and read the bill
 * afresh, so showing the details first is optional. A cancellation passes the empty-field checks,
 * the bill lookup, the hospital check and the lock check, in that order, before the user is asked
 * to confirm. Number and reason live only in their boxes, so they must be read before reset()
 * clears them.
 */
#include "billing/forms/BillCancelForm.h"

#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillLock.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/numbering/TxCode.h"
#include "ui/Guarded.h"
#include "ui/HospConnect.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// Only an explicit Yes counts; whatever else msgBox returns is taken as a refusal.
bool askYes(const QString &text)
{
    return msgBox(text, MsgButtons::YesNo, Answer::No, MsgIcon::Question) == Answer::Yes;
}

void inform(const QString &text)
{
    msgBox(text, MsgButtons::Ok, MsgIcon::Information);
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QLineEdit *lineEdit(const QString &name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

} // namespace

// build() must come first, because the later calls use the widgets it creates. setChecked() does
// not emit clicked, so blank() does not run here and the fields and m_code are set explicitly.
BillCancelForm::BillCancelForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCancelBills"));
    setWindowTitle(QStringLiteral("Cancel Sale Bill"));
    build();
    new FormKeys(this);
    m_sale->setChecked(true);
    clearFields();
    assignTc();
}

// buildChoice() and buildDetails() must run before the connections below, since m_show and
// m_billNo are created in buildChoice() and are null until then.
void BillCancelForm::build()
{
    auto *top = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Cancellation Of Bills"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    top->addWidget(heading);
    top->addWidget(buildChoice());
    top->addWidget(buildDetails());
    auto *buttons = new QHBoxLayout;
    m_cancelBill = button(QStringLiteral("cmdCancelBill"), QStringLiteral("&Cancel Bill"), this);
    m_reset = button(QStringLiteral("cmdReset"), QStringLiteral("&Reset"), this);
    m_exit = button(QStringLiteral("cmdExit"), QStringLiteral("&Exit"), this);
    for (QPushButton *b : {m_cancelBill, m_reset, m_exit})
        buttons->addWidget(b);
    top->addLayout(buttons);
    // Leaving the bill number for Reset or Exit does not open the pick list.
    FieldCheck::setCausesValidation(m_reset, false);
    FieldCheck::setCausesValidation(m_exit, false);
    connect(m_show, &QPushButton::clicked, this, [this] { guarded([this] { showBill(); }); });
    connect(m_cancelBill, &QPushButton::clicked, this, [this] { guarded([this] { cancelBill(); }); });
    connect(m_reset, &QPushButton::clicked, this, [this] { guarded([this] { reset(); }); });
    connect(m_exit, &QPushButton::clicked, this, [this] { unload(); });
    // The check's result is false only when a typed number matched nothing in the lookup.
    FieldCheck::install(m_billNo, [this] { return checkBillNo(); });
}

// The four options share one parent frame, so Qt keeps them mutually exclusive: checking one
// unchecks the others. reset() relies on this when it checks only Sale.
QWidget *BillCancelForm::buildChoice()
{
    auto *frame = new QGroupBox(QStringLiteral("Select Appropriate Option"), this);
    auto *grid = new QGridLayout(frame);
    const auto option = [frame, this](const QString &name, const QString &caption) {
        auto *o = new QRadioButton(caption, frame);
        o->setObjectName(name);
        // clicked, unlike toggled, is not emitted by setChecked(), so reset() and the constructor
        // can select Sale without starting blank(). A click on the option already chosen does emit
        // it, and therefore empties the form too.
        connect(o, &QRadioButton::clicked, this, [this] { guarded([this] { blank(); }); });
        return o;
    };
    m_sale = option(QStringLiteral("optSaleBill"), QStringLiteral("Sale"));
    m_saleReturn = option(QStringLiteral("optSaleReturn"), QStringLiteral("Sale Return "));
    m_saleRefund = option(QStringLiteral("optSaleRefund"), QStringLiteral("Sale Refund"));
    m_purchase = option(QStringLiteral("optPurchase"), QStringLiteral("Purchase"));
    grid->addWidget(m_sale, 0, 0);
    grid->addWidget(m_saleReturn, 0, 1);
    grid->addWidget(m_saleRefund, 0, 2);
    grid->addWidget(m_purchase, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Select Bill No."), frame), 1, 0);
    m_billNo = lineEdit(QStringLiteral("txtBillNo"), frame);
    fitToColumn(m_billNo, QStringLiteral("bill"), QStringLiteral("billno"));
    grid->addWidget(m_billNo, 1, 1, 1, 2);
    m_show = button(QStringLiteral("cmdShow"), QStringLiteral("&Show"), frame);
    grid->addWidget(m_show, 1, 3);
    return frame;
}

QWidget *BillCancelForm::buildDetails()
{
    auto *frame = new QGroupBox(QStringLiteral("Bill Details"), this);
    auto *grid = new QGridLayout(frame);
    m_billDate = new DateBox(frame);
    m_billDate->setObjectName(QStringLiteral("dtbillDate"));
    m_billAmount = new NumberBox(frame);
    m_billAmount->setObjectName(QStringLiteral("zqBillAmount"));
    m_billAmount->setNumeric(true);
    m_billAmount->setDecimalPlaces(2);
    m_billAmount->setAllowNegative(true);
    m_client = lineEdit(QStringLiteral("txtBillClient"), frame);
    m_patientNo = lineEdit(QStringLiteral("txtPatNo"), frame);
    m_reason = lineEdit(QStringLiteral("txtReason"), frame);
    fitToColumn(m_reason, QStringLiteral("bill"), QStringLiteral("Reason"));
    // The position in this list is the grid row, so the order here is the order on screen: Bill
    // Date lands in row 0 and the reason in row 4.
    const QList<QPair<QString, QWidget *>> rows{{QStringLiteral("Bill Date"), m_billDate},
                                                {QStringLiteral("Bill Amount"), m_billAmount},
                                                {QStringLiteral("Against Client"), m_client},
                                                {QStringLiteral("Registration No"), m_patientNo},
                                                {QStringLiteral("Reason For Cancellation"), m_reason}};
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(new QLabel(rows.at(i).first, frame), i, 0);
        grid->addWidget(rows.at(i).second, i, 1);
    }
    return frame;
}

void BillCancelForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the window is shown again. The flag limits the focus move to
    // the first one, so a later show leaves the cursor where the user had it.
    if (m_shown) return;
    m_shown = true;
    setFocusIfEnabled(m_billNo);
}

// m_code does not follow the buttons by itself. Call this before tc() or billKey() whenever the
// choice may have changed; with no option checked the previous code stays.
void BillCancelForm::assignTc()
{
    if (m_sale->isChecked())
        m_code = TxCode::Sale;
    else if (m_saleReturn->isChecked())
        m_code = TxCode::SaleReturn;
    else if (m_purchase->isChecked())
        m_code = TxCode::Purchase;
    else if (m_saleRefund->isChecked())
        m_code = TxCode::SaleRefund;
}

QString BillCancelForm::tc() const
{
    return txCodeText(m_code);
}

BillKey BillCancelForm::billKey() const
{
    return {m_billNo->text(), tc()};
}

// Leaves the chosen kind alone. The date box is given the server date rather than being emptied.
void BillCancelForm::clearFields()
{
    for (QLineEdit *e : {m_billNo, m_client, m_patientNo, m_reason})
        e->clear();
    m_billAmount->clear();
    m_billDate->setValue(getServerDate());
}

void BillCancelForm::blank()
{
    clearFields();
    assignTc();
    setFocusIfEnabled(m_billNo);
}

// Checks Sale without refreshing m_code, which keeps the previous kind until the next assignTc().
// checkBillNo(), showBill() and cancelBill() each call that first.
void BillCancelForm::reset()
{
    m_sale->setChecked(true);
    clearFields();
}

// Looks the typed number up among the bills of the chosen kind and puts the lookup's code in the
// box. For example, "123" with no match and no escape gives a message, keeps "123" and returns
// false. An empty box or an escaped lookup returns true, and the box takes whatever code came
// back.
bool BillCancelForm::checkBillNo()
{
    bool known = true;
    guarded([this, &known] {
        assignTc();
        const QString typed = m_billNo->text();
        LookupRequest r;
        r.value = typed;
        r.keyColumn = QStringLiteral("Billno");
        r.table = QStringLiteral("Bill");
        // The date column shares its name with an SQL type, so the connection's dialect quotes it.
        // The kind is bound as a parameter, not written into the text.
        r.listQuery = QStringLiteral("SELECT billno, %1, patno, partyname, ramt FROM bill WHERE tc = ?")
                          .arg(mainConn().dialect().quoteIdent(QStringLiteral("date")));
        r.listParams = {tc()};
        r.sortColumn = QStringLiteral("BillNo");
        r.orders = QStringLiteral("BillNo`Date");
        // The same kind restriction as in the list query, so that a number belonging to another
        // kind of bill is not accepted.
        r.extraCondition = QStringLiteral("tc = ?");
        r.extraParams = {tc()};
        r.caption = QStringLiteral("Search form");
        r.callForm = this;
        r.retControl = m_billNo;
        r.ownNotFoundWords = true;
        const LookupResult found = showLookup(r);
        // No bill of this kind to choose from: the typed number names nothing. The user is told so, and
        // the number stays as typed, to be mended.
        if (found.code.isEmpty() && !found.escaped && !typed.trimmed().isEmpty()) {
            known = false;
            inform(billNotFoundMessage(typed.trimmed()));
            return;
        }
        m_billNo->setText(found.code);
    });
    return known;
}

// The bill the number names, or nothing after saying so (with the cursor back in the number).
std::optional<SavedBill> BillCancelForm::namedBill()
{
    std::optional<SavedBill> bill = findSavedBill(billKey());
    if (!bill) {
        inform(billNotFoundMessage(m_billNo->text().trimmed()));
        setFocusIfEnabled(m_billNo);
    }
    return bill;
}

// Fills the boxes for viewing only. The bill found is not kept, and cancelBill() takes nothing
// from the date, amount, client or registration boxes.
void BillCancelForm::showBill()
{
    assignTc();
    const std::optional<SavedBill> bill = namedBill();
    if (!bill) return;
    m_billDate->setValue(bill->date.date());
    m_billAmount->setValue(bill->amount);
    m_patientNo->setText(bill->patNo.trimmed());
    m_client->setText(bill->partyName.trimmed());
    setFocusIfEnabled(m_reason);
}

void BillCancelForm::cancelBill()
{
    assignTc();
    if (m_billNo->text().trimmed().isEmpty()) {
        inform(QStringLiteral("Bill No Field is Empty, Make Sure it should be filled"));
        setFocusIfEnabled(m_billNo);
        return;
    }
    if (m_reason->text().trimmed().isEmpty()) {
        inform(QStringLiteral("Cancellation Reason is Mandatory, Can not be left Empty"));
        setFocusIfEnabled(m_reason);
        return;
    }
    // namedBill() has already told the user when there is no bill, and hospitalAllows() when it
    // refuses, so this returns silently. The order matters: hospitalAllows() needs the bill that
    // was found.
    const std::optional<SavedBill> bill = namedBill();
    if (!bill || !hospitalAllows(*bill)) return;
    if (const std::optional<Notice> locked =
            lockedBillRefusal(billKey().billNo, billKey().tc, LockedBillAction::Cancel)) {
        showNotices(Outcome::refused(locked->text, locked->icon));
        return;
    }
    callCancellationFunction();
}

bool BillCancelForm::hospitalAllows(const SavedBill &bill)
{
    // The connection is opened before the authorisation is asked for, and only for a linked bill;
    // other bills do not cause a connection attempt here.
    if (bill.linkedWithHospital()) connectHospDb();
    switch (hospitalCancelAuthorisation(bill)) {
    case HospitalAuthorisation::NotNeeded:
    case HospitalAuthorisation::Allowed:
        return true;
    // Without a connection the form keeps its entries, so the user can try again. A refusal, by
    // contrast, leaves the switch and clears the form below.
    case HospitalAuthorisation::Unreachable:
        inform(QStringLiteral("Connectivity with Zu Could not be acheived, Hence Unable to Proceed"));
        return false;
    case HospitalAuthorisation::Refused:
        break;
    }
    inform(QStringLiteral("You do not have the Authorization (from Zu) to Cancel Bill, So Consult System "
                          "Adminstrator to get Authorization and then Proceed"));
    reset();
    setFocusIfEnabled(m_billNo);
    return false;
}

// Expects cancelBill() to have made its checks; called directly, it goes straight to the
// questions. A No to either one returns with the form unchanged.
void BillCancelForm::callCancellationFunction()
{
    if (!askYes(QStringLiteral("Are you Sure to Cancel Bill"))) return;
    if (!askYes(QStringLiteral("It is Irreversible Process, Are You Sure to Continue?"))) return;
    // The drav:: prefix is needed because the member cancelBill(), which takes no arguments, hides
    // the free function of the same name. The key and reason are read here, ahead of the reset()
    // below.
    const BillCancellation cancelled = drav::cancelBill(billKey(), m_reason->text());
    showNotices(cancelled.outcome);
    inform(cancelled.result == CancelOutcome::Cancelled
               ? QStringLiteral("Bill is Cancelled successfully")
               : QStringLiteral("Sorry, Bill couldn't be cancelled"));
    // Runs whether or not the cancellation succeeded, so after a failure the number and reason
    // must be entered again.
    reset();
    if (askYes(QStringLiteral("Do You want to Cancel Another Bill")))
        setFocusIfEnabled(m_billNo);
    else
        unload();
}

// Inside an MDI area the parent is the subwindow frame, and closing that takes the whole window
// away. Without such a parent the form closes itself.
void BillCancelForm::unload()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

} // namespace drav
