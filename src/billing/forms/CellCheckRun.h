#pragma once

#include "billing/sale/BillLines.h"

namespace drav {

// Runs a cell check as a bill form does: shows the messages the check leaves and, while it asks, asks
// through the prompt service and runs it again from the text and cell it was given, with the answers so
// far. The call ends with the last run's text and outcome.
CellAnswer runCellCheck(const CellHook &check, CellCall &call);

} // namespace drav
