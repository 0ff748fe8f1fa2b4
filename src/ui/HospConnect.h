#pragma once

#include "core/links/HospConn.h"

namespace drav {

// The hospital connection for a form that opens the link: true when it is open, opening it on first need; a
// failure is told here, once, and the next call tries again.
bool connectHospDb();

} // namespace drav
