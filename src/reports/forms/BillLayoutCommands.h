#pragma once

#include "reports/bills/LayoutPrint.h"

namespace drav {

class Shell;

// Runs a print that needs a page layout as a form does: asks its questions (calling again with each answer),
// shows its messages and opens the bill page setup it hands back. Returns the last call's result.
LayoutPrint runLayoutPrint(const LayoutPrintStep &step);

// The bill setup, bill items and chemist shop settings commands, the "billpageset" window door, and the
// real bill printer behind `printBill`.
void registerBillLayoutCommands(Shell &window);

} // namespace drav
