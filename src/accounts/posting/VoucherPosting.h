#pragma once

#include "core/numbering/Voucher.h"

#include <QList>
#include <QStringList>

namespace drav {

class Connection;

// Posts one voucher into `accounts`: checks the lines as a whole, undoes and removes the document's earlier
// postings (by bill number and transaction code, or by voucher code when the bill number is blank), writes
// one row per line whose amount is not 0 and moves each ledger's balance. Runs inside the caller's
// transaction (a savepoint) or its own; a refusal of the voucher's checks shows its messages, raises AppError
// 1024 and leaves nothing written; any other failure is shown and raised again as it was, with its own
// number. Extra columns are "column`value" texts.
void postVoucher(QList<Voucher> &lines, const QStringList &extraColumns, const QString &billNo,
                 const QString &tc, const QString &ledgerTable = QStringLiteral("CLIENT"),
                 Connection *conn = nullptr);

// The next code of the opening-balance series: "OP" and a six-digit running number.
QString newOpVoucherCode(Connection *conn = nullptr);

} // namespace drav
