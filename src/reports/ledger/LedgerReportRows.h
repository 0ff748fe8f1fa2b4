#pragma once

#include "accounts/ledger/LedgerLines.h"
#include "accounts/ledger/LedgerOptions.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace drav {

class Connection;

// One row of the printed ledger account.
struct LedgerReportRow {
    int sno = 0;
    QString grp;    // "(code)name" when many ledgers are printed together
    QString wtype;  // the Particulars: lines each ended by CR LF
    double amt = 0; // the running balance after the row
    double debit = 0;
    double credit = 0;
    QDateTime bdate; // invalid for rows without a date
    QString billno;
};

struct LedgerReportRows {
    QList<LedgerReportRow> rows;
    bool fixedPitch = false; // a full bill was written: the Particulars print in "Courier New"
};

// The rows of the printed ledger from the entries the window shows, in the unit it shows them: an opening
// row, one row per dated entry (and per undated entry with an amount), a closing row. With `withGroup` every
// row carries the account in `grp`, for a print of many ledgers.
LedgerReportRows buildLedgerReportRows(const LedgerAccount &ledger, const LedgerOptions &options, int divisor,
                                       bool withGroup = false, Connection *conn = nullptr);

} // namespace drav
