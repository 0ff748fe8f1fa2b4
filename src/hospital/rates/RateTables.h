#pragma once

#include <initializer_list>

namespace drav {

// Adds a hospital product's table, or further columns of one, to the external section of the schema
// registry; each definition is "name type", every column nullable.
void addHospitalColumns(const char *table, std::initializer_list<const char *> defs);

// Registers the hospital product's rate tables that the service rate engine reads (the external section of
// the schema registry; the columns it reads of the bills, bill lines, services, consultants and panels are
// the schema's own list of the tables every hospital database holds). Idempotent.
void registerHospitalRateTables();

} // namespace drav
