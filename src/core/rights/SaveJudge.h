#pragma once

#include "core/Outcome.h"
#include "core/rights/OldEntryLock.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// What refuses the save of a stored document (a bill or a voucher) now; None: nothing does, its own checks
// may still refuse.
enum class StoredRefusal {
    None,
    DateLocked,  // the date typed lies outside the lock dates: another date may be saved
    LockDated,   // the stored document's date lies outside the lock dates
    NoRight,     // the right to add (a new document) or to change documents of its kind is not held
    EditStopped, // editing of stored documents is stopped for the shop (managers pass it)
    Locked,      // the old-entry lock holds the stored document (managers pass it)
    Cancelled,   // the stored document is cancelled or gone
};

// The lock dates as the database holds them now: no entry before "sylmlockdtb" nor after "sylmlockdta";
// each counts only when it reads as a date after 01/01/1980 (invalid otherwise), a day equal to it is
// allowed.
struct LockPeriod {
    QDate before;
    QDate after;
    bool refuses(const QDate &day) const
    {
        return (before.isValid() && day < before) || (after.isValid() && day > after);
    }
};
LockPeriod lockPeriodFrom(Connection &conn);

// A stored document as the database holds it now.
struct StoredDocument {
    bool found = false;
    bool cancelled = false;
    QDateTime date;
};

// Which of the judge's rules hold a kind of document.
struct SaveRules {
    // The kind of document the rights name (getTransRights); none for a document no right names (the stock
    // documents, which their window's menu right alone gates).
    std::optional<int> rightsKind = 0;
    bool lockDates = false;              // the lock dates (the vouchers)
    bool editStop = false;               // the shop's edit stop (the bills), over stored documents
    bool editStopHoldsNew = false;       // the edit stop holds a new document too (the stock adjustment)
    std::optional<LockAge> oldEntryLock; // the old-entry lock, and how a document's age is counted
    bool goneRefused = false;            // a stored document cancelled or gone is not saved again
};

// What the judge is asked about: a new document, or the stored one an edit saves.
struct SaveCase {
    SaveRules rules;
    bool isNew = true;
    QDate date;            // the date the document is saved with, as typed
    QDateTime now;         // what the old-entry lock counts a document's age to
    StoredDocument stored; // of an edit
};

// The one judge of "may this document be saved now", from what the database holds at this moment (the
// user's rights, the lock and edit stop settings, the stored document), never from the log-on's copy, so
// that what another PC changed holds at once. In this order: the lock dates (the date typed, then the stored
// one), the right, the edit stop, the old-entry lock, a cancellation. Each window's layer asks it with its
// kind's rules and says its answer in the window's words; its refusal and its save both ask, the save again
// inside its transaction.
StoredRefusal judgeStoredSave(const SaveCase &c, Connection &conn);

// The judge's answer in a window's words.
struct SaveVerdict {
    StoredRefusal refusal = StoredRefusal::None;
    QString text;
    MsgIcon icon = MsgIcon::Exclamation;
    bool refused() const { return refusal != StoredRefusal::None; }
};

// The judge's plain words for each kind of refusal, for a layer that has none of its own for it.
QString storedRefusalWords(StoredRefusal refusal);
// The judge's answer as a layer says it: in the layer's own words (`own`) when it has them for the kind;
// a kind it has none for is still refused, in the judge's plain words, never let through to the save.
SaveVerdict judgedVerdict(StoredRefusal refusal, const QString &own, MsgIcon icon = MsgIcon::Exclamation);

// The judge's refusal inside a save: a Refusal that names what refused, so that the window hands the
// keyboard where it must.
struct StoredRefused : Refusal {
    StoredRefusal refusal = StoredRefusal::None;
};
// Inside a save: a refused verdict thrown as a StoredRefused, so that the save writes nothing.
void throwIfRefused(const SaveVerdict &verdict);

} // namespace drav
