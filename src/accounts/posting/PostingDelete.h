#pragma once

#include "core/Outcome.h"
#include "core/numbering/TxCode.h"

#include <QString>

namespace drav {

class Connection;

// Removes a document's postings (by bill number and transaction code, else by voucher code and, when not
// blank, transaction code) after undoing their effect on the ledger balances. Refused, with its messages in
// the outcome and nothing changed, when a posting lies in a locked period or the voucher code is blank;
// a failure is raised.
Outcome delPostings(const QString &vcode, const QString &tc, const QString &billNo,
                    const QString &ledgerTable = QStringLiteral("CLIENT"), Connection *conn = nullptr);

// Deletes a whole bill in one transaction: postings, bill row, item rows with their stock effect, bill heads
// and, for a sale, challan links and schemes. An empty voucher code stands for the bill number. Done, or
// refused or failed with its messages in the outcome; then nothing is changed.
Outcome DELETEBILLENTRY(const QString &billNo, TxCode tc, const QString &vcode = {},
                        Connection *conn = nullptr);

} // namespace drav
