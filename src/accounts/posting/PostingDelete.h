#pragma once

#include <QString>

namespace drav {

class Connection;

// Removes a document's postings (by bill number and transaction code, else by voucher code and, when not
// blank, transaction code) after undoing their effect on the ledger balances. False, with its messages and
// nothing changed, when a posting lies in a locked period or the voucher code is blank.
bool delPostings(const QString &vcode, const QString &tc, const QString &billNo,
                 const QString &ledgerTable = QStringLiteral("CLIENT"), Connection *conn = nullptr);

// Deletes a whole bill in one transaction: postings, bill row, item rows with their stock effect, bill heads
// and, for a sale, challan links and schemes. An empty voucher code becomes the bill number. False when
// refused or failed; then nothing is changed.
bool DELETEBILLENTRY(const QString &billNo, const QString &tc, QString &vcode, Connection *conn = nullptr);

} // namespace drav
