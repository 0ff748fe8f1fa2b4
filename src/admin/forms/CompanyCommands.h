#pragma once

namespace drav {

class Shell;

// Binds "Company List" and "Import from other access database": managers only, each after the manager
// types the password again.
void registerCompanyCommands(Shell &window);

// After a log-on: a user whose password came from an older database chooses a new one first. False when the
// user cancelled (the program then ends).
bool askImportedUserPassword();

} // namespace drav
