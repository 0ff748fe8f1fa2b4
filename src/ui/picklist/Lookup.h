#pragma once

#include "core/picklist/LookupCore.h"

class QLineEdit;

namespace drav {

// The pick list entry behind every code field. A typed code that the table has (under the extra condition)
// is confirmed as stored, with no window. Otherwise the list query opens the single- or multiple-choice list;
// an empty list goes straight to the Add procedure when there is one, and without one chooses nothing (not
// escaped), saying "Value not found" of a typed value (`notFound`). Returns the chosen code
// with its row (the table's row for a confirmed code, the list's row for a chosen one) and the escape flag.
// Multiple choice: the chosen codes stay in `req.chosen`; the first is taken out and returned, and a later
// call with codes still there returns the next one without any window.
LookupResult showLookup(const LookupRequest &req);

// The one answer after a look-up's "Value not found" over an empty table: the typed text stays in its box,
// selected, and the keyboard goes back to it, for the clerk to mend. True when it was so (the caller then
// leaves the box as it is).
bool keepNotFound(QLineEdit *box, const LookupResult &result);

} // namespace drav
