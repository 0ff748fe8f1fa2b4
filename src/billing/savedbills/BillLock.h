#pragma once

#include "core/Outcome.h"
#include "core/numbering/TxCode.h"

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
enum class BillWindow { Sale, IndoorPatient, Counter, Purchase };

// What refuses the save of a bill now; None: nothing does, its own checks may still refuse.
enum class BillSaveRefusal {
    None,
    NoRight,     // the right to add (a new bill) or to change bills of its kind is not held
    EditStopped, // editing of bills is stopped for the shop
    Locked,      // the old-bill lock holds the stored bill (managers pass it)
    Cancelled,   // the stored bill is cancelled or gone
};

// The one judge of "may this bill be saved now": what refused it, in the window's words.
struct BillSaveVerdict {
    BillSaveRefusal refusal = BillSaveRefusal::None;
    QString text;
    bool refused() const { return refusal != BillSaveRefusal::None; }
};

// What the judge is asked about: a new bill of the window's kind, or the stored bill `billNo` an edit saves.
struct BillSaveAsk {
    BillWindow window = BillWindow::Sale;
    TxCode tc = TxCode::Sale;
    int rightsKind = 0; // the kind of document the rights name (getTransRights)
    QString billNo;
    bool newBill = true;
};

// Judged from what the database holds at this moment (the user's rights, the lock settings and the bill's
// row), never from the log-on's copy, so that what another PC changed holds at once; the edit stop is the
// shop's at the log-on. Asked by each bill window's refusal, and again inside the save's transaction once the
// bill is held (`refuseInSave`), so that a change made after Edit is met there too. The purchase windows
// count a bill's age in whole days, the sale windows in rounded days from the server's time.
BillSaveVerdict judgeBillSave(const BillSaveAsk &ask, Connection &conn);

// The judge's refusal inside a save: a Refusal that names what refused, so that the window hands the keyboard
// where it must.
struct BillSaveRefused : Refusal {
    BillSaveRefusal refusal = BillSaveRefusal::None;
};
// Inside a save: the judge's refusal thrown as a BillSaveRefused, so that the save writes nothing.
void refuseInSave(const BillSaveAsk &ask, Connection &conn);

} // namespace drav
