#pragma once

class QWidget;

namespace drav {

// The one road of a save command (SaveCommand.h), run once a save whichever key or button gives it (Ok,
// Enter on Ok, an Alt letter, F4, F8, F9, F11, Save & Print): before the form judges and saves, what is
// still open in it is finished as the clerk would finish it by Enter, with no pick list opening on the way.
// Each step finishes one thing:
// - the form's own grid cell that its check alone would not finish without opening something (the voucher
//   windows' account or amount cell, taken with no bill adjustment, narration or list): the form's
//   SaveRefusal::finishOwnOpen;
// - any grid's cell editor, through the cell's own check (the editor's field check, then the column's
//   check), so the value being typed is written as typed and the cursor moves on as Enter moves it;
// - the box with the keyboard, its check run (FieldCheck::mayLeaveForSave): a code the table lacks refused,
//   also where the check tells "Value not found" and empties the box (the code kept there to mend), and
//   likewise a cell whose check emptied its editor.
// Two things are finished before the road, as they are windows of their own: a pick list, closed as Esc
// closes it when a save key, an Alt letter or an F-key is pressed in it, the key then handed to its box
// (belongToBox of ProgramKeys.h), where it reaches the command; and a voucher line's panel, which closes
// itself on a save key with its text taken, its window then handing the key to the command
// (VoucherForm::runPanelKey).
// True when nothing is left open and the save may go on; false when something refused: said in words (the
// check's own, or a refusal naming the cell or box when the check said nothing), with the keyboard left in
// what refused, so that what is typed next mends it. A window's save that is no save command (a settings
// screen's Ok) asks it first itself.
bool finishOpenForSave(QWidget *form);

// How many times the road has run in this program: a save command's test reads it to see that one save runs
// the road once, whichever way it was given.
unsigned long saveRoadsRun();

} // namespace drav
