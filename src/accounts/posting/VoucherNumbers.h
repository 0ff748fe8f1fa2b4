#pragma once

#include "core/db/Dialect.h"
#include "core/numbering/TxCode.h"

#include <QDateTime>
#include <QString>

namespace drav {

class Connection;

// The voucher code of a bill's postings: the code of its first existing posting, else the next code of
// the day's series of its transaction code (tc, last digit of the year, month letter, day character, 001).
QString newVchCodeForBill(TxCode tc, const QString &billNo, const QDateTime &billDate,
                          Connection *conn = nullptr);
// The next code of the day's series of its transaction code, for a bill with no posting yet (its voucher
// written under its save's own key).
QString newDayVoucherCode(TxCode tc, const QDateTime &billDate, Connection &conn);
// The next receipt number of the cash or bank series ("BANK" or anything else for cash); empty when the
// series has none yet.
QString newReceiptNo(const QDateTime &receiptDate, const QString &kind, Connection *conn = nullptr);
// The financial year holding the date, April to March, as a half-open condition on `vdate`.
SqlPart fyDateCond(const QDateTime &date);

// The first code of a bill's daily series: SA on 15/04/2019 gives SA9DF001.
QString dailyVoucherCode(TxCode tc, const QDate &date);
// The next code after the highest code starting with `prefix`, else `first`, skipping codes already used
// (firstFreeVoucherCode); a code of the prefix runs on its last three digits alone (nextDailyCode), and a
// series past its 999th code continues in the XX series. Serialised per `series` inside a transaction.
QString nextFreeVoucherCode(Connection &conn, const QString &series, const QString &prefix,
                            const QString &first);

} // namespace drav
