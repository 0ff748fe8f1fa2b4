#pragma once

#include "core/picklist/LookupCore.h"

namespace drav {

class Connection;

// Which sale bills a refund may be made against: the sale refund form offers sale bills that are not issues
// to admitted patients (HospSale empty or blank), the indoor-patient refund form only the issues ("S").
enum class AgainstBillKind { Sale, Ipd };

// The pick list over those sale bills for the typed number `value`.
LookupRequest againstBillLookup(AgainstBillKind kind, const QString &value, Connection *conn = nullptr);

// The purchase bill pick list of the bill number dialog, for the typed number `value`.
LookupRequest purchaseBillLookup(const QString &value, Connection *conn = nullptr);

} // namespace drav
