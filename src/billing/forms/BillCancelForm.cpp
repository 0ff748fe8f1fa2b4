#include "billing/forms/BillCancelForm.h"

#include "billing/operations/BillCancel.h"
#include "billing/operations/BillLock.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/numbering/TxCode.h"
#include "ui/Guarded.h"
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

bool askYes(const QString &text)
{
    return msgBox(text, MsgButtons::YesNo, MsgIcon::Question) == Answer::Yes;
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

BillCancelForm::BillCancelForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCancelBills"));
    setWindowTitle(QStringLiteral("Cancel Sale Bill"));
    build();
    new FormKeys(this);
    m_optSale->setChecked(true);
    clearFields();
    assignTc();
}

void BillCancelForm::build()
{
    auto *top = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Cancellation Of Bills"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    top->addWidget(heading);
    top->addWidget(buildChoice());
    top->addWidget(buildDetails());
    auto *buttons = new QHBoxLayout;
    m_cmdCancelBill = button(QStringLiteral("cmdCancelBill"), QStringLiteral("&Cancel Bill"), this);
    m_cmdReset = button(QStringLiteral("cmdReset"), QStringLiteral("&Reset"), this);
    m_cmdExit = button(QStringLiteral("cmdExit"), QStringLiteral("&Exit"), this);
    for (QPushButton *b : {m_cmdCancelBill, m_cmdReset, m_cmdExit})
        buttons->addWidget(b);
    top->addLayout(buttons);
    // Leaving the bill number for Reset or Exit does not open the pick list.
    FieldCheck::setCausesValidation(m_cmdReset, false);
    FieldCheck::setCausesValidation(m_cmdExit, false);
    connect(m_cmdShow, &QPushButton::clicked, this, [this] { guarded([this] { showBill(); }); });
    connect(m_cmdCancelBill, &QPushButton::clicked, this, [this] { guarded([this] { cancelBill(); }); });
    connect(m_cmdReset, &QPushButton::clicked, this, [this] { guarded([this] { reset(); }); });
    connect(m_cmdExit, &QPushButton::clicked, this, [this] { unload(); });
    FieldCheck::install(m_txtBillNo, [this] { return checkBillNo(); });
}

QWidget *BillCancelForm::buildChoice()
{
    auto *frame = new QGroupBox(QStringLiteral("Select Appropriate Option"), this);
    auto *grid = new QGridLayout(frame);
    const auto option = [frame, this](const QString &name, const QString &caption) {
        auto *o = new QRadioButton(caption, frame);
        o->setObjectName(name);
        connect(o, &QRadioButton::clicked, this, [this] { guarded([this] { blank(); }); });
        return o;
    };
    m_optSale = option(QStringLiteral("optSaleBill"), QStringLiteral("Sale"));
    m_optSaleReturn = option(QStringLiteral("optSaleReturn"), QStringLiteral("Sale Return "));
    m_optSaleRefund = option(QStringLiteral("optSaleRefund"), QStringLiteral("Sale Refund"));
    m_optPurchase = option(QStringLiteral("optPurchase"), QStringLiteral("Purchase"));
    grid->addWidget(m_optSale, 0, 0);
    grid->addWidget(m_optSaleReturn, 0, 1);
    grid->addWidget(m_optSaleRefund, 0, 2);
    grid->addWidget(m_optPurchase, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Select Bill No."), frame), 1, 0);
    m_txtBillNo = lineEdit(QStringLiteral("txtBillNo"), frame);
    grid->addWidget(m_txtBillNo, 1, 1, 1, 2);
    m_cmdShow = button(QStringLiteral("cmdShow"), QStringLiteral("&Show"), frame);
    grid->addWidget(m_cmdShow, 1, 3);
    return frame;
}

QWidget *BillCancelForm::buildDetails()
{
    auto *frame = new QGroupBox(QStringLiteral("Bill Details"), this);
    auto *grid = new QGridLayout(frame);
    m_dtBillDate = new DateBox(frame);
    m_dtBillDate->setObjectName(QStringLiteral("dtbillDate"));
    m_zqBillAmount = new NumberBox(frame);
    m_zqBillAmount->setObjectName(QStringLiteral("zqBillAmount"));
    m_zqBillAmount->setNumeric(true);
    m_zqBillAmount->setDecimalPlaces(2);
    m_zqBillAmount->setAllowNegative(true);
    m_txtBillClient = lineEdit(QStringLiteral("txtBillClient"), frame);
    m_txtPatNo = lineEdit(QStringLiteral("txtPatNo"), frame);
    m_txtReason = lineEdit(QStringLiteral("txtReason"), frame);
    const QList<QPair<QString, QWidget *>> rows{{QStringLiteral("Bill Date"), m_dtBillDate},
                                                {QStringLiteral("Bill Amount"), m_zqBillAmount},
                                                {QStringLiteral("Against Client"), m_txtBillClient},
                                                {QStringLiteral("Registration No"), m_txtPatNo},
                                                {QStringLiteral("Reason For Cancellation"), m_txtReason}};
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(new QLabel(rows.at(i).first, frame), i, 0);
        grid->addWidget(rows.at(i).second, i, 1);
    }
    return frame;
}

void BillCancelForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    setFocusIfEnabled(m_txtBillNo);
}

