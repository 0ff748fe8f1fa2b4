#pragma once

#include "core/Outcome.h"

#include <QDate>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// A purchase's credit note: a blank `number` takes the next of the credit-note series (C0001 onward, from the
// credit notes posted with transaction code CN); then posts the voucher crediting one ledger and debiting the
// other, replacing the note's earlier voucher. Runs in one transaction (the caller's when open). Gives the
// note's number, or none with the refusal or failure in the outcome and nothing written.
struct CreditNoteSave {
    std::optional<QString> number;
    Outcome outcome;
};
CreditNoteSave newClientCode(const QString &number, const QString &creditLedger, double amount,
                             const QString &refNo, const QDate &date, const QString &debitLedger,
                             Connection *conn = nullptr);

} // namespace drav
