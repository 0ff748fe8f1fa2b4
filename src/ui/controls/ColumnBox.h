#pragma once

#include <QString>

class QWidget;

namespace drav {

struct TableDef;

// The one place a box is tied to the width of the column it fills: a line edit (or an editable combo's)
// takes no more characters than the schema registry's text column holds, so what is typed is what is
// saved. A box of an unknown, numeric or unlimited column is left as it is. Returns the width set (0: none).
int fitToColumn(QWidget *box, const QString &table, const QString &column);
// The same for a table the program keeps outside the shop's schema (the company list beside the companies).
int fitToColumn(QWidget *box, const TableDef &table, const QString &column);

} // namespace drav
