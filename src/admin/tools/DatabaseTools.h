#pragma once

#include "core/Outcome.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// Takes one backup of the database into `folder` (the application folder when blank; it must exist) and
// records it. Returns the file written; throws AppError when the backup fails, with nothing recorded.
QString takeBackup(Connection &conn, const QString &folder, const QDateTime &when = {});

// The other computers connected to the database now, by address (PostgreSQL); connections of this computer,
// this program's own among them, are not counted. An SQLite file is used from one computer: none.
QStringList otherDatabaseClients(Connection &conn);

// The report work tables of the database: names beginning with "XT" in any case.
QStringList workTables(Connection &conn);

// "Compact Database": asks three questions in turn (any answer but Yes changes nothing and is not done),
// then drops the report work tables and compacts the database: on SQLite a safety copy name + ddMM + ".old"
// beside the file (today's copy replaced), then VACUUM; on PostgreSQL VACUUM. Done tells "Success fully
// compacted Data"; a failure is told and not done. The connection stays usable.
Outcome compactDatabase(Connection &conn, const Answers &answers, const QDate &today = QDate::currentDate());

} // namespace drav
