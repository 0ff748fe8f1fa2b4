#pragma once

namespace drav {

class Connection;
class HookRegistry;

// Installs the field hooks of the hospital-side masters (room types, departments, services, panels,
// patients) and the consultant code check. They read the hospital product's tables through its connection.
void registerHospitalMasterHooks(HookRegistry &registry);

// The hospital connection, opened on first need. When it cannot be had the check is refused: "The hospital
// database is not connected.", after what says why (a Refusal, which the field hooks' runner shows).
Connection &hospitalConnection();

// Declares the hospital tables these hooks read (idempotent).
void registerHospitalMasterTables();

} // namespace drav
