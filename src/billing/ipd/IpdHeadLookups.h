#pragma once

#include "core/picklist/LookupCore.h"

#include <QString>

namespace drav {

class Connection;

// The pick lists of the indoor-patient form's header, each for what the user typed (trimmed). The form adds
// itself as the caller and shows them.

// The admitted patients not yet discharged, over the hospital connection.
LookupRequest admissionLookup(const QString &typed, Connection &hosp);
// The hospital's panels.
LookupRequest panelLookup(const QString &typed);
// The consultants.
LookupRequest consultantLookup(const QString &typed);
// The issues ("SA" marked "S") a return may go against.
LookupRequest ipdIssueLookup(const QString &typed);
// The sales tax categories, with their tax.
LookupRequest ipdTaxCategoryLookup(const QString &typed);
// The hospital's patients, with name and address wanted, over the hospital connection.
LookupRequest hospitalPatientLookup(const QString &typed, Connection &hosp);

} // namespace drav
