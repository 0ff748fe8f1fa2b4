#pragma once

#include "core/db/DbKind.h"
#include "core/schema/SchemaCatalogue.h"

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace drav {

class Connection;
class ShopFileCheck;

// SQLite's own check of a database file (PRAGMA quick_check) on a handle of its own that writes nothing to
// the file (nor moves a write-ahead log's pages into it). Its first finding; empty when the file is sound.
// Throws DbError for a full disk, AppError when the file cannot be read for another reason.
QString sqliteFileFault(const QString &path);

// The newest backup of the SQLite database at `path` that is there and sound: of those recorded in its
// Dravolin_Data_Backup_Info (when that can still be read), else of the backup files of its name in the
// application folder and the database's own folder. Empty when none is found.
QString lastSoundBackup(const QString &path);

// What is said of a damaged database file: nothing was changed, and the backup to restore (named), with the
// write-ahead log and its index beside the file to move aside with it. A file damaged as read through a log
// beside it but sound alone has a log that is not its own: the file, the log and the index are first copied
// together aside, and the words say what the file alone holds and that the next opening offers it.
QString damagedDatabaseMessage(const QString &path);

// For a file refused after saves went into its write-ahead log (a whole-file check that failed once saves
// were let into the log, not the file): copies the file, its log and its index together beside it, kept for
// good as the only holder of those saves, and says where and how many bills SQLite reads in them. Throws
// as keepLogCopy when the copy cannot be made whole.
QString keepRefusedFileWithItsSaves(const QString &path);
// The same copy, kept for good; returns its folder.
QString keepRefusedFileFolder(const QString &path);

// What the start tells when the database failed under it: a full disk in the saves' words, and what to do.
// Empty for any other error.
QString unstartedText(const std::exception &e);

// An SQLite connection whose file holds no database: not there, or empty with no write-ahead log beside it.
bool holdsNoDatabase(const ConnectionSpec &connSpec);

// Whether opening may make a new database: only the connection form (the first start) may, and the
// company tools make theirs themselves.
enum class NewDatabase { Refused, Made };

// Asked, once a damaged log's file, log and index are copied together, whether to open the file with its
// log as far as SQLite reads it (the question says what each way keeps); true opens it. The forms ask the
// clerk; without a question the file is refused.
using DamagedLogQuestion = std::function<bool(const QString &question)>;

// The shop's database as the log-on opens it.
struct OpenedShop {
    std::unique_ptr<Connection> conn;
    // The whole-file check of an SQLite file while it runs; the connection's writes wait for it to pass.
    // None for a server, a new file, or one checked before it was opened.
    std::shared_ptr<ShopFileCheck> check;
    // The database's catalogue, read on the way: the schema's upgrade need not read it again.
    std::optional<SchemaCatalogue> catalogue;
};

// Opens the shop's database for the log-on. Refused, with an AppError saying what to do and nothing
// written to the file, its write-ahead log or its index: an SQLite file that is not there or empty (unless
// `newDatabase` is Made; an empty file with a log beside it always), a damaged one (its header, or its
// write-ahead log: a dated copy of a log with pages is kept first), and another program's database. The
// whole-file check of an SQLite file then runs while the log-on waits for the password. A full disk is a
// DbError (DiskFull).
OpenedShop openShopDatabase(const ConnectionSpec &connSpec, const QString &password, NewDatabase newDatabase,
                            const DamagedLogQuestion &ask = {});

// The same with the whole-file check waited for: a damaged file is refused here too.
std::unique_ptr<Connection> openCheckedShopDatabase(const ConnectionSpec &connSpec, const QString &password,
                                                    NewDatabase newDatabase,
                                                    const DamagedLogQuestion &ask = {});

} // namespace drav
