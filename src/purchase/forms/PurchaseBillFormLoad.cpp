// Loading a saved purchase bill into the form, its lock, Edit and the existing-bill question of the number
// box.
#include "billing/salebill/SaleBillCommands.h"
#include "billing/savedbills/BillNumber.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"
#include "core/rights/OldEntryLock.h"
#include "core/rights/Rights.h"
#include "core/settings/AccountSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Prepare.h"
#include "purchase/bills/PurchaseBillLoad.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "purchase/forms/PurchaseSaveAsking.h"
#include "purchase/save/PurchaseBillSave.h"
#include "purchase/save/PurchaseStockChecks.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/dialogs/SmallDialogs.h"
#include "ui/formstate/TypedEdits.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace drav {

namespace {

// A stored date that is no date (null or the 01/Jan/1900 placeholder).
bool noDate(const QDateTime &d)
{
    // The limit takes in 1 and 2 January 1900 and every earlier date, so the placeholder counts as
    // no date just as a null does, while 3 January 1900 is shown as a real date.
    return !d.isValid() || d.date() <= QDate(1900, 1, 2);
}

} // namespace

// Only the day of the bill counts: it is passed as midnight and compared with getServerDate() in
// whole days. Both loadBill and editBill set m_locked from this answer.
bool PurchaseBillForm::billLocked(const QDate &billDate)
{
    // As the database holds the lock now, so that another PC's lock holds at once; a manager passes it.
    return oldEntryLockHolds(QDateTime(billDate, QTime(0, 0)), getServerDate(), LockAge::WholeDays,
                             mainConn());
}

// Gives the stamp taken at load only when the number asked for is the bill loadBill last read,
// ignoring case and outer spaces. With "AB00012" loaded, " ab00012 " gets the stamp and "AB00013"
// gets nullopt, so deleting or cancelling never passes on the stamp of a different bill.
std::optional<QDateTime> PurchaseBillForm::stampFor(const QString &no) const
{
    if (no.trimmed().compare(m_loadedNo, Qt::CaseInsensitive) != 0) return std::nullopt;
    return m_loadedStamp;
}

// Reads the whole bill before touching the form: a number that is not found returns false and
// leaves what is on screen as it was. On success the form ends in browse mode, with nothing open
// for typing until editBill.
bool PurchaseBillForm::loadBill(const QString &billNo)
{
    const SavedPurchaseBill bill = readSavedPurchaseBill(billNo, m_type.tc);
    if (!bill.found) return false;
    // The form is reset before any loaded value goes in, because the steps below skip what the
    // bill lacks, such as an invalid date or a head it has no row for.
    startNewBill(false);
    m_entryMode = false;
    m_addMode = false;
    m_billNo->setText(billNo);
    // Stamp and number belong together: stampFor compares against m_loadedNo, which is kept
    // trimmed because only its argument is trimmed there. draft() also sends this stamp with the
    // save of an existing bill.
    m_loadedStamp = bill.stamp;
    m_loadedNo = billNo.trimmed();
    showLoadedHead(bill);
    showLoadedExtras(bill);
    showLoadedLines(bill.lines);
    showLoadedHeads(bill.heads);
    m_loadedChallans = bill.challans;
    showChallans(m_loadedChallans);

    // Browse state: entry controls off and the browse buttons in place of the entry ones. editBill
    // turns each of these round again.
    setEntryControlsEnabled(false);
    m_entryButtons->hide();
    m_browseButtons->show();
    m_finalAmt->setText(purchaseAmountText(bill.net));
    m_markLabel->setText(m_mark == QLatin1String("N")   ? QStringLiteral("Marked")
                         : m_mark == QLatin1String("Y") ? QStringLiteral("Unmarked")
                                                        : QString());
    recalcAndShow();
    showCancelledState();
    // The date is taken from the box, so this has to come after showLoadedHead has put the bill's
    // own date there; earlier it would judge some other date.
    m_locked = billLocked(m_date->value().date());
    m_ok->setEnabled(!m_locked);
    return true;
}

