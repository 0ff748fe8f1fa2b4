#pragma once

class QWidget;

namespace drav {

// Before a save: the first shown box of the form whose text is longer than the column it is tied to (a
// stored value another release, a transfer or a typed statement left) is refused in the row writer's words,
// shown as a refusal (so the keys typed on behind the save command are dropped), and the keyboard then goes
// to that box with its text selected; to `otherwise` (the form's Cancel) when the box is greyed (a code the
// window does not change). True when refused; nothing is changed.
bool refuseOverlongBox(QWidget *form, QWidget *otherwise = nullptr);

} // namespace drav
