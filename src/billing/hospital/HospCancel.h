#pragma once

#include "core/Outcome.h"

#include <QString>
#include <functional>

namespace drav {

class Connection;

// The hospital product's side of a bill cancellation, on the hospital connection.

// True when the hospital allows the bill to be cancelled: only sales, returns and refunds, with the link on
// ("sylinkzu") and the hospital reachable; the patient's hospital bill must not be open for editing nor the
// patient discharged, and the hospital must hold the bill's rows (one row for the transaction id that
// matches amount and number, or with "syitmdetzu" any row of the bill): done. A refusal carries its own
// message where it has one (a hospital out of reach: what says why). Reads only.
Outcome canCancelInHosp(const QString &trid, const QString &patNo, const QString &billNo, const QString &tc,
                        double billAmount);

// The hospital bill's recomputation after its rows change. It runs inside the hospital transaction; a throw
// fails the cancellation.
using ServiceChargeRecalc = std::function<void(const QString &patNo, Connection &hosp)>;

// Zeroes quantity, rate and amount of the bill's rows in the hospital's billtr and has the patient's service
// charges recomputed (`recalcServiceCharges`, or `recalc` where a caller hands in its own), under a savepoint
// of the hospital connection's open transaction (its own when none). False, with nothing done, when the
// transaction id or registration number is blank.
bool cancelInHosp(const QString &trid, const QString &patNo, const QString &billNo,
                  const ServiceChargeRecalc &recalc = {});

} // namespace drav
