#pragma once

#include "core/db/RowWriter.h"
#include "stock/BillItemRow.h"

namespace drav {

// The billtr columns of one item row as saveBillItems writes them, in the table's order: the record's
// members, the document's code, the user, the row's position, and the item master's group and unit.
// RI and the cancel mark are stored trimmed and in capitals.
UpdateCollection billItemColumns(const BillItemRow &row, const QString &tc, int sno, const QString &grp,
                                 const QString &unit);

} // namespace drav
