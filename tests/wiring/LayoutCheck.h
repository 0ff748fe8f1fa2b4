#pragma once

#include <QStringList>

class QWidget;

namespace drav::test {

// What is wrong with a window's layout as it stands on the screen, one line per fault, naming the controls by
// objectName (or class and text):
// - a shown control that is not wholly inside its parent (a box running off the form's edge);
// - two shown controls of one parent that overlap (a check box drawn over a caption); pages of a stack and
//   Qt's own parts of a control (a grid's scroll bars, a combo box's arrow) and a frame laid over the form
//   on purpose (`layOver`) are not counted;
// - a caption, button or check box narrower than its text, and a date box narrower than its date;
// - a one-line box, list box, caption or button lower than its line of text;
// - a caption shown while the box it names (its buddy) is hidden;
// - a grid heading narrower than its text, and a cell narrower than its text, with its tick box where it
//   has one (a bill number shown as "CR0000...", a column's name as "Education C...");
// - the same of the controls on a scrolled panel (the room board's rooms), wherever it is scrolled to;
// - the window itself not wholly inside the work area of the frame (or the screen, for a window of its own);
// - a caption, check box or radio button whose text colour stands too close to the colour behind it to be
//   read: a contrast ratio (as WCAG reckons it from the two colours' luminance) under 4.5 in the active or
//   the inactive colours. The colours are the palette's: the control's text colour, and the background of
//   the nearest control at or above it that paints its own (or the window's).
QStringList layoutFaults(QWidget *window);

} // namespace drav::test
