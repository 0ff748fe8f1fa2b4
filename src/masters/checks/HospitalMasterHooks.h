#pragma once

namespace drav {

class Connection;
class HookRegistry;

// Installs the field hooks of the hospital-side masters (room types, departments, services, panels,
// patients) and the consultant code check. They read the hospital product's tables through its connection.
void registerHospitalMasterHooks(HookRegistry &registry);

// The hospital connection, opened on first need; AppError when it cannot be had.
Connection &hospitalConnection();

// Declares the hospital tables these hooks read (idempotent).
void registerHospitalMasterTables();

} // namespace drav
