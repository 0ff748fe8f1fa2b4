#pragma once

#include "core/numbering/TxCode.h"

#include <QString>

namespace drav {

class Connection;

// The stock of one batch of an item, leaving out one bill and, when asked, the opening-stock rows.
double getItemQtySum(const QString &icode, const QString &batch, const QString &skipBillNo, bool skipOpening,
                     Connection *conn = nullptr);
// The rate of the item's latest row of the transaction code (by date, then bill number); 0 when none.
double getLastRate(const QString &icode, TxCode tc, Connection *conn = nullptr);

} // namespace drav
