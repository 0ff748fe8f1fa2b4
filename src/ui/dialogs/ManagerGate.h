#pragma once

namespace drav {

// The gate of a command that only managers may use, as its form runs it: true for a manager ("MANAGER",
// "ADMIN"); otherwise "You need Manager password to access this option" is shown and false.
bool chkManagerShowing();

} // namespace drav
