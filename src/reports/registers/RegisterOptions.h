#pragma once

#include "core/picklist/LookupCore.h"

namespace drav {

class Connection;

// The pick lists behind a register window's option boxes, as requests the window opens.

// The users in use, chosen several at a time.
LookupRequest registerUsersList();
// The accounts a register may be limited to: the purchase ones for the purchase register, else any.
LookupRequest registerAccountList(bool purchase);
// The debtors', creditors' and cash ledgers.
LookupRequest registerLedgerList();
// The bill heads.
LookupRequest registerHeadList();
// The consultants.
LookupRequest registerConsultantList();
// The MRD numbers the bills carry, with a patient's name for each.
LookupRequest registerMrdList(Connection *conn = nullptr);
// The hospital's registrations (the patient and panel of each), read on the hospital's connection.
LookupRequest registerRegistrationList(Connection &hosp);

} // namespace drav
