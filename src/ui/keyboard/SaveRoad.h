#pragma once

#include <QPointer>

class QWidget;

namespace drav {

// The one road of a save command, whichever key or button gives it (Ok, Enter on Ok, an Alt letter, F4, F8,
// F9, F11, Save & Print): before the form judges and saves, what is still open in it is finished as the
// clerk would finish it by Enter, with no pick list opening on the way:
// - what the form's own grid keeps open that its cell check alone would not finish (the voucher windows'
//   cell, taken with no bill adjustment, narration or list), by its SaveRefusal::finishOwnOpen;
// - a grid's cell editor, through the cell's own check (the editor's field check, then the column's
//   check), so the value being typed is written as typed and the cursor moves on as Enter moves it;
// - the box with the keyboard, its check run (FieldCheck::mayLeaveForSave): a code the table lacks refused,
//   also where the check tells "Value not found" and empties the box (the code kept there to mend), and
//   likewise a cell whose check emptied its editor.
// A pick list is never open here: a save key pressed in one closes it as Esc does and then reaches its box
// (belongToBox of ProgramKeys.h), and a line's panel closes itself on a save key before its window runs it.
// True when nothing is left open and the save may go on; false when something refused: said in words (the
// check's own, or a refusal naming the cell or box when the check said nothing), with the keyboard left in
// what refused, so that what is typed next mends it. The refusals (SaveRefusal.h) and the program's Alt
// letters of a save command (ProgramKeys) pass here first; a window's own save key need only call its save,
// which asks refuseWhenCannotSave or refuseWhenCannotSaveOrOverlong before anything else.
bool finishOpenForSave(QWidget *form);

// While one lives, the road counts as passed for `form` (none when null): the program's key of a save command
// has just finished the form before pressing its button, and the save that press starts does not run the
// road a second time.
class SaveRoadPassed {
public:
    explicit SaveRoadPassed(QWidget *form);
    ~SaveRoadPassed();
    SaveRoadPassed(const SaveRoadPassed &) = delete;
    SaveRoadPassed &operator=(const SaveRoadPassed &) = delete;

private:
    QPointer<QWidget> m_previous;
};

} // namespace drav
