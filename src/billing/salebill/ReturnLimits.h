#pragma once

#include "billing/salebill/SaleBillDraft.h"
#include "billing/savedbills/PatientHeld.h"
#include "core/Outcome.h"

#include <QList>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// Whether the bill's total of that item batch (all its lines of the same item and batch, ignoring case and
// outer blanks) stays within the patient's balance (done); an equal total passes. A batch the patient holds
// no balance of fails without a message; a balance too small tells what is available against what was
// entered.
Outcome underAllowedLimit(const QList<PatientBatchBalance> &balances, const SaleBillDraft &bill,
                          const QString &icode, const QString &batch, Connection &conn);

// The return check of OK: every line of a return must stay within what the registered patient holds. The
// first line that does not is named ("Item ... for Batch ... balance with this Patient is less than ...")
// after underAllowedLimit's message, and the answer is not done.
Outcome returnWithinPatientBalance(const SaleBillDraft &bill, Connection &conn);

// The same rule without a message: the text of the first refusal, or nothing when every line is within.
// The save runs it again inside its transaction, with the items' stock locked.
std::optional<QString> returnLimitRefusal(const SaleBillDraft &bill, Connection &conn);

} // namespace drav
