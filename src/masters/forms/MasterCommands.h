#pragma once

namespace drav {

class Shell;

// Binds the Masters menu items whose master is entered through the master form, and "Bill Settings".
void registerMasterCommands(Shell &window);

// Installs the pick lists' add procedures that open a group master for one new record: "addGrpClient"
// (account groups) and "addGrpITEM" (item groups), on commfunc; each returns the saved group's code. Also
// "newaddItem", the quick item dialog of the bills' item pick lists.
void registerMasterAddProcs();

} // namespace drav
