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
// what must change. The save commands ask it, so that a save that does not save always says why:
// - Alt with the letter of a greyed save button (ProgramKeys, for every form) and a greyed button's Enter;
// - the form's own save keys (F9, F11, Ok pressed by code) through refuseWhenCannotSave;
// - the form's save after its logic refused in words (handBackAfterRefusal).
// A form must give its own reason, the keyboard's way to what must change and its save commands; it may give
// the judge of its stored document and the keyboard's way past that judge's refusal. Each is asked once, in
// one direction: saveRefused and reachAfterRefusal, which are not virtual, call them.
class SaveRefusal {
public:
    virtual ~SaveRefusal();
    // Must give: the form's own reason why it cannot save now, in words (totals that differ, no line, a date
    // out of range); blank when it has none (its save's own checks may still refuse).
    virtual QString ownRefusal() const = 0;
    // Must give: hands the keyboard to what typed must change for the save to go through (the grid's first
    // line, the amount that differs, the box named), once a refusal by what is typed was answered.
    virtual void reachWhatMustChange() = 0;
    // Must give: whether the button is one of the form's save commands (Ok, Save & Print). The program asks
    // it one way, FieldCheck::savesDocument, as it asks a window with no refusal that marks its button.
    virtual bool isSaveCommand(const QAbstractButton *button) const = 0;
    // May give: what the judge of the form's stored document refuses now, from the database (a right taken
    // away, a lock, a cancellation, the lock dates); by default nothing.
    virtual SaveRefused judgedRefusal() const { return {}; }
    // May give: hands the keyboard on once the judge's refusal (by the document's date or by the stored
    // document) was answered; by default to what must change.
    virtual void reachPastJudgedRefusal(SaveRefusedBy) { reachWhatMustChange(); }
    // May give: before a save, finishes an open cell editor of the form's own grid that the cell's check
    // alone would not finish without opening something (the voucher windows' amount or account cell, taken
    // without its line's bill adjustment, narration or pick list: VoucherForm::takeOpenCellForSave), or
    // refuses in words with the keyboard left in it. A line's panel is never open here: a save key pressed
    // in it closes it with its text taken, and the window then runs that key (VoucherForm::runPanelKey).
    // True when the save may go on; by default nothing is open.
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

// Before a save: finishes what is open in the form (finishOpenForSave of SaveRoad.h: a panel, the grid's
// cell editor, the box with the keyboard, each through its own check with no pick list), then, when the
// form cannot save now (saveRefused), says why as refuseSave does. True when refused either way.
bool refuseWhenCannotSave(SaveRefusal &form);

// refuseWhenCannotSave, then a shown box whose text is longer than its column (`refuseOverlongBox`).
bool refuseWhenCannotSaveOrOverlong(SaveRefusal &form);

// After the form's save was refused in the logic's words (already shown): the keyboard goes to what must
// change (by what refused it), not back to the save button.
void handBackAfterRefusal(SaveRefusal &form, SaveRefusedBy by = SaveRefusedBy::Entry);

// The box a refusal names takes the keyboard with its text selected, so that what the clerk types replaces
// what the save refused; false when it is hidden or greyed.
bool reachBox(QWidget *box);

// A save command of `form` that cannot be pressed now (shown, greyed) answers its Alt letter or Enter by its
// refusal, once what is open was finished (which may make it one that can: then it is pressed): true when
// `button` is such a command and it was refused or pressed.
bool refuseGreyedSave(QWidget *form, QAbstractButton *button);

} // namespace drav
