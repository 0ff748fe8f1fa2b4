/*
 * Removes a saved bill for good, over two calls when no answer is given yet. The first call runs
 * the refusals and hands back a question; the repeat with Yes runs the same refusals again before
 * it touches the bill. The work is done by deleteBill, inside a transaction opened here so that a
 * purchase bill's release and the deletion stand or fall together.
 */
#include "billing/savedbills/BillDeletion.h"

#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillLock.h"
#include "billing/savedbills/BillNumber.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/numbering/TxCode.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/Prepare.h"
#include "core/wiring/Doors.h"

namespace drav {

namespace {

// A function-local static is built on first use, so the setter and the door below can reach it
// during static initialisation in any order.
PurchaseBillRelease &purchaseBillRelease()
{
    static PurchaseBillRelease release;
    return release;
}

} // namespace

void setPurchaseBillRelease(PurchaseBillRelease release)
{
    purchaseBillRelease() = std::move(release);
}

[[maybe_unused]] const bool kPurchaseBillReleaseDoor =
    declareDoor("PurchaseBillRelease", [] { return bool(purchaseBillRelease()); });

Outcome deleteSavedBill(const QString &billNo, const QString &tc, Connection *connArg, const Answers &answers)
{
    Connection &conn = connOrMain(connArg);
    if (!chkManager()) return Outcome::refused(managerOnlyText());
    if (!isEditAllowed(conn)) return Outcome::refused(QStringLiteral("No Editing of bill is allwed"));
    const QString no = billNo.trimmed();
    if (no.isEmpty())
        return Outcome::refused(QStringLiteral("No selected record to delete"), MsgIcon::Exclamation);
    SqlResult q = conn.run(
        QStringLiteral("SELECT cancelbill, trid, crno FROM bill WHERE billno = ? AND tc = ?"), {no, tc});
    if (!q.next()) return Outcome::refused(billNotFoundMessage(no), MsgIcon::Exclamation);
    const bool cancelled = toNumber(q.value(0)) == 1;
    // One non-blank value is enough to count as linked, where linkedWithHospital wants both of its
    // fields: a blank trid with a filled crno is still refused.
    const bool linked = !toText(q.value(1)).trimmed().isEmpty() || !toText(q.value(2)).trimmed().isEmpty();
    q.finish();
    if (cancelled)
        return Outcome::refused(QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Deleted"),
                                MsgIcon::Information);
    if (linked) return Outcome::refused(QStringLiteral("CAN'T Cancel LINKED WITH ZU"));
    if (const std::optional<Notice> locked = lockedBillRefusal(no, tc, LockedBillAction::Delete, &conn))
        return Outcome::refused(locked->text, locked->icon);
    const QString sure = QStringLiteral("sure");
    const std::optional<bool> yes = answeredYes(answers, sure);
    if (!yes)
        return Outcome::asking(
            withDefault(Answer::No, {sure, QStringLiteral("Are you sure You want to delete this bill"),
                                     MsgButtons::YesNo, MsgIcon::None}));
    // A No ends here, before the transaction is opened, so nothing has been written.
    if (!*yes) return {};
    {
        Transaction tx(conn);
        // The challans are bills' rows: freed before the bill's stock and postings, in the lock order.
        if (txCodeOf(tc) == TxCode::Purchase && purchaseBillRelease()) purchaseBillRelease()(no, conn);
        // Leaving without the commit also drops the release made just above, so a refused deletion
        // does not leave the challans freed.
        if (Outcome deleted = deleteBill(conn, no, tc); !deleted.done) return deleted;
        tx.commit();
    }
    Outcome deleted;
    deleted.done = true;
    deleted.tell(QStringLiteral("Record Deleted"));
    return deleted;
}

} // namespace drav
