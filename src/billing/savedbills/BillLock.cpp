/*
 * Decides whether a stored bill may be saved, cancelled or deleted, and words the refusal. Saves
 * go through judgeBillSave, which reads the bill afresh, hands it with the window's rules to the
 * shared judge and turns the judge's reason into that window's text; refuseInSave throws on the
 * same verdict. Cancelling and deleting take the shorter path of lockedBillRefusal, which looks at
 * the old-bill lock alone. Both paths read the row through readStoredBill.
 */
#include "billing/savedbills/BillLock.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/rights/OldEntryLock.h"
#include "core/rights/Rights.h"

namespace drav {

namespace {

// The bill row of `key`: its number and code as bound values.
StoredDocument readStoredBill(Connection &c, const QVariantList &key)
{
    SqlResult q = c.run(QStringLiteral("SELECT %1, CancelBill FROM bill WHERE billno = ? AND tc = ?")
                            .arg(c.dialect().quoteIdent(QStringLiteral("date"))),
                        key);
    StoredDocument b;
    // Without a row, found is not set, and the callers differ on it: lockedBillRefusal lets it
    // pass, while a save is judged with goneRefused on.
    if (!q.next()) return b;
    b.found = true;
    b.date = toDateTime(q.value(0));
    b.cancelled = toNumber(q.value(1)) == 1;
    return b;
}

// Each window's own words for what refused its save.
struct BillSaveWords {
    QString noRight;
    QString editStopped;
    QString locked;
    QString cancelled;
};

// Gives all four texts at once. The edit stop and the lock share one text in every window but
// Purchase, which tells them apart.
BillSaveWords wordsOf(BillWindow window, const QString &billNo)
{
    const QString notAllowed = transRightRefusal();
    switch (window) {
    case BillWindow::IndoorPatient: {
        const QString noEditing = QStringLiteral("No Editing/Deletion of bill is allowed");
        return {notAllowed, noEditing, noEditing,
                QStringLiteral(" As the Bill is Cancelled, Hence Could Not be Modified")};
    }
    case BillWindow::Counter: {
        const QString noEditing = QStringLiteral("No Editing of bill is allwed");
        return {notAllowed, noEditing, noEditing,
                QStringLiteral("Bill No ") + billNo.trimmed() +
                    QStringLiteral(" is no longer an open running bill, so it cannot be saved here.")};
    }
    case BillWindow::Purchase:
        return {QStringLiteral("You are not allowed this transaction"),
                QStringLiteral("No Editing of bill is allowed"),
                QStringLiteral("This bill is locked and cannot be saved"),
                QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Edited")};
    case BillWindow::Refund: {
        const QString noEditing = QStringLiteral("No Editing/Deletion of bill is allowed");
        return {notAllowed, noEditing, noEditing,
                QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Edited")};
    }
    case BillWindow::Sale:
        break;
    }
    const QString noEditing = QStringLiteral("No Editing of bill is allwed");
    return {notAllowed, noEditing, noEditing,
            QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Edited")};
}

// The result goes straight into the save's rules, where the empty value for Refund leaves the
// old-entry lock out.
std::optional<LockAge> oldBillLockOf(BillWindow window)
{
    switch (window) {
    case BillWindow::Purchase:
        return LockAge::WholeDays;
    case BillWindow::Refund:
        return std::nullopt;
    case BillWindow::Sale:
    case BillWindow::IndoorPatient:
    case BillWindow::Counter:
        break;
    }
    return LockAge::RoundedDays;
}

SaveVerdict verdict(StoredRefusal refusal, const BillSaveAsk &ask)
{
    const BillSaveWords words = wordsOf(ask.window, ask.billNo);
    QString own;
    switch (refusal) {
    case StoredRefusal::NoRight:
        own = words.noRight;
        break;
    case StoredRefusal::EditStopped:
        own = words.editStopped;
        break;
    case StoredRefusal::Locked:
        own = words.locked;
        break;
    case StoredRefusal::Cancelled:
        own = words.cancelled;
        break;
    // These leave own empty: BillSaveWords has no text for them, so judgedVerdict gets the reason
    // alone.
    case StoredRefusal::DateLocked:
    case StoredRefusal::LockDated:
    case StoredRefusal::None:
        break;
    }
    return judgedVerdict(refusal, own);
}

} // namespace

std::optional<Notice> lockedBillRefusal(const QString &billNo, const QString &tc, LockedBillAction action,
                                        Connection *conn)
{
    Connection &c = connOrMain(conn);
    const StoredDocument b = readStoredBill(c, {rtrim(billNo), rtrim(tc)});
    // The age is counted in rounded days whatever the code, so a refund, whose save has no
    // old-bill lock, can still be refused here for its date.
    if (!b.found || !savedBillLockHolds(b.date, c)) return std::nullopt;
    return Notice{action == LockedBillAction::Cancel
                      ? QStringLiteral("This bill is locked and cannot be cancelled")
                      : QStringLiteral("This bill is locked and cannot be deleted"),
                  MsgIcon::Exclamation};
}

// Unless "sylkallprev" locks everything, a limit of 2 days leaves a bill aged 2.5 days open, as it
// rounds to 2, and locks one aged 2.6 days, which rounds to 3.
bool isSavedBillLocked(const QDateTime &billDate, const QDateTime &now, Connection *conn)
{
    return oldEntryLocked(billDate, now, LockAge::RoundedDays, connOrMain(conn));
}

bool savedBillLockHolds(const QDateTime &billDate, Connection &conn)
{
    return oldEntryLockHolds(billDate, getServerDate(&conn), LockAge::RoundedDays, conn);
}

SaveVerdict judgeBillSave(const BillSaveAsk &ask, Connection &conn)
{
    SaveCase c;
    c.rules = {.rightsKind = ask.rightsKind,
               .editStop = true,
               .oldEntryLock = oldBillLockOf(ask.window),
               .goneRefused = true};
    c.isNew = ask.newBill;
    // A new bill has no row to read, so stored, date and now keep their defaults. For an edit the
    // row and the server's time are fetched at each call, so asking again inside the save meets a
    // cancellation made since the first verdict.
    if (!ask.newBill) {
        c.stored = readStoredBill(conn, {rtrim(ask.billNo), txCodeText(ask.tc)});
        c.date = c.stored.date.date();
        c.now = getServerDate(&conn);
    }
    return verdict(judgeStoredSave(c, conn), ask);
}

// Call it once the bill is held; asked earlier, a change could still land between the verdict and
// the write.
void refuseInSave(const BillSaveAsk &ask, Connection &conn)
{
    throwIfRefused(judgeBillSave(ask, conn));
}

} // namespace drav
