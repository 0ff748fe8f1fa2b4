#pragma once

#include "core/Outcome.h"

#include <QDate>
#include <QString>

#include <functional>

namespace drav {

class Connection;

// Why data up to the end of `asOn` may not be closed, read from Split_Date_Setting (its first row): no row,
// a day that does not end before DateUpTo, or an automatic split. Empty when the closing may run.
QString closeDataRefusal(Connection &conn, const QDate &asOn);

struct CloseDataOutcome {
    int bills = 0;       // bill rows up to the day (credit sales keep theirs)
    int openingRows = 0; // opening stock rows written
    Outcome outcome;     // done with what the ledgers' refresh tells, or its refusal
};

// Closes the data up to the end of `asOn` in one transaction: every bill of those days loses its heads and
// item rows, and all but credit sales their voucher lines and bill row; the opening stock rows up to the day
// are replaced by rows that carry what went ("CO" per batch for items kept per batch, "IO" per item for the
// others, whose opbal follows; each with its rate, bill and day, and worth what its stock was worth under
// Last Purchase), so every item's stock as of any later day stays what it was, and what it is worth. What the
// deleted voucher lines added to each ledger goes into its opening balance, posted as "OP" vouchers, so every
// ledger's balance stays what it was too. A refused opening voucher comes back in the outcome and a failure
// throws AppError; nothing is changed then.
CloseDataOutcome closeData(Connection &conn, const QDate &asOn,
                           const std::function<void(const QString &)> &progress = {});

} // namespace drav
