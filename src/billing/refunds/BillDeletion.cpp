/*
 * Deletes a saved bill after a chain of refusals: manager right, editing allowed, a number given,
 * bill found, not cancelled, not linked, not locked, and the user's yes. Each refusal returns
 * false before anything is deleted. A purchase bill's release step is plugged in from outside
 * through setPurchaseBillRelease and runs in the same transaction as the deletion.
 */
#include "billing/refunds/BillDeletion.h"

#include "billing/operations/BillCancel.h"
#include "billing/operations/BillLock.h"
#include "billing/operations/BillNumber.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/Prepare.h"
#include "core/wiring/Doors.h"

namespace drav {

namespace {

PurchaseBillRelease &purchaseBillRelease()
{
    // A function-local static is built on first use, so a release may be registered during
    // start-up whatever order the files' globals are initialised in.
    static PurchaseBillRelease release;
    return release;
}

} // namespace

void setPurchaseBillRelease(PurchaseBillRelease release)
{
    purchaseBillRelease() = std::move(release);
}

// The lambda looks at the slot when it is called, so a release set after this declaration still
// counts.
[[maybe_unused]] const bool kPurchaseBillReleaseDoor =
    declareDoor("PurchaseBillRelease", [] { return bool(purchaseBillRelease()); });

bool deleteSavedBill(const QString &billNo, const QString &tc, Connection *connArg)
{
    Connection &conn = connOrMain(connArg);
    if (!chkManager(true)) return false;
    if (!isEditAllowed()) {
        msgBox(QStringLiteral("No Editing of bill is allwed"));
        return false;
    }
    const QString no = billNo.trimmed();
    if (no.isEmpty()) {
        msgBox(QStringLiteral("No selected record to delete"), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    SqlResult q = conn.run(
        QStringLiteral("SELECT cancelbill, trid, crno FROM bill WHERE billno = ? AND tc = ?"), {no, tc});
    if (!q.next()) {
        msgBox(billNotFoundMessage(no), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    const bool cancelled = getNumVal(q.value(0)) == 1;
    // Either trid or crno being non-blank is enough to count as linked.
    const bool linked =
        !getStrVal(q.value(1)).trimmed().isEmpty() || !getStrVal(q.value(2)).trimmed().isEmpty();
    q.finish();
    if (cancelled) {
        msgBox(QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Deleted"), MsgButtons::Ok,
               MsgIcon::Information);
        return false;
    }
    if (linked) {
        msgBox(QStringLiteral("CAN'T Cancel LINKED WITH ZU"));
        return false;
    }
    if (refuseLockedBill(no, tc, LockedBillAction::Delete, &conn)) return false;
    // Asked before the transaction opens, so none is held while the user decides.
    if (msgBox(QStringLiteral("Are you sure You want to delete this bill"), MsgButtons::YesNo) != Answer::Yes)
        return false;
    {
        Transaction tx(conn);
        // The challans are bills' rows: freed before the bill's stock and postings, in the lock order.
        if (tc == QLatin1String("PU") && purchaseBillRelease()) purchaseBillRelease()(no, conn);
        // The release above and this deletion stand or fall together: commit is reached only when
        // deleteBill answers true.
        if (!deleteBill(no, tc, &conn)) return false;
        tx.commit();
    }
    // Told only after the commit, once the block has closed the transaction.
    msgBox(QStringLiteral("Record Deleted"));
    return true;
}

} // namespace drav
