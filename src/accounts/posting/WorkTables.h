#pragma once

#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// Creates a per-connection TEMP work table from "check,definition" specs, or adds the columns it lacks;
// each PC and window fills its own rows, and nothing is left in the shared database.
void ensureWorkTable(Connection &conn, const QString &name, const QStringList &specs);

// The columns of the outstanding table TMPBILLTRL, with the party bill's number, amount and date.
QStringList tmpBillTrlSpecs();

// A work table for the ledger analysis and bank book: "xt" + prefix + the time as hhmmss; returns its name.
QString newTempTable(const QString &prefix, Connection *conn = nullptr);
// Creates that work table (a per-connection TEMP table) when missing.
void createTmpLedgerTable(const QString &name, Connection *conn = nullptr);

} // namespace drav
