#pragma once

namespace drav {

class Shell;

// "&Miscellenous Reports": the service picker as a rate inquiry and the two OPD searches as view-only
// pickers, all on the hospital connection.
void registerServicePickerCommands(Shell &window);

} // namespace drav
