/*
 * Runs the yes-or-no steps that bill forms share for their edit, delete and cancel commands. Each
 * check function stops at the first condition that fails, shows its message and answers false, so
 * a caller can simply stop on false. The two acting functions ask the user first, hand the bill to
 * deleteBill or cancelBill, show the notices of the outcome and answer true only when the
 * operation reports success. They call none of the checks themselves, so a form has to run those
 * beforehand.
 */
#include "billing/forms/BillCommandSteps.h"

#include "billing/salebill/SaleBillCommands.h"
#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillNumber.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/rights/Rights.h"
#include "ui/dialogs/SmallDialogs.h"

namespace drav {

namespace {

// Answers false in every case, so a check can show its message and fail in one return statement.
bool refuse(const FormMessage &m)
{
    msgBox(m.text, MsgButtons::Ok, m.icon);
    return false;
}

} // namespace

bool mayEditShownBill(const QString &billNo, int dravTrans, const EditChecks &checks)
{
    if (!checks.editable) return refuse(checks.notEditable);
    if (checks.cancelled) return refuse(checks.cancelledText);
    if (!getTransRights(1, dravTrans)) return refuse({transRightRefusal(), checks.notAllowedIcon});
    if (billNo.trimmed().isEmpty())
        return refuse({QStringLiteral("No selected record to modify."), MsgIcon::Exclamation});
    return true;
}

bool mayDeleteShownBill(const QString &billNo, TxCode tc, int dravTrans, const DeleteChecks &checks)
{
    if (!checks.editable) return refuse({checks.notEditable});
    // The form's own flag is tested first; the database is asked only when the form does not
    // already know of a cancellation.
    if (checks.cancelledOnForm || isBillCancelled(billNo, tc))
        return refuse({checks.cancelledText, MsgIcon::Information});
    if (!mayDeleteBills(dravTrans)) return refuse({transRightRefusal()});
    if (billNo.trimmed().isEmpty()) return refuse({checks.noBillText, MsgIcon::Exclamation});
    if (checks.linkedOnForm || isBillLinkedWithHospital(billNo, tc))
        return refuse({QStringLiteral("CAN'T DELETE LINKED WITH ZU")});
    return true;
}

bool mayCancelSomeBill(const QString &billNo, int dravTrans)
{
    if (!getTransRights(4, dravTrans)) return refuse({transRightRefusal()});
    if (billNo.trimmed().isEmpty()) return refuse({QStringLiteral("Please select the Bill to be cancelled")});
    return true;
}

bool billStillCancellable(const QString &billNo, TxCode tc)
{
    if (isBillCancelled(billNo, tc)) return refuse({QStringLiteral("Bill already Cancelled")});
    if (isBillLinkedWithHospital(billNo, tc)) return refuse({QStringLiteral("CAN'T Cancel LINKED WITH ZU")});
    return true;
}

bool confirmAndDeleteBill(const QString &billNo, TxCode tc, const std::optional<QDateTime> &stamp)
{
    // Any answer but Yes returns before the database is touched.
    if (msgBox(QStringLiteral("Are you sure You want to delete this bill"), MsgButtons::YesNo, Answer::No) !=
        Answer::Yes)
        return false;
    // History, postings, heads, rows with their stock and the bill go in one transaction.
    const Outcome deleted = deleteBill(mainConn(), billNo, tc, stamp);
    showNotices(deleted);
    if (!deleted.done) return false;
    msgBox(QStringLiteral("Record Deleted"));
    return true;
}

bool askAndCancelBill(const QString &billNo, TxCode tc, const std::optional<QDateTime> &stamp)
{
    // An empty optional means the user gave no reason, and cancelBill is then not called.
    const std::optional<QString> reason = askBillCancelReason();
    if (!reason) return false;
    // Only this bill (number and code): its rows, stock, postings and history together or not at all.
    const BillCancellation cancelled =
        cancelBill({.billNo = billNo, .tc = txCodeText(tc), .loadedStamp = stamp}, *reason);
    // Notices are shown before the result is tested, so they reach the user on success as well as
    // on refusal.
    showNotices(cancelled.outcome);
    if (cancelled.result != CancelOutcome::Cancelled) return false;
    msgBox(QStringLiteral("Bill Cancelled"));
    return true;
}

} // namespace drav
