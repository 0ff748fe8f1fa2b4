#pragma once

#include "core/db/RowWriter.h"

namespace drav {

// Inserts the rows as writeTableRow would, one by one, but neighbouring rows with the same columns in one
// statement: a voucher's lines cost one round trip instead of one each. Returns the rows written.
int insertRows(const QString &table, QList<UpdateCollection> &rows, Connection *conn = nullptr);

} // namespace drav
