#pragma once

#include "core/Outcome.h"

#include <QDateTime>
#include <QString>

namespace drav {

class Connection;

// The backup file for a database backed up at `when` into `folder` (the application folder when blank):
// name_dd-MMM(HH_mm_ss) with English month names, ".db" for SQLite and ".dump" for PostgreSQL. A name
// already taken, or one a running backup's part file holds, gets "_2", "_3" ... so no backup is ever
// overwritten. A PostgreSQL connection through a
// service asks the server for the database's name.
QString backupFileName(Connection &conn, const QString &folder, const QDateTime &when);

// Backs the database up into `folder` (the application folder when empty), which must exist: SQLite's
// online backup of the file, or `pg_dump -Fc` of the PostgreSQL database, written on this machine (pg_dump
// gets the whole connection text, and a typed password through a temporary pgpass file of mode 0600). The
// backup is written into its part file (BackupPart) and takes its name only once whole and checked: SQLite's
// check of the copy (PRAGMA quick_check) finds it sound (a damaged database gives no backup), pg_restore
// reads the whole dump back. Then it is recorded in Dravolin_Data_Backup_Info. What earlier backups cut short
// left in the folder is removed first. Returns the file written; throws AppError when the backup fails (its
// part is removed, nothing is recorded).
QString backupDatabase(Connection &conn, const QString &folder, const QDateTime &when = {});

// The backup the user asks for when closing: takes the backup (folder from "sybakdir") and tells the file's
// name and, on failure, the error, for the closing window to show. Never throws.
Outcome backupDatabaseAsked(Connection &conn, const QDateTime &when = {});

} // namespace drav
