#pragma once

#include "core/db/DbKind.h"

#include <QString>
#include <exception>
#include <memory>

namespace drav {

class Connection;

// SQLite's own check of a database file (PRAGMA quick_check) on a connection of its own that writes nothing
// to the file (nor moves a write-ahead log's pages into it). Its first finding; empty when the file is sound.
// Throws DbError for a full disk, AppError when the file cannot be read for another reason.
QString sqliteFileFault(const QString &path);

// The newest backup of the SQLite database at `path` that is there and sound: of those recorded in its
// Dravolin_Data_Backup_Info (when that can still be read), else of the backup files of its name in the
// application folder and the database's own folder. Empty when none is found.
QString lastSoundBackup(const QString &path);

// What is said of a damaged database file: nothing was changed, and the backup to restore (named).
QString damagedDatabaseMessage(const QString &path);

// What the start tells when the database failed under it: a full disk in the saves' words, and what to do.
// Empty for any other error.
QString unstartedText(const std::exception &e);

// An SQLite connection whose file holds no database: not there, or empty.
bool holdsNoDatabase(const ConnectionSpec &connSpec);

// Whether opening may make a new database: only the connection form (the first start) may, and the
// company tools make theirs themselves.
enum class NewDatabase { Refused, Made };

// Opens the shop's database for the log-on, refusing (AppError saying what to do, nothing written) an SQLite
// file that is not there or empty (unless `newDatabase` is Made), or damaged, and another program's
// database. A full disk is a DbError (DiskFull).
std::unique_ptr<Connection> openShopDatabase(const ConnectionSpec &connSpec, const QString &password,
                                             NewDatabase newDatabase);

} // namespace drav
