#pragma once

#include "core/picklist/LookupCore.h"

namespace drav {

// The pick list entry behind every code field. A typed code that the table has (under the extra condition)
// is confirmed as stored, with no window. Otherwise the list query opens the single- or multiple-choice list;
// an empty list goes straight to the Add procedure when there is one, and without one chooses nothing (not
// escaped), saying "Value not found" of a typed value where the opener asks it to. Returns the chosen code
// with its row (the table's row for a confirmed code, the list's row for a chosen one) and the escape flag.
// Multiple choice: the chosen codes stay in `req.chosen`; the first is taken out and returned, and a later
// call with codes still there returns the next one without any window.
LookupResult showLookup(const LookupRequest &req);

} // namespace drav
