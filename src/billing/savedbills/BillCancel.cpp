#include "billing/savedbills/BillCancel.h"

#include "accounts/posting/PostingDelete.h"
#include "billing/hospital/HospCancel.h"
#include "billing/savedbills/BillEditGuard.h"
#include "billing/savedbills/BillLock.h"
#include "billing/savedbills/PatientHeld.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/links/HospConn.h"
#include "core/numbering/TxCode.h"
#include "core/schema/Schema.h"
#include "core/settings/TypedSettings.h"
#include "stock/BatchDetail.h"
#include "stock/ItemBalance.h"
#include "stock/StockLocks.h"
#include "stock/StockRows.h"
#include "stock/StockShortfall.h"
#include "stock/TakeOver.h"

#include <optional>

namespace drav {

namespace {

BillCancellation alreadyCancelled()
{
    return {CancelOutcome::AlreadyCancelled,
            Outcome::refused(QStringLiteral("This Bill is already Cancelled..."), MsgIcon::Information)};
}

BillCancellation ended(CancelOutcome result, Outcome told = {})
{
    told.done = result == CancelOutcome::Cancelled;
    return {result, std::move(told)};
}

// Zeroes the bill row, keeping its figures in the Org columns (the discount amount, like the gross total, has
// none), and marks it cancelled. The condition on CancelBill makes a second PC's cancellation of the same
// bill find no row: false then.
bool markBillCancelled(Connection &c, const QString &billNo, const QString &tc, const QString &reason)
{
    const int width = getColumnSize(QStringLiteral("bill"), QStringLiteral("Reason"), 255);
    const int rows = c.execute(
        QStringLiteral(
            "UPDATE bill SET OrgBillGrossAmt = COALESCE(BillGrossAmt, 0), "
            "OrgBillDiscount = COALESCE(BillDiscount, 0), OrgAmt = COALESCE(amt, 0), "
            "OrgRamt = COALESCE(ramt, 0), OrgtotQty = COALESCE(totqty, 0), "
            "OrgStaxp = COALESCE(staxp, 0), OrgStaxAmt = COALESCE(staxamt, 0), "
            "amt = 0, gtot = 0, ramt = 0, totqty = 0, staxp = 0, staxamt = 0, BillGrossAmt = 0, "
            "BillDiscount = 0, discamt = 0, CancelBill = 1, Reason = ?, CancelDate = ?, CancelUser = ? "
            "WHERE billno = ? AND tc = ? AND (CancelBill IS NULL OR CancelBill <> 1)"),
        {reason.left(width), getServerDate(&c),
         app().userName.left(getColumnSize(QStringLiteral("bill"), QStringLiteral("canceluser"), 255)),
         rtrim(billNo), rtrim(tc)});
    return rows > 0;
}

// The work of the cancellation in the main transaction, and the hospital's in its own, committed in that
// order. A refusal or a throw before the main commit leaves both databases as they were.
BillCancellation cancelInTransactions(Connection &c, const BillKey &key, const QString &reason,
                                      const SavedBill &bill,
                                      const std::function<void(Connection &)> &alsoInside,
                                      const ServiceChargeRecalc &hospRecalc)
{
    const QString &billNo = key.billNo;
    const QString &tc = key.tc;
    Transaction tx(c);
    lockBillRows(c, billNo, tc);
    // A document another has taken over stays as that one took it.
    if (const std::optional<TxCode> taken = txCodeFrom(tc))
        if (const std::optional<QString> refusal = takenOverRefusal(c, *taken, billNo, DocumentRoad::Cancel))
            return ended(CancelOutcome::Refused, Outcome::refused(*refusal));
    if (key.loadedStamp) {
        const BillEditLock held = lockBillForEdit(c, billNo, tc, key.loadedStamp, BillChange::Cancel);
        if (!held.refusal.isEmpty()) return ended(CancelOutcome::Refused, Outcome::refused(held.refusal));
    }
    // The stock before the books, in the lock order of every save: what the bill took in must still be
    // there to take back out.
    lockDocumentStock(c, billNo, tc);
    if (const std::optional<BatchShortfall> shortfall = batchShortfall(c, billNo, tc))
        return ended(CancelOutcome::Refused,
                     Outcome::refused(removalRefusal(*shortfall, txCodeFrom(tc), StockRemoval::Cancel)));
    // Nor may it take back an issue the patient has already given back.
    if (const std::optional<TxCode> code = txCodeFrom(tc))
        if (const std::optional<QString> held = removalHeldRefusal(billNo, *code, HeldChange::Cancel, c))
            return ended(CancelOutcome::Refused, Outcome::refused(*held, MsgIcon::Exclamation));
    copyBillToHistory(c, billNo, tc);
    if (!markBillCancelled(c, billNo, tc, reason)) return alreadyCancelled();
    c.execute(QStringLiteral("UPDATE billhd SET OrgAmtVal = amtval, amtval = 0 WHERE billno = ? AND tc = ?"),
              {rtrim(billNo), rtrim(tc)});
    const std::optional<TxCode> code = txCodeFrom(tc);
    if (!code)
        throw AppError(
            ErrGeneral,
            QStringLiteral("The bill's code %1 is not known, so it was not cancelled.").arg(tc.trimmed()));
    cancelStockRows(c, billNo, *code);
    if (alsoInside) alsoInside(c);
    // Removing the postings checks the ledger locks first; its refusal has its messages and the transaction
    // takes everything back.
    if (Outcome removed = delPostings({}, tc, billNo, QStringLiteral("CLIENT"), &c); !removed.done)
        return ended(CancelOutcome::Refused, std::move(removed));
    if (!bill.linkedWithHospital()) {
        tx.commit();
        return ended(CancelOutcome::Cancelled);
    }
    Transaction hospTx(hospConn());
    if (!cancelInHosp(bill.trid, bill.patNo, billNo, hospRecalc))
        throw AppError(ErrGeneral, QStringLiteral("Error while Saving Cancellation Details in Zu."));
    tx.commit();
    Outcome told;
    try {
        hospTx.commit();
    } catch (const AppError &e) {
        // The bill is cancelled here; only the hospital's copy is behind. Say so, so it is put right by hand.
        told.tell(
            QStringLiteral("Bill ") + billNo.trimmed() +
                QStringLiteral(" is cancelled, but Zu could not save its cancellation: its rows there are "
                               "unchanged and must be zeroed in Zu.\n") +
                e.message(),
            MsgIcon::Critical);
    }
    return ended(CancelOutcome::Cancelled, std::move(told));
}

} // namespace

std::optional<SavedBill> findSavedBill(const BillKey &key, Connection *conn)
{
    Connection &c = connOrMain(conn);
    SqlResult q =
        c.run(QStringLiteral("SELECT billno, %1, ramt, partyname, patno, TRID, CancelBill FROM bill "
                             "WHERE billno = ? AND tc = ?")
                  .arg(c.dialect().quoteIdent(QStringLiteral("date"))),
              {rtrim(key.billNo), rtrim(key.tc)});
    if (!q.next()) return std::nullopt;
    return SavedBill{toText(q.value(0)), toDateTime(q.value(1)), toNumber(q.value(2)),     toText(q.value(3)),
                     toText(q.value(4)), toText(q.value(5)),     toNumber(q.value(6)) == 1};
}

HospitalAuthorisation hospitalCancelAuthorisation(const SavedBill &bill)
{
    if (!bill.linkedWithHospital()) return HospitalAuthorisation::NotNeeded;
    if (!isHospConnOpen()) return HospitalAuthorisation::Unreachable;
    const QString allowed =
        lookupValue(QStringLiteral("code"), QStringLiteral("sydravcanbl"), QStringLiteral("systun"),
                    QStringLiteral("value"), {}, {}, &hospConn());
    return isYes(allowed) ? HospitalAuthorisation::Allowed : HospitalAuthorisation::Refused;
}

QString billNotFoundMessage(const QString &billNo)
{
    return QStringLiteral("Sorry this Billno ") + billNo + QStringLiteral(" is not found  ");
}

BillCancellation cancelBill(const BillKey &key, const QString &reason, Connection *conn,
                            const std::function<void(Connection &)> &alsoInside,
                            const ServiceChargeRecalc &hospRecalc)
{
    Connection &c = connOrMain(conn);
    const SettingsAtSave settingsAtSave(c);
    const QString &billNo = key.billNo;
    const QString &tc = key.tc;
    try {
        const std::optional<SavedBill> bill = findSavedBill(key, &c);
        if (!bill)
            return ended(CancelOutcome::NotFound,
                         Outcome::refused(billNotFoundMessage(billNo), MsgIcon::Exclamation));
        if (bill->cancelled) return alreadyCancelled();
        if (const std::optional<Notice> locked = lockedBillRefusal(billNo, tc, LockedBillAction::Cancel, &c))
            return ended(CancelOutcome::Refused, Outcome::refused(locked->text, locked->icon));
        if (bill->linkedWithHospital()) {
            Outcome hosp = canCancelInHosp(bill->trid, bill->patNo, billNo, tc, bill->amount);
            if (!hosp.done) {
                hosp.tell(QStringLiteral("Bill linked with Zu, Hence could Not be Cancelled"),
                          MsgIcon::Information);
                return ended(CancelOutcome::Refused, std::move(hosp));
            }
        }
        return cancelInTransactions(c, key, reason, *bill, alsoInside, hospRecalc);
    } catch (const AppError &e) {
        // A lost, full or busy database in the words every save uses for it.
        const QString plain = unsavedText(e);
        return ended(CancelOutcome::Failed, plain.isEmpty() ? Outcome::refused(e.message(), MsgIcon::Critical)
                                                            : Outcome::refused(plain, MsgIcon::Exclamation));
    }
}

} // namespace drav
