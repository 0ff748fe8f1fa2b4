#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace drav {

// A handle of SQLite's own on an existing file, for the checks that judge the file before the program
// opens it: it never makes the file, never changes its journal mode, and every statement it runs only
// reads.
class SqliteFileHandle {
public:
    enum class Access {
        // Opened for writing, so that the journal of a save cut short is rolled back as any opening does (a
        // read-only handle refuses such a file rather than read it half-saved); a write-ahead log with pages
        // in it is left as it is on close (closing would otherwise copy them into a file that may be
        // damaged).
        RollBackCutSave,
        // Reads the file through its write-ahead log, as the program will; the log's index must be beside it
        // already (SQLite makes one otherwise).
        ReadThroughLog,
        // Reads the file's own bytes alone, as on read-only media: no log is read, and no -wal or -shm made.
        FileAlone,
    };
    SqliteFileHandle(const QString &path, Access access);
    ~SqliteFileHandle();
    SqliteFileHandle(const SqliteFileHandle &) = delete;
    SqliteFileHandle &operator=(const SqliteFileHandle &) = delete;

    int openResult() const { return m_rc; }
    QString errorText() const;
    sqlite3 *handle() const { return m_db; }

    // The first column of each row of a statement, and how it ended: SQLITE_OK when it ran whole, else the
    // failing result code with the system's error number behind it.
    struct Rows {
        QStringList values;
        int rc = 0;
        int systemErrno = 0;
    };
    Rows rows(const char *sql);
    // SQLite's check of the whole file (PRAGMA quick_check): its first finding, empty when the file is sound.
    // Throws DbError for a full disk, AppError when the file cannot be read for another reason.
    QString quickCheckFinding();
    // Every column of each row, as texts, and how the statement ended (as for rows).
    struct Table {
        QList<QStringList> rows;
        int rc = 0;
        bool ranWhole() const { return rc == 0; }
    };
    Table table(const QString &sql);

private:
    sqlite3 *m_db = nullptr;
    int m_rc = 0;
};

} // namespace drav
