#pragma once

namespace drav {

class Shell;

// "Define Panel Item Wise Rate", "Panel Wise Bill Register", "Patient Wise Summarized Report" and "Update
// Patient Names with Hospital Data"; the rate form's printed list; the item list of panel discounts and the
// rate form by name for the maintenance hub.
void registerPanelCommands(Shell &window);

} // namespace drav
