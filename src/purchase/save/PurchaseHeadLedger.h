#pragma once

#include "core/Outcome.h"

#include <QString>

namespace drav {

class Connection;

// A bill head keeps its ledger (`billhdma.vcode`) in the bill-head master, "Settings for Billing", which
// is the managers' own command of the menu: a ledger chosen at a purchase may become the head's own, for
// every later bill, only for a user with that master's right. Everyone else's choice serves the bill alone.
bool maySetHeadLedger(Connection &conn);

// Keeps `ledger` as the head's own ledger. Refused, with nothing written, for a user without the right (in
// the master's words), for a blank ledger and for a head the master does not hold.
Outcome setHeadLedger(const QString &headCode, const QString &ledger, Connection &conn);

} // namespace drav
