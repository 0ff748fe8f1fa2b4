#pragma once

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
// The pick list's F1 text.
QString pickListHelpText();
// The F1 text of the lists where rows are marked one by one.
QString multiSelectHelpText();

} // namespace drav
