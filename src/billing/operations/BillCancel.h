#pragma once

#include <QString>

namespace drav {

class Connection;

// Cancels a saved bill (number and transaction code): the bill row, its heads and its item rows keep their
// former figures in their "Org" columns and are zeroed in place (every other column stays as it was), the
// bill is marked cancelled with the server's time and the reason, the stock its rows moved is taken back,
// and its postings leave the accounts (with their amounts taken back from the ledgers). The bill row and its
// item rows are copied into the history first. A bill linked with the hospital product (transaction id and
// registration number) must pass the hospital's checks, and its hospital rows are zeroed in the same go.
// All of it lands in one transaction, or nothing does; with the hospital, the main database commits after
// the hospital's writes succeeded, then the hospital's. True when cancelled; false, after its message, when
// refused or failed: an unknown bill, one already cancelled (also by another PC a moment before), a locked
// ledger, a hospital refusal or a failed step.
bool cancelBill(const QString &billNo, const QString &tc, const QString &reason, Connection *conn = nullptr);

} // namespace drav
