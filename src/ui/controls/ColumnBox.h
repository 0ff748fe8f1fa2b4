#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace drav {

struct TableDef;

// The one place a box is tied to the width of the column it fills: a line edit (or an editable combo's)
// takes no more characters than the schema registry's text column holds, so what is typed is what is
// saved. A text the program sets into the box (a stored value another release, a transfer or a typed
// statement left longer than the column) is kept whole, never cut: the box shows it, the clerk may shorten
// it but not lengthen it, and the save refuses it in words (`findOverlongBox`, the row writer). Characters
// are counted as the column counts them (code points). The tie is the box's own key handling (an event
// filter), not Qt's maxLength, which cuts a text set into the box; the box's validator is left to it. A box
// tied to two columns (one text kept in both) holds what the narrower holds. A box of an unknown or
// unlimited column, and a text box of a number column, is left as it is. Returns the width in force (0:
// none). A number box (NumberBox) of a number column takes no digit past what the column holds
// (numberBound); a number the program set into it past that is kept and refused by the save. The save's
// words name the field as the clerk sees it: by `caption` when given, else by the label whose buddy the box
// is, else by the caption the box stands beside in its layout; only a box with none of these is named by
// its column and table. A number box's width in force is 0.
int fitToColumn(QWidget *box, const QString &table, const QString &column, const QString &caption = {});
// The same for a table the program keeps outside the shop's schema (the company list beside the companies).
int fitToColumn(QWidget *box, const TableDef &table, const QString &column);

// The name the clerk reads for a box: the label whose buddy it is, else the caption it stands beside in its
// layout (a form row's label, the caption before it in a row); blank when it has none.
QString shownCaption(const QWidget *box);

// The box was tied to a number column (whatever kind of box it is).
bool tiedToNumberColumn(const QWidget *box);

// The width a box was tied to, in characters (0: none); for a combo, its line edit's.
int columnLimit(const QWidget *box);

// A box shown in a form whose text is longer than the column it is tied to, with the row writer's words
// for it (naming the field as the form shows it, and its width).
struct OverlongBox {
    QWidget *box = nullptr; // the box, or the combo the line edit belongs to
    QString why;
};
// The first such box among the form's shown boxes (in the order they were made); none when all fit.
OverlongBox findOverlongBox(const QWidget *form);
// The row writer's words for the box's text when it is longer than the column the box is tied to, shown or
// not; blank when it fits or the box is tied to none.
QString overlongWhy(const QWidget *box);
// The same for a text the form keeps outside a box (a line's own narration) and the column it goes into,
// naming the field by `caption` (what the window that shows the text calls it) when given.
QString overlongWhy(const QString &table, const QString &column, const QString &text,
                    const QString &caption = {});

} // namespace drav
