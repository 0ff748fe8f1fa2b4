/*
 * Opens an SQLite file in one of three ways and runs reading statements on it. A failed open does
 * not throw: its code stays in m_rc, which quickCheckFinding tests before it runs anything. That
 * method gets its answer through rows and sorts it into a finding, returned as text, or an
 * exception when the file could not be judged. The statements are finalized where they are
 * prepared, so none is left to keep the destructor from closing the handle.
 */
#include "core/startup/SqliteFileHandle.h"

#include "core/AppError.h"
#include "core/db/SqliteFailure.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

namespace drav {

namespace {

// The file as an SQLite URI that reads it alone: immutable, so no lock, log or index is looked for.
QByteArray fileAloneUri(const QString &path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + "?mode=ro&immutable=1";
}

} // namespace

SqliteFileHandle::SqliteFileHandle(const QString &path, Access access)
{
    // Measured before the open, since the handle may itself make or change a log; a missing log
    // counts as 0 bytes.
    const bool logHeld = QFileInfo(path + QStringLiteral("-wal")).size() > 0;
    switch (access) {
    case Access::RollBackCutSave:
        m_rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        break;
    case Access::ReadThroughLog:
        m_rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        break;
    case Access::FileAlone:
        m_rc = sqlite3_open_v2(fileAloneUri(path).constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                               nullptr);
        break;
    }
    if (m_db) {
        // Extended codes keep the plain code in their low byte: an undefined collation gives 257,
        // and 257 & 0xff is 1, the SQLITE_ERROR quickCheckFinding looks for.
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, 30000);
        if (logHeld) sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
}

SqliteFileHandle::~SqliteFileHandle()
{
    sqlite3_close(m_db);
}

QString SqliteFileHandle::errorText() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
}

SqliteFileHandle::Rows SqliteFileHandle::rows(const char *sql)
{
    Rows out;
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        out.values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        rc = SQLITE_OK;
    }
    out.rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    // Taken before the finalize, while the failed call is still the handle's latest.
    if (out.rc != SQLITE_OK) out.systemErrno = sqlite3_system_errno(m_db);
    sqlite3_finalize(st);
    return out;
}

QString SqliteFileHandle::quickCheckFinding()
{
    if (m_rc != SQLITE_OK)
        throw AppError(ErrGeneral, QStringLiteral("Could not open the database: ") + errorText());
    const Rows check = rows("PRAGMA quick_check");
    if (check.rc != SQLITE_OK) {
        const SqliteTrouble trouble = sqliteTrouble(check.rc, check.systemErrno);
        // A schema SQLite cannot use (a format number it does not know, a collation no one defines) fails
        // the check as a plain error: the file is damaged.
        if ((check.rc & 0xff) == SQLITE_ERROR) return errorText();
        if (trouble == SqliteTrouble::DiskFull)
            throw sqliteError(check.rc, check.systemErrno, errorText(), QStringLiteral("PRAGMA quick_check"),
                              0);
        if (trouble != SqliteTrouble::Damaged)
            throw AppError(ErrGeneral, QStringLiteral("Could not open the database: ") + errorText());
        return errorText();
    }
    // A check that ran but gave no row is not taken as sound: the text returned counts as a
    // finding.
    if (check.values.isEmpty()) return QStringLiteral("no answer");
    return check.values.first() == QLatin1String("ok") ? QString() : check.values.first();
}

SqliteFileHandle::Table SqliteFileHandle::table(const QString &sql)
{
    Table out;
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
        out.rows << row;
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    out.rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    // Unlike rows, which keeps what it read before a failure, this hands out no partial result.
    if (out.rc != SQLITE_OK) out.rows.clear();
    return out;
}

} // namespace drav
