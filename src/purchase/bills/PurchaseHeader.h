#pragma once

#include "purchase/bills/PurchaseSetup.h"

#include <QDate>
#include <QString>

namespace drav {

struct LookupRequest;

// The vendor account of a purchase: a code of any ledger is taken as typed; otherwise the list of creditor,
// debtor, cash, bank and asset accounts "Choose The Client Code" opens.
LookupRequest vendorLookup(const QString &typed);
// The purchase account: for a purchase the accounts of sub-group "PURC" (any ledger with "syiplall"), for a
// return those of "PURC" or "PURCRETU"; " Select Purchase Account ".
LookupRequest purchaseAccountLookup(PurchaseKind kind, const QString &typed, bool anyAccount);
// The account a new bill's empty account field proposes: "syipdef" for a purchase, "syprdef" for a return.
QString defaultPurchaseAccount(PurchaseKind kind);

// The bill dates the program takes: 01/01/1900 to 01/01/2099.
inline const QDate kFirstBillDate{1900, 1, 1};
inline const QDate kLastBillDate{2099, 1, 1};
// The message for a bill date outside them, or empty when the date is inside.
QString billDateRangeMessage(const QDate &date);

} // namespace drav
