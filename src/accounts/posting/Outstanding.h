#pragma once

#include "accounts/posting/PostingCommon.h"
#include "core/db/Recordset.h"

#include <QDateTime>
#include <QString>

namespace drav {

class Connection;

// What is still open on each reference (`refno`) of one account, with the party's bill number, amount and
// date from the bill of that number and the share of one document (a bill number with its transaction code,
// or a voucher code without one). Fills this connection's TMPBILLTRL and returns its rows ordered by BILLNO.
// Settled references are kept when `writeAll`, or when the document has a share in them.
Recordset fillBillOutstanding(const QString &acode, const QString &docNo, bool writeAll,
                              const RowFilter &filter, const QString &docTc, const QString &supplier,
                              Connection *conn = nullptr);

// Writes one row of this connection's TMPBILLTRL.
void createTmpBilltrl(const QString &ref, double balance, double docShare, const QString &partyBillNo,
                      double partyBillAmt, const QDateTime &partyBillDate, Connection *conn = nullptr);

} // namespace drav
