#pragma once

#include <QString>

namespace drav {

class DbError;

// What an SQLite failure is, from its result code (primary or extended) and the system's error number behind
// an I/O error.
enum class SqliteTrouble {
    Other,    // the statement itself was refused: the driver's text says why
    DiskFull, // SQLITE_FULL, or an I/O error for a full disk, a quota or a file size limit
    Damaged,  // SQLITE_CORRUPT or SQLITE_NOTADB: the file is malformed, or no database
    Busy,     // SQLITE_BUSY: another connection kept the write lock longer than the busy timeout
};
SqliteTrouble sqliteTrouble(int code, int systemErrno);

// The error of an SQLite failure: the program's own words for those troubles (a full disk and a lock held
// too long as their DbFailure), the driver's text for any other.
DbError sqliteError(int code, int systemErrno, const QString &driverText, const QString &sql,
                    int busyTimeoutMs);

} // namespace drav
