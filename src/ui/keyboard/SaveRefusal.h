#pragma once

#include "core/rights/SaveJudge.h"

#include <QString>

class QAbstractButton;
class QWidget;

namespace drav {

// What refused a save, so that the keyboard goes where it must: what is typed (the box or line at fault), the
// document's date (typed outside the lock dates), or the stored document itself (a right taken away, a lock,
// a cancellation, the edit stop), which nothing typed changes.
enum class SaveRefusedBy { Entry, Date, StoredDocument };
struct SaveRefused {
    QString why; // blank: the form may try
    SaveRefusedBy by = SaveRefusedBy::Entry;
};
// What the judge's answer leaves the keyboard to: nothing refused, Entry.
SaveRefusedBy refusedBy(StoredRefusal refusal);
// The judge's verdict as a window's refusal.
SaveRefused refusedFrom(const SaveVerdict &verdict);

// A document form whose save can be refused: it tells why it cannot save now and where the keyboard goes for
// what must change. Its save commands (SaveCommand.h) ask it after their road, whichever way they are given,
// and the form's save hands the keyboard back through it after its logic refused in words
// (handBackAfterRefusal), so that a save that does not save always says why.
// A form must give its own reason and the keyboard's way to what must change; it may give the judge of its
// stored document, the keyboard's way past that judge's refusal, and what of its own grid the road finishes.
// Each is asked once, in one direction: saveRefused and reachAfterRefusal, which are not virtual, call them.
class SaveRefusal {
public:
    virtual ~SaveRefusal();
    // Must give: the form's own reason why it cannot save now, in words (totals that differ, no line, a date
    // out of range); blank when it has none (its save's own checks may still refuse).
    virtual QString ownRefusal() const = 0;
    // Must give: hands the keyboard to what typed must change for the save to go through (the grid's first
    // line, the amount that differs, the box named), once a refusal by what is typed was answered.
    virtual void reachWhatMustChange() = 0;
    // May give: what the judge of the form's stored document refuses now, from the database (a right taken
    // away, a lock, a cancellation, the lock dates); by default nothing.
    virtual SaveRefused judgedRefusal() const { return {}; }
    // May give: hands the keyboard on once the judge's refusal (by the document's date or by the stored
    // document) was answered; by default to what must change.
    virtual void reachPastJudgedRefusal(SaveRefusedBy) { reachWhatMustChange(); }
    // May give: the road's first step (finishOpenForSave), which finishes the cell editor of the form's own
    // grid where the cell's check alone would open something on the way: the voucher windows' account or
    // amount cell (VoucherForm::takeOpenCellForSave), taken as its Enter takes it but without the line's bill
    // adjustment, narration or pick list, or refused in words with the keyboard left in it. It finishes no
    // line's panel: a panel is a window of its own that closes itself on a save key, its text taken, and
    // its window then hands that key to the command (VoucherForm::runPanelKey). True when the save may go
    // on; by default nothing of the form's own is open.
    virtual bool finishOwnOpen() { return true; }

    // Why the form cannot save now and what refused it: the judge first, then the form's own reason. Worked
    // out once, so that the keyboard then goes by the answer and nothing is judged again.
    SaveRefused saveRefused() const;
    // Hands the keyboard on once a refusal by `by` was answered: what is typed to what must change, else past
    // the judge's refusal.
    void reachAfterRefusal(SaveRefusedBy by);

protected:
    SaveRefusal() = default;
    SaveRefusal(const SaveRefusal &) = default;
    SaveRefusal &operator=(const SaveRefusal &) = default;
};

// The form as a SaveRefusal, or null.
SaveRefusal *saveRefusalOf(QWidget *form);

// Shows `why` (the form's own words when blank) as a refusal: a message box of the prompt service, which
// takes no key until the keyboard was still, so the keys typed on after the save command are dropped and
// reach no box. Then the keyboard goes to what must change.
void refuseSave(SaveRefusal &form, const QString &why = {});

// After the form's save was refused in the logic's words (already shown): the keyboard goes to what must
// change (by what refused it), not back to the save button.
void handBackAfterRefusal(SaveRefusal &form, SaveRefusedBy by = SaveRefusedBy::Entry);

// The box a refusal names takes the keyboard with its text selected, so that what the clerk types replaces
// what the save refused; false when it is hidden or greyed.
bool reachBox(QWidget *box);

// The button of a save command of `form` that cannot be pressed now (shown, greyed) answers its Alt letter
// by its refusal, once the road finished what is open (which may make it one that can: then it is pressed):
// true when `button` is such a command's and it was refused or pressed (SaveCommand::press).
bool refuseGreyedSave(QWidget *form, QAbstractButton *button);

} // namespace drav
