#pragma once

namespace drav {

class Shell;

// "Trial Balance", "Group Ledger" (a group picked first), "GroupWise  Trial" and the final statements
// "Trading A/c", "Profit/Loss A/c" and "Balance Sheet" of the financial reports; every click opens a new
// window in the main window's area, as do the lists and statements opened from them.
void registerStatementCommands(Shell &window);

} // namespace drav
