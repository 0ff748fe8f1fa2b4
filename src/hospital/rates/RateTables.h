#pragma once

namespace drav {

// Registers the hospital product's rate tables and the further columns of its bills, bill lines, services,
// consultants and panels that the service rate engine reads (the external section of the schema registry).
// Idempotent.
void registerHospitalRateTables();

} // namespace drav