void PurchaseBillForm::showLoadedHead(const SavedPurchaseBill &bill)
{
    const PurchaseExtras &x = bill.extras;
    m_vendorName->setText(bill.partyName);
    m_vendorCode->setText(bill.partyCode);
    m_date->setValue(bill.date);
    m_partyBillNo->setText(bill.partyBillNo);
    m_account->setText(bill.account);
    m_taxCategory->setText(x.taxCategory);
    if (!x.againstForm.isEmpty()) {
        // A form name that is no longer in the list is added first, since setCurrentText on a
        // combo box that is not editable does nothing for a text it does not hold.
        if (m_againstForm->findText(x.againstForm) < 0) m_againstForm->addItem(x.againstForm);
        m_againstForm->setCurrentText(x.againstForm);
    }
    m_taxPercent->setText(plainNumber(x.taxPercent));
    // The percentage and the excise go into m_bill as well as into the boxes, and before loadBill
    // calls recalcAndShow.
    m_bill->setTaxPercent(x.taxPercent);
    m_bill->setExcise(x.exciseAmount, x.eduCess);
    // Columns without a box of their own come back on the save as they were loaded.
    m_keptExtras = x;
    for (const auto &[box, date] :
         {std::pair{m_challanDate, x.challanDate}, std::pair{m_orderDate, x.orderDate}})
        if (date.isValid()) box->setValue(date);
    // These are held in members rather than read back from boxes; draft() takes them from here
    // when an edited bill is saved.
    m_narration = bill.narration;
    m_comment = bill.comment;
    m_mark = bill.mark;
    m_voucherType = bill.voucherType;
    (bill.cash ? m_cash : m_credit)->setChecked(true);
}

void PurchaseBillForm::showLoadedExtras(const SavedPurchaseBill &bill)
{
    const PurchaseExtras &x = bill.extras;
    // Each entry pairs a box with a pointer to a field of PurchaseExtras. draft() walks the same
    // two tables the other way, so an entry added to a table is both loaded and saved.
    for (const TextDetail &t : m_textDetails)
        t.box->setText(x.*t.field);
    for (const NumberDetail &n : m_numberDetails)
        n.box->setText(n.shown == NumberShown::Amount ? purchaseAmountText(x.*n.field)
                                                      : plainNumber(x.*n.field));
    for (const auto &[box, date] :
         {std::pair{m_grDate, bill.girDate}, std::pair{m_invoiceDate, bill.invoiceDate}})
        if (date.isValid()) box->setValue(date);
}

void PurchaseBillForm::showLoadedLines(const QList<SavedPurchaseLine> &lines)
{
    // Item rows, in their order; rows of an item no longer in the master are kept.
    QHash<QString, QString> keys;
    // Maps the lower-case column name to the grid's own spelling. The lookup below is
    // case-sensitive, so a stored name must arrive in lower case to be found; one with no grid
    // column is skipped.
    for (const BillGridColumn &c : m_bill->columns().items())
        keys.insert(c.fieldName.toLower(), c.fieldName);
    // Serves both the expiry and the manufacture date: 31 March 2026 shows as "Mar/2026" in the
    // month format and as "31/Mar/2026" otherwise.
    const QString dateFormat = monthYearExpiry() ? QStringLiteral("MMM/yyyy") : QStringLiteral("dd/MMM/yyyy");
    const bool barcode = m_settings.barcodeEntry && keys.contains(QStringLiteral("barcode"));
    for (const SavedPurchaseLine &line : lines) {
        // Each line fills the last row, and the row added at the end of the pass becomes the last
        // one for the next line.
        const int row = m_grid->rows() - 1;
        for (const auto &[name, v] : line.columns) {
            const QString key = keys.value(name);
            if (key.isEmpty()) continue;
            const QString upper = key.toUpper();
            if (upper == QLatin1String("EXPDT") || upper == QLatin1String("MANUFACTDT")) {
                const QDateTime d = toDateTime(v);
                m_bill->setText(row, key, noDate(d) ? QString() : fmtDate(d.date(), dateFormat));
            } else {
                m_bill->setText(row, key, v.isNull() ? QString() : toText(v).trimmed());
            }
        }
        // Comes after the column loop so that the item's barcode replaces whatever the loop put in
        // that cell.
        if (barcode) m_bill->setText(row, keys.value(QStringLiteral("barcode")), line.itemBarcode);
        // The stored quantity holds the free one; the grid shows them apart.
        const double free = line.stored.freeQty;
        // A stored quantity of 12 with 2 free shows as 10 and 2. Without a free column the cell
        // keeps the full 12, so the free part is not lost from view.
        if (free != 0 && m_bill->hasColumn(QStringLiteral("FreeItemQty"))) {
            m_bill->setText(row, QStringLiteral("FreeItemQty"), plainNumber(free));
            m_bill->setText(row, QStringLiteral("qty"), plainNumber(line.stored.qty - free));
        }
        if (line.stored.isFree) m_bill->setRowState(row, PurchaseRowState::Free);
        // Rates and amounts with their decimals, as a keyed line shows them ("180.00", not "180").
        m_bill->tidyRates(row);
        // A blank amount is left blank instead of being turned into a zero.
        for (const QString &key : {QStringLiteral("amt"), QStringLiteral("amtaftertax")})
            if (m_bill->hasColumn(key) && !m_bill->text(row, key).trimmed().isEmpty())
                m_bill->setText(row, key, purchaseAmountText(toNumber(m_bill->text(row, key))));
        // What the grid has no column for stays as stored; the grid's cells are copied over it.
        m_bill->lineOf(row).item = line.stored;
        m_bill->updateLine(row);
        paintRow(row);
        m_grid->insertRowAt(-1);
    }
}

