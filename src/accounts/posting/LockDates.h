#pragma once

#include "core/db/Dialect.h"

#include <QDateTime>
#include <QString>

namespace drav {

class Connection;

// True when the date lies within the period that "sylmlockdtb" and "sylmlockdta" allow (days compared);
// a refusal shows its message when asked.
bool chkLockDates(const QDateTime &date, bool showMessage);
// The refusal chkLockDates shows for the date; empty when the period allows it.
QString lockDatesRefusal(const QDateTime &date);

// The ledger's lock instant: its latest CLIENTLOCK date at 23:59, or 01/01/1800 00:00 without a lock.
QDateTime getClientLockDate(const QString &acode, Connection *conn = nullptr);

// True when a posting of `date` on the ledger may be written for the document and none of the document's
// existing postings (by bill number and transaction code, else by voucher code and, when given, transaction
// code) lies on or before its ledger's lock date. Refusals show their messages. Only when "sylmclosing" is
// on.
bool chkClientLock(const QString &acode, const QString &billNo, const QString &tc, const QString &vcode,
                   const QDateTime &date, Connection *conn = nullptr);

// True when "sylmclosing" is on.
bool ledgerLocksOn();
// True when the date falls on or before the ledger's lock day; shows "Sorry this client is locked upto ".
bool newPostingLocked(Connection &conn, const QString &acode, const QDateTime &date);
// True when any of the rows that the condition selects from `accounts` lies on or before its ledger's lock
// day; every locked row shows its own message.
bool existingPostingsLocked(Connection &conn, const SqlPart &rows);

} // namespace drav
