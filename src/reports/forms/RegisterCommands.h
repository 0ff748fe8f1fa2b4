#pragma once

namespace drav {

class MainWindow;

// "Sale Register" of "Books Printing", "Tax Register" and the books' "Purchase Register": a new register
// window each time, shown modeless.
void registerRegisterCommands(MainWindow &window);

} // namespace drav
