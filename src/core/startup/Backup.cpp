#include "core/startup/Backup.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/startup/Prepare.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDriver>
#include <sqlite3.h>

namespace drav {

namespace {

void sqliteBackup(Connection &conn, const QString &target)
{
    const QVariant handle = conn.database().driver()->handle();
    sqlite3 *source = handle.isValid() ? *static_cast<sqlite3 *const *>(handle.data()) : nullptr;
    if (!source)
        throw AppError(ErrGeneral, QStringLiteral("The database file cannot be reached for a backup."));
    sqlite3 *dest = nullptr;
    if (sqlite3_open(QFile::encodeName(target).constData(), &dest) != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(dest));
        sqlite3_close(dest);
        throw AppError(ErrGeneral, QStringLiteral("Cannot create the backup file: ") + why);
    }
    sqlite3_backup *b = sqlite3_backup_init(dest, "main", source, "main");
    int rc = b ? sqlite3_backup_step(b, -1) : SQLITE_ERROR;
    if (b) sqlite3_backup_finish(b);
    const QString why = QString::fromUtf8(sqlite3_errmsg(dest));
    sqlite3_close(dest);
    if (rc != SQLITE_DONE) throw AppError(ErrGeneral, QStringLiteral("The backup failed: ") + why);
}

void postgresBackup(Connection &conn, const QString &target)
{
    QProcess p;
    QStringList args{QStringLiteral("-Fc"), QStringLiteral("-f"), target};
    const QSqlDatabase db = conn.database();
    if (!db.hostName().isEmpty()) args << QStringLiteral("-h") << db.hostName();
    if (db.port() > 0) args << QStringLiteral("-p") << QString::number(db.port());
    if (!db.userName().isEmpty()) args << QStringLiteral("-U") << db.userName();
    args << QStringLiteral("-w") << db.databaseName();
    p.start(QStringLiteral("pg_dump"), args);
    if (!p.waitForFinished(30 * 60 * 1000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw AppError(ErrGeneral, QStringLiteral("The backup failed: ") +
                                       QString::fromLocal8Bit(p.readAllStandardError()).trimmed() +
                                       p.errorString());
}

} // namespace

QString backupDatabase(Connection &conn, const QString &folder)
{
    const QString dir = folder.trimmed().isEmpty() ? appFolder() : folder.trimmed();
    if (!QDir().mkpath(dir))
        throw AppError(ErrGeneral, QStringLiteral("Cannot create the backup folder ") + dir);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QString target =
        QDir(dir).filePath(conn.databaseName() + QLatin1Char('_') + stamp +
                           (conn.isSqliteDb() ? QStringLiteral(".db") : QStringLiteral(".dump")));
    try {
        if (conn.isSqliteDb())
            sqliteBackup(conn, target);
        else
            postgresBackup(conn, target);
    } catch (...) {
        QFile::remove(target);
        throw;
    }
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    addBackupInfo(conn, target);
    return target;
}

} // namespace drav
