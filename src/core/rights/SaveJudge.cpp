/*
 * Decides whether a document may be saved by trying a fixed chain of rules that stops at the first
 * refusal, and puts that refusal into words. A caller fills a SaveCase, passes it to
 * judgeStoredSave, makes a SaveVerdict of the answer with judgedVerdict, and inside a save hands
 * that to throwIfRefused.
 */
#include "core/rights/SaveJudge.h"

#include "core/Utility.h"
#include "core/rights/Rights.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Prepare.h"

namespace drav {

namespace {

// A text that is no date, or a day up to and including 01/01/1980, gives an invalid QDate, which
// LockPeriod::refuses takes as no limit on that side.
QDate periodLimit(Connection &conn, const QString &code)
{
    const QDateTime dt = toDateTime(settingTextFrom(conn, code));
    if (!dt.isValid() || dt.date() <= QDate(1980, 1, 1)) return {};
    return dt.date();
}

StoredRefusal datedRefusal(const SaveCase &c, const LockPeriod &period)
{
    // A stored document outside is kept there whatever date is typed; a date typed outside may be typed
    // again.
    if (!c.isNew && c.stored.found && period.refuses(c.stored.date.date())) return StoredRefusal::LockDated;
    return period.refuses(c.date) ? StoredRefusal::DateLocked : StoredRefusal::None;
}

} // namespace

LockPeriod lockPeriodFrom(Connection &conn)
{
    return {periodLimit(conn, QStringLiteral("sylmlockdtb")),
            periodLimit(conn, QStringLiteral("sylmlockdta"))};
}

StoredRefusal judgeStoredSave(const SaveCase &c, Connection &conn)
{
    const SaveRules &r = c.rules;
    if (r.lockDates)
        if (const StoredRefusal dated = datedRefusal(c, lockPeriodFrom(conn)); dated != StoredRefusal::None)
            return dated;
    // Right 0 is asked for a new document and 1 for an edit. Only an empty rightsKind skips the
    // question; kind 0 is a real kind and is asked.
    if (r.rightsKind && !getTransRights(c.isNew ? 0 : 1, *r.rightsKind, &conn)) return StoredRefusal::NoRight;
    if (r.editStop && (!c.isNew || r.editStopHoldsNew) && !isEditAllowed(conn))
        return StoredRefusal::EditStopped;
    // The rules below look at the stored document, so a new one is done here.
    if (c.isNew) return StoredRefusal::None;
    if (r.oldEntryLock && c.stored.found && oldEntryLockHolds(c.stored.date, c.now, *r.oldEntryLock, conn))
        return StoredRefusal::Locked;
    // The stored-date and old-entry tests need `found`, so a document that is gone passes them and
    // is caught as missing only here.
    if (r.goneRefused && (!c.stored.found || c.stored.cancelled)) return StoredRefusal::Cancelled;
    return StoredRefusal::None;
}

QString storedRefusalWords(StoredRefusal refusal)
{
    switch (refusal) {
    case StoredRefusal::DateLocked:
        return QStringLiteral("The date lies outside the lock dates: nothing can be saved on it.");
    case StoredRefusal::LockDated:
        return QStringLiteral("The saved date lies outside the lock dates: this cannot be changed.");
    case StoredRefusal::NoRight:
        return transRightRefusal();
    case StoredRefusal::EditStopped:
        return QStringLiteral("Editing of saved entries is stopped.");
    case StoredRefusal::Locked:
        return QStringLiteral("This entry is locked and cannot be changed.");
    case StoredRefusal::Cancelled:
        return QStringLiteral("This entry is cancelled or no longer there: it cannot be saved again.");
    case StoredRefusal::None:
        break;
    }
    return {};
}

SaveVerdict judgedVerdict(StoredRefusal refusal, const QString &own, MsgIcon icon)
{
    if (refusal == StoredRefusal::None) return {};
    return {refusal, own.isEmpty() ? storedRefusalWords(refusal) : own, icon};
}

void throwIfRefused(const SaveVerdict &verdict)
{
    if (verdict.refused()) throw StoredRefused{{verdict.text, verdict.icon}, verdict.refusal};
}

} // namespace drav
