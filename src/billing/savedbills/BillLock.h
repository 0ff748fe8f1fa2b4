#pragma once

#include "core/Outcome.h"
#include "core/numbering/TxCode.h"
#include "core/rights/SaveJudge.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// What is about to be done to a saved bill that its lock may refuse.
enum class LockedBillAction { Cancel, Delete };

// The old-bill lock's ("sylkallprev", "sylklstnody") refusal of this action on the saved bill now, for the
// caller to show; nothing when it passes (a manager always does). A bill that is not found is left to the
// caller. The text form serves the stored code of a bill the user picked (Bill Cancel, Delete Bill).
std::optional<Notice> lockedBillRefusal(const QString &billNo, const QString &tc, LockedBillAction action,
                                        Connection *conn = nullptr);
inline std::optional<Notice> lockedBillRefusal(const QString &billNo, TxCode tc, LockedBillAction action,
                                               Connection *conn = nullptr)
{
    return lockedBillRefusal(billNo, txCodeText(tc), action, conn);
}

// Whether a saved bill of that date is locked against changes now: "sylkallprev" is "Y", or its age in
// days (rounded, halves to even) is above "sylklstnody" (off at -1), both as the database holds them now.
// Worked out afresh for every bill.
bool isSavedBillLocked(const QDateTime &billDate, const QDateTime &now, Connection *conn = nullptr);
// The same lock as it holds the logged-on user at the server's time: a manager passes it.
bool savedBillLockHolds(const QDateTime &billDate, Connection &conn);

// The windows that save a stored bill, each of which refuses in its own words.
enum class BillWindow { Sale, IndoorPatient, Counter, Purchase, Refund };

// What the judge is asked about: a new bill of the window's kind, or the stored bill `billNo` an edit saves.
struct BillSaveAsk {
    BillWindow window = BillWindow::Sale;
    TxCode tc = TxCode::Sale;
    int rightsKind = 0; // the kind of document the rights name (getTransRights)
    QString billNo;
    bool newBill = true;
};

// "May this bill be saved now", by the one judge of a stored document's save (core/rights/SaveJudge.h) with
// a bill's rules: the right, the edit stop, the old-bill lock and a cancellation, read from the database as
// they stand; in the window's words. Asked by each bill window's refusal, and again inside the save's
// transaction once the bill is held (`refuseInSave`), so that a change made after Edit is met there too.
// The purchase windows count a bill's age in whole days, the sale windows in rounded days from the server's
// time; the refund windows have never had the old-bill lock.
SaveVerdict judgeBillSave(const BillSaveAsk &ask, Connection &conn);
// Inside a save: the judge's refusal thrown as a StoredRefused, so that the save writes nothing.
void refuseInSave(const BillSaveAsk &ask, Connection &conn);

} // namespace drav
