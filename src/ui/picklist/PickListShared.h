#pragma once

#include <QList>
#include <QString>
#include <functional>

class QBoxLayout;
class QComboBox;
class QObject;
class QWidget;

namespace drav {

class Grid;
class Recordset;

// Lets the form see every key first: the filter is installed on the form and each of its child widgets.
void installPickKeys(QWidget *form, QObject *filter);
class Connection;

// The consultant filters ("Speciality" from Splmast, "Type" All/Performing/Referal), none chosen, added to
// the row; `changed` runs on every change of either.
void addConsultantFilters(QWidget *form, QBoxLayout *row, QComboBox *spl, QComboBox *type, Connection *conn,
                          const std::function<void()> &changed);
// The chosen row shows whole, not one cell of it.
void showWholeRows(Grid *grid);
// The quantity columns of a grid bound to `rs` show with the items' decimal places (quantityPlaces); `sql`
// is the statement the rows come from (a "from" clause naming the table is enough).
void showQuantities(Grid *grid, const Recordset &rs, const QString &sql);
// At least as wide as the window's title (the frame cuts a longer one), within the screen.
void widenToTitle(QWidget *window);
// A list window of another kind than the pick lists (the batch picker on an item's code) that a box's typing
// opened belongs to that box as a pick list does (belongToBox of ui/keyboard/ProgramKeys.h): made as the box
// asks for it, before it takes the keyboard, the box with it now is its opener when it holds typed text. A
// list opened over no typed text belongs to no box. `ownFunctionKeys` are the keys the list answers itself.
void listBelongsToTypingBox(QWidget *list, const QList<int> &ownFunctionKeys);
// The pick list's F1 text.
QString pickListHelpText();
// The F1 text of the lists where rows are marked one by one.
QString multiSelectHelpText();

} // namespace drav
