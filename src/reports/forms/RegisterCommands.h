#pragma once

namespace drav {

class MainWindow;

// "Sale Register" of "Books Printing", "Tax Register", the books' "Purchase Register" and "Sale Register
// (Configurable)": a new register window each time, shown modeless.
void registerRegisterCommands(MainWindow &window);

} // namespace drav
