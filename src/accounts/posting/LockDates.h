#pragma once

#include "core/db/Dialect.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// True when the date lies within the period that "sylmlockdtb" and "sylmlockdta" allow (days compared), as
// the database holds them now.
bool chkLockDates(const QDateTime &date);
// Why chkLockDates refuses the date (for the form to show); empty when the period allows it.
QString lockDatesRefusal(const QDateTime &date);
QString lockDatesRefusal(const QDateTime &date, Connection &conn);

// The ledger's lock instant: its latest CLIENTLOCK date at 23:59, or 01/01/1800 00:00 without a lock.
QDateTime getClientLockDate(const QString &acode, Connection *conn = nullptr);

// Why a posting of `date` on the ledger may not be written for the document: the ledger's lock, else one
// text for each of the document's existing postings (by bill number and transaction code, else by voucher
// code and, when given, transaction code) that lies on or before its ledger's lock date. Empty when it may;
// always empty unless "sylmclosing" is on.
QStringList clientLockRefusals(const QString &acode, const QString &billNo, const QString &tc,
                               const QString &vcode, const QDateTime &date, Connection *conn = nullptr);

// True when "sylmclosing" is on.
bool ledgerLocksOn();
// "Sorry this client is locked upto " the day when the date falls on or before the ledger's lock day; empty
// when it does not.
QString newPostingRefusal(Connection &conn, const QString &acode, const QDateTime &date);
// One text for each of the rows that the condition selects from `accounts` that lies on or before its
// ledger's lock day, in ledger and date order; empty when none does.
QStringList lockedPostingRefusals(Connection &conn, const SqlPart &rows);

} // namespace drav
