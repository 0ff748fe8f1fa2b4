#pragma once

#include <QDate>
#include <QString>

namespace drav {

class Connection;

// The code of a new voucher: the series prefix (BK for BP/BR, CA for CP/CR, else the transaction code),
// in the daily form ("syvpreset" yes, unless noDaily) the year digit, month letter and day character with
// a 3-digit running number, else a 6-digit running number; continued from the highest code posted and
// tested against the codes posted. Found under the series lock, so called inside the save's transaction
// the code is the voucher's own; outside one it is a proposal. A null date or 1 January 1900 stands for
// today and is replaced in `vdate`. A used-up series goes on in the XX series after a message.
QString newVoucherCode(const QString &tc, QDate &vdate, Connection *conn = nullptr, bool noDaily = false);

// A purchase's credit note: a blank `number` takes the next of the credit-note series (C0001 onward, from the
// credit notes posted with transaction code CN); then posts the voucher crediting one ledger and debiting the
// other, replacing the note's earlier voucher. Runs in one transaction (the caller's when open).
QString newClientCode(QString &number, const QString &creditLedger, double amount, const QString &refNo,
                      const QDate &date, const QString &debitLedger, Connection *conn = nullptr);

} // namespace drav
