#pragma once

#include "accounts/posting/PostingCommon.h"
#include "core/db/Recordset.h"

#include <QDateTime>
#include <QString>

namespace drav {

class Connection;
class SqlResult;

// The columns of readLedgerEntries, by position.
enum LedgerLineColumn : int {
    LineVdate,
    LineNarr2,
    LineNarr,
    LineVcode,
    LineTc,
    LineCacode,
    LineBillno,
    LineAmt,
    LineDrcr,
    LineChqno,
    LineChqdt,
    LineBank,
    LineColumnCount
};

// The entry lines of fillTmpLedger (ascending, by bill number within a moment, not folded) read as they come
// from the database, for a reader that would otherwise hold them twice: only the columns the ledger shows
// (LedgerLineColumn), since a year's lines cost by the value read.
SqlResult readLedgerEntries(const QString &acode, const QDate &from, const QDate &to, const RowFilter &filter,
                            Connection &conn);

// The postings of one account from the first to the last day, whole days: entry lines (23 columns, the
// view's own columns empty), totals per month number (`date1`, `balance`, `debit`, `Credit`) or per day of
// the month (`date1`, `balance`). Without `showMultiple` the lines of one voucher on the account fold into
// one net line, built in this connection's TMPLEDGER. The order suffix ("ASC" or "DESC") applies to `tc`.
Recordset fillTmpLedger(const QString &acode, const QDate &from, const QDate &to, const QString &orderSuffix,
                        const RowFilter &filter, bool monthly, bool daily, bool showMultiple,
                        int orderByBill = 1, Connection *conn = nullptr);

} // namespace drav
