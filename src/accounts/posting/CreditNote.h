#pragma once

#include <QDate>
#include <QString>

namespace drav {

class Connection;

// A purchase's credit note: a blank `number` takes the next of the credit-note series (C0001 onward, from the
// credit notes posted with transaction code CN); then posts the voucher crediting one ledger and debiting the
// other, replacing the note's earlier voucher. Runs in one transaction (the caller's when open).
QString newClientCode(QString &number, const QString &creditLedger, double amount, const QString &refNo,
                      const QDate &date, const QString &debitLedger, Connection *conn = nullptr);

} // namespace drav
