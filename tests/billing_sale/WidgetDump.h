#pragma once

#include <QString>

class QWidget;

namespace drav::test {

// A window as text, one line a widget in the order the widgets were made: class, name, caption, states
// (enabled, hidden, shown, focus policy, read-only, length, checked, buddy, style), the place in its layout
// and the signals that have receivers; then its shortcuts and the focus chain from the window round to it.
// Pixel geometry is left out: it follows the machine's fonts, while the layout cells do not.
QString dumpWidgets(QWidget *window);

} // namespace drav::test
