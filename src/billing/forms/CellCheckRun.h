#pragma once

#include "billing/grid/BillLines.h"

#include <functional>

namespace drav {

class BillGridEngine;
class CellEditor;

// Runs a cell check as a bill form does: shows the messages the check leaves and, while it asks, asks
// through the prompt service and runs it again from the text and cell it was given, with the answers so
// far. The call ends with the last run's text and outcome.
CellAnswer runCellCheck(const CellHook &check, CellCall &call);

// Has the editor run the bill's checks on entering and on leaving a cell (the column's when and valid
// hooks, through runCellCheck) on the engine `engineAt` answers once it has brought the form's header and
// the row into it.
void bindCellChecks(CellEditor &editor, std::function<BillGridEngine &(int row)> engineAt);

} // namespace drav
