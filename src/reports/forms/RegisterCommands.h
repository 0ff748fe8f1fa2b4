#pragma once

namespace drav {

class Shell;

// "Sale Register" of "Books Printing", "Tax Register", the books' "Purchase Register" and "Sale Register
// (Configurable)", the "Stock Registers" sale and purchase registers, "Schedule H1 Master" (with its right),
// "H1 Schedule Report", "Detailed Sale Report", "Sale Register Tax Wise" and "Concesion Report": a new
// window each time, shown modeless.
void registerRegisterCommands(Shell &window);

} // namespace drav