void PurchaseBillForm::showLoadedHeads(const QList<SavedPurchaseHead> &heads)
{
    for (const SavedPurchaseHead &stored : heads) {
        // The pointer leads into m_bill's own totals, so the changes below take effect there
        // directly. A stored head whose code the totals do not have is passed over.
        TotalsHead *head = m_bill->totals().head(stored.code);
        if (!head) continue;
        // A head of type N saved with zero keeps the side it is set up with; saved with 250 it
        // takes the stored side. Heads of other types take the stored side whatever their value.
        if (head->type != QLatin1String("N") || toNumber(stored.value) != 0) head->drCr = stored.drCr;
        // A head may lack some or all of its boxes, hence the tests before each use; its amount
        // and percentage are set even when nothing shows them.
        const HeadBoxes boxes = m_headBoxes.value(head->code);
        if (head->type == QLatin1String("N")) {
            head->amount = toNumber(stored.value);
            if (boxes.value) boxes.value->setText(purchaseAmountText(head->amount));
        } else if (boxes.text) {
            boxes.text->setText(stored.value.trimmed());
        }
        if (head->percent) {
            head->percentValue = stored.percent;
            if (boxes.percent) boxes.percent->setValue(head->percentValue);
        }
    }
}

// Opens the shown bill for typing. All refusals come before the mode changes, so a refused bill
// stays in browse mode. m_addMode stays false, which is how draft() later marks the save as one of
// an existing bill.
void PurchaseBillForm::editBill()
{
    if (m_billNo->text().trimmed().isEmpty() || m_addMode) return;
    if (!isEditAllowed(mainConn())) {
        msgBox(QStringLiteral("No Editing of bill is allowed"));
        return;
    }
    // A bill the old-entry lock holds is refused before anything is typed into it, as the sale windows
    // refuse it: its save would refuse what was typed. Read again, as another PC may have set the lock since
    // the bill was shown; a manager passes.
    m_locked = billLocked(m_date->value().date());
    if (m_locked) {
        m_ok->setEnabled(false);
        msgBox(QStringLiteral("No Editing of bill is allwed"), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    if (!getTransRights(1, m_type.dravTrans)) {
        msgBox(QStringLiteral("You are not allowed this transaction"));
        return;
    }
    // Any text in this label counts as cancelled, so wording put there for another purpose would
    // also block editing.
    if (!m_cancelledLabel->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Edited"), MsgButtons::Ok,
               MsgIcon::Information);
        return;
    }
    m_entryMode = true;
    setEntryControlsEnabled(true);
    // Follows setEntryControlsEnabled so that the general enabling does not open the number box
    // again.
    m_billNo->setEnabled(false);
    m_ok->setEnabled(true);
    m_browseButtons->hide();
    m_entryButtons->show();
    // Restarted once the bill is fully shown, so that hasTypedChanges reports what is typed from
    // here on and not the loading.
    m_typing->restart();
    m_date->setFocus(Qt::OtherFocusReason);
}

void PurchaseBillForm::deleteBill()
{
    const QString no = m_billNo->text().trimmed();
    if (m_entryMode || m_addMode || no.isEmpty()) return;
    if (!isEditAllowed(mainConn())) {
        msgBox(QStringLiteral("No Deletion of bill is allowed"));
        return;
    }
    // Deleting a bill asks for the cancel right.
    if (!getTransRights(2, m_type.dravTrans)) {
        msgBox(QStringLiteral("You are not allowed this transaction"));
        return;
    }
    if (m_locked) {
        msgBox(QStringLiteral("This bill is locked and cannot be deleted"), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return;
    }
    // No is the default, so a stray Enter does not delete the bill.
    if (msgBox(QStringLiteral("Are you sure You want to delete this bill"), MsgButtons::YesNo, Answer::No) !=
        Answer::Yes)
        return;
    if (!deletePurchaseBillShowing(no, m_type.tc, nullptr, stampFor(no))) return;
    msgBox(QStringLiteral("Record Deleted"));
    startNewBill(false);
    cancelEntry();
    // With the number blank, Edit and Delete return at once, and cancelling asks for a bill to be
    // selected first.
    m_billNo->clear();
    m_add->setFocus(Qt::OtherFocusReason);
}

void PurchaseBillForm::showNextBill()
{
    if (m_entryMode) return;
    const QString next = nextPurchaseBillNo(m_type.tc, m_billNo->text());
    // An empty answer means there is no later bill, and the one on screen stays.
    if (next.isEmpty()) {
        msgBox(QStringLiteral(" This is LAST Record"));
        return;
    }
    loadBill(next);
}

void PurchaseBillForm::showPreviousBill()
{
    if (m_entryMode || m_fromLedger) return;
    const QString previous = previousPurchaseBillNo(m_type.tc, m_billNo->text());
    if (!previous.isEmpty()) loadBill(previous);
}

// Returns true only when the bill has really been cancelled; every refusal, and giving up the
// reason dialog, returns false with the bill still shown.
bool PurchaseBillForm::cancelShownBill()
{
    if (m_entryMode) return false;
    const QString no = m_billNo->text();
    if (!getTransRights(4, m_type.dravTrans)) {
        msgBox(transRightRefusal());
        return false;
    }
    if (no.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please select the Bill to be cancelled"));
        return false;
    }
    if (isBillCancelled(no, m_type.tc)) {
        msgBox(QStringLiteral("Bill already Cancelled"));
        return false;
    }
    if (m_locked) {
        msgBox(QStringLiteral("This bill is locked and cannot be cancelled"), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return false;
    }
    // A value here means the stock does not allow the cancellation, and its text is shown before
    // the general message.
    if (const std::optional<QString> shortfall =
            purchaseCancelShortfall(no, m_type.tc, connOrMain(nullptr))) {
        msgBox(*shortfall);
        msgBox(QStringLiteral("This Cancellation will create Negative Balance, So cannot cancel"));
        return false;
    }
    const std::optional<QString> asked = askBillCancelReason();
    // Only a dialog given up stops here; an empty reason still counts as an answer.
    if (!asked) return false;
    const QString &reason = *asked;
    const BillCancellation cancelled = cancelPurchaseBill(no, m_type.tc, reason, nullptr, stampFor(no));
    // Notices are shown whatever the result, so a refused cancellation also tells its cause. After
    // a success the reload takes a new stamp and lock state.
    showNotices(cancelled.outcome);
    if (cancelled.result != CancelOutcome::Cancelled) return false;
    msgBox(QStringLiteral("Bill Cancelled"));
    // The form shows the bill as it now stands.
    loadBill(no.trimmed());
    return true;
}

void PurchaseBillForm::billNoLeft()
{
    // Matters only while a new bill is being entered; in browsing or editing, leaving the box does
    // nothing.
    if (!m_bill || !m_entryMode || !m_addMode) return;
    const QString no = m_billNo->text().trimmed();
    if (no.isEmpty()) return;
    if (!billExists(connOrMain(nullptr), no, m_type.tc)) return;
    // The number Add proposed, left untyped, is still a proposal: one another PC has saved meanwhile gives
    // way to the next free one, and the bill being keyed stays.
    if (!m_proposedNo.isEmpty() && no == m_proposedNo && !m_billNo->isModified()) {
        // The new number comes from the same source as the old: the series it was proposed from,
        // or the general proposal when there was none.
        if (m_proposedSeries.isEmpty())
            proposeBillNo();
        else
            proposeSeriesNumber(m_proposedSeries);
        return;
    }
    // With m_chkrec set the saved bill opens unasked. On No the entry and the number stay as
    // typed; on Yes loadBill replaces what was keyed and ends the entry.
    if (!m_chkrec && msgBox(QStringLiteral("The code alredy exists Do you wish to see the existing record"),
                            MsgButtons::YesNo, Answer::Yes) != Answer::Yes)
        return;
    loadBill(no);
}

} // namespace drav
