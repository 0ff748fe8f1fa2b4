#pragma once

#include "billing/grid/BillLines.h"

#include <QList>
#include <functional>

class QObject;
class QWidget;

namespace drav {

class BillGridColumns;
class BillGridEngine;
class CellEditor;
struct BillHeaderFacts;
struct CellColumn;
class ZeroQtyYes;

// Runs a cell check as a bill form does: shows the messages the check leaves and, while it asks, asks
// through the prompt service and runs it again from the text and cell it was given, with the answers so
// far. The call ends with the last run's text and outcome.
CellAnswer runCellCheck(const CellHook &check, CellCall &call);

// After a quantity cell's check (the sale's or the purchase's): a zero quantity accepted by Yes is kept as
// the line's Yes, so that OK does not ask it again; any other quantity accepted forgets it.
void keepZeroQtyAnswer(ZeroQtyYes &yes, const CellCall &call, CellAnswer answer);
// Has the editor run the bill's checks on entering and on leaving a cell (the column's when and valid
// hooks, through runCellCheck) on the engine once `syncHeader` has brought the form's header and the row
// into it. Answers where the Yes each line's zero quantity was given at its cell is kept, over the engine's
// lines, while the editor lives.
ZeroQtyYes *bindCellChecks(CellEditor &editor, BillGridEngine &engine,
                           std::function<void(int row)> syncHeader);

// Brings a bill form's header into the engine before a line's check or sum reads it (the party and panel
// codes trimmed, as the boxes may hold spaces) and makes `row` the current line.
void setLineHeader(BillGridEngine &engine, int row, const BillHeaderFacts &facts);

// A pending indent line's item goes into `row` as if typed: checked as a typed item (its quantity kept);
// refused, every cell of the row is blanked. True when the item was taken.
bool takeIndentItem(BillGridEngine &engine, int row, const QString &icode);

// The editor's columns as the bill grid's columns stand, in the grid's order; a column of no width is a
// hidden working column.
QList<CellColumn> billCellColumns(const BillGridColumns &columns);

// The editor's row signals on a bill form (`form` holds the connections): a refreshed row is worked out
// again, a removed line recounts the totals (when `retotal` is given), and past a row's last column the
// cursor goes on to `next`.
void connectBillRows(CellEditor &editor, QObject *form, std::function<void(int row)> refreshLine,
                     std::function<void()> retotal, QWidget *next);

} // namespace drav
