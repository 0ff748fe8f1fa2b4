#pragma once

#include <QString>

class QWidget;

namespace drav {

// The one place a box is tied to the width of the column it fills: a line edit (or an editable combo's)
// takes no more characters than the schema registry's text column holds, so what is typed is what is
// saved. A box of an unknown, numeric or unlimited column is left as it is. Returns the width set (0: none).
int fitToColumn(QWidget *box, const QString &table, const QString &column);

} // namespace drav
