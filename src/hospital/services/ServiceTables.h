#pragma once

namespace drav {

// Registers, once, the hospital product's tables and columns the service pickers read (services,
// departments, lab departments, surgery types, panel lists, packages) and the users' fast-access
// departments; external tables, read on the connection the caller hands over.
void registerHospitalServiceTables();

} // namespace drav