void BillCancelForm::assignTc()
{
    if (m_optSale->isChecked())
        m_code = TxCode::Sale;
    else if (m_optSaleReturn->isChecked())
        m_code = TxCode::SaleReturn;
    else if (m_optPurchase->isChecked())
        m_code = TxCode::Purchase;
    else if (m_optSaleRefund->isChecked())
        m_code = TxCode::SaleRefund;
}

QString BillCancelForm::tc() const
{
    return txCodeText(m_code);
}

BillKey BillCancelForm::billKey() const
{
    return {m_txtBillNo->text(), tc()};
}

void BillCancelForm::clearFields()
{
    for (QLineEdit *e : {m_txtBillNo, m_txtBillClient, m_txtPatNo, m_txtReason})
        e->clear();
    m_zqBillAmount->clear();
    m_dtBillDate->setValue(getServerDate());
}

void BillCancelForm::blank()
{
    clearFields();
    assignTc();
    setFocusIfEnabled(m_txtBillNo);
}

void BillCancelForm::reset()
{
    m_optSale->setChecked(true);
    clearFields();
}

bool BillCancelForm::checkBillNo()
{
    bool known = true;
    guarded([this, &known] {
        assignTc();
        const QString typed = m_txtBillNo->text();
        LookupRequest r;
        r.value = typed;
        r.keyColumn = QStringLiteral("Billno");
        r.table = QStringLiteral("Bill");
        r.listQuery = QStringLiteral("SELECT billno, %1, patno, partyname, ramt FROM bill WHERE tc = ?")
                          .arg(mainConn().dialect().quoteIdent(QStringLiteral("date")));
        r.listParams = {tc()};
        r.sortColumn = QStringLiteral("BillNo");
        r.orders = QStringLiteral("BillNo`Date");
        r.extraCondition = QStringLiteral("tc = ?");
        r.extraParams = {tc()};
        r.caption = QStringLiteral("Search form");
        r.callForm = this;
        r.retControl = m_txtBillNo;
        const LookupResult found = showLookup(r);
        // No bill of this kind to choose from: the typed number names nothing. The user is told so, and
        // the number stays as typed, to be mended.
        if (found.code.isEmpty() && !found.escaped && !typed.trimmed().isEmpty()) {
            known = false;
            inform(billNotFoundMessage(typed.trimmed()));
            return;
        }
        m_txtBillNo->setText(found.code);
    });
    return known;
}

// The bill the number names, or nothing after saying so (with the cursor back in the number).
std::optional<SavedBill> BillCancelForm::namedBill()
{
    std::optional<SavedBill> bill = findSavedBill(billKey());
    if (!bill) {
        inform(billNotFoundMessage(m_txtBillNo->text().trimmed()));
        setFocusIfEnabled(m_txtBillNo);
    }
    return bill;
}

void BillCancelForm::showBill()
{
    assignTc();
    const std::optional<SavedBill> bill = namedBill();
    if (!bill) return;
    m_dtBillDate->setValue(bill->date.date());
    m_zqBillAmount->setValue(bill->amount);
    m_txtPatNo->setText(bill->patNo.trimmed());
    m_txtBillClient->setText(bill->partyName.trimmed());
    setFocusIfEnabled(m_txtReason);
}

void BillCancelForm::cancelBill()
{
    assignTc();
    if (m_txtBillNo->text().trimmed().isEmpty()) {
        inform(QStringLiteral("Bill No Field is Empty, Make Sure it should be filled"));
        setFocusIfEnabled(m_txtBillNo);
        return;
    }
    if (m_txtReason->text().trimmed().isEmpty()) {
        inform(QStringLiteral("Cancellation Reason is Mandatory, Can not be left Empty"));
        setFocusIfEnabled(m_txtReason);
        return;
    }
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
    switch (hospitalCancelAuthorisation(bill)) {
    case HospitalAuthorisation::NotNeeded:
    case HospitalAuthorisation::Allowed:
        return true;
    case HospitalAuthorisation::Unreachable:
        inform(QStringLiteral("Connectivity with Zu Could not be acheived, Hence Unable to Proceed"));
        return false;
    case HospitalAuthorisation::Refused:
        break;
    }
    inform(QStringLiteral("You do not have the Authorization (from Zu) to Cancel Bill, So Consult System "
                          "Adminstrator to get Authorization and then Proceed"));
    reset();
    setFocusIfEnabled(m_txtBillNo);
    return false;
}

void BillCancelForm::callCancellationFunction()
{
    if (!askYes(QStringLiteral("Are you Sure to Cancel Bill"))) return;
    if (!askYes(QStringLiteral("It is Irreversible Process, Are You Sure to Continue?"))) return;
    const BillCancellation cancelled = drav::cancelBill(billKey(), m_txtReason->text());
    showNotices(cancelled.outcome);
    inform(cancelled.result == CancelOutcome::Cancelled
               ? QStringLiteral("Bill is Cancelled successfully")
               : QStringLiteral("Sorry, Bill couldn't be cancelled"));
    reset();
    if (askYes(QStringLiteral("Do You want to Cancel Another Bill")))
        setFocusIfEnabled(m_txtBillNo);
    else
        unload();
}

void BillCancelForm::unload()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

} // namespace drav
