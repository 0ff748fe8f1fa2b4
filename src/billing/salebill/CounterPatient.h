#pragma once

#include "billing/salebill/SaleBillDraft.h"
#include "core/Outcome.h"

namespace drav {

class Connection;

// Settles the bill's counter patient before the save: with the Patient ID box hidden there is none (and the
// bill may still be saved); a typed code is the patient's; a blank box needs the patient's name (else the
// refusal "Enter Patient name or select Existing Patient") and leaves the code to the save.
Outcome settleCounterPatient(SaleBillDraft &bill);

// Inside the save's transaction: a blank code of a shown box gets the next free code ("P00001" first, then
// one after the greatest code) under the series lock, and the patient row is written when its code is not
// yet stored (an existing patient is left as it is). A code taken meanwhile by another PC is passed over.
// The bill's counterPatientCode holds the code afterwards.
void writeCounterPatient(SaleBillDraft &bill, Connection &conn);

// The next counter-patient code after the greatest stored one; raises AppError when the series is used up.
QString nextCounterPatientCode(Connection &conn);

} // namespace drav
