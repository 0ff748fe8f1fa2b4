#pragma once

#include "accounts/posting/PostingCommon.h"
#include "core/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <functional>

namespace drav {

class Connection;
class SqlResult;

// Where a line's values (by position) hold what folding a voucher reads.
struct VoucherFoldColumns {
    int vcode = 0;
    int tc = 0;
    int amt = 0;
    int drcr = 0;
    int narr = 0;
    int narr2 = 0;
};

// Folds an account's lines, in the ledger's order, voucher by voucher: consecutive lines with the same
// voucher code and transaction code (trimmed, in any case) become one line with the net amount (to three
// places, as the work table keeps it) on its side, "C" below zero and "D" else; the narrations of its largest
// line (the later of two equal) and every other value of the voucher's first line; a lone line keeps its own
// side and amount. Texts are right-trimmed. `next` fills the next line (false after the last); `folded` takes
// each.
void foldVoucherLines(const VoucherFoldColumns &columns, const std::function<bool(QVariantList &)> &next,
                      const std::function<void(const QVariantList &)> &folded);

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
