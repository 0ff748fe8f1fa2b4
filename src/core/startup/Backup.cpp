#include "core/startup/Backup.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/SqliteFailure.h"
#include "core/db/SqliteHandle.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/BackupPart.h"
#include "core/startup/Prepare.h"
#include "core/startup/PrivateFiles.h"
#include "core/startup/ShopDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryFile>
#include <algorithm>
#include <csignal>
#include <optional>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace drav {

namespace {

// What a backup of a damaged database says: nothing kept, the backup to restore.
QString damagedCopyMessage(Connection &conn)
{
    const QString file = conn.database().databaseName();
    const QString backup = lastSoundBackup(file);
    return QStringLiteral("The database file %1 is damaged, so its copy was not kept as a backup and nothing "
                          "was recorded. Close the program and restore the last backup%2 in its place.")
        .arg(QDir::toNativeSeparators(file),
             backup.isEmpty() ? QString()
                              : QStringLiteral(", ") + QDir::toNativeSeparators(backup) + QLatin1Char(','));
}

// The copy is written into `part`; the words name the backup's own name, `target`.
void sqliteBackup(Connection &conn, const QString &part, const QString &target)
{
    sqlite3 *source = sqliteHandle(conn.database());
    if (!source)
        throw AppError(ErrGeneral, QStringLiteral("The database file cannot be reached for a backup."));
    sqlite3 *dest = nullptr;
    if (sqlite3_open(QFile::encodeName(part).constData(), &dest) != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(dest));
        sqlite3_close(dest);
        throw AppError(ErrGeneral, QStringLiteral("Cannot create the backup file: ") + why);
    }
    sqlite3_backup *b = sqlite3_backup_init(dest, "main", source, "main");
    int rc = b ? sqlite3_backup_step(b, -1) : SQLITE_ERROR;
    if (b) sqlite3_backup_finish(b);
    const QString why = QString::fromUtf8(sqlite3_errmsg(dest));
    const int code = rc == SQLITE_DONE ? rc : std::max(rc, sqlite3_extended_errcode(dest));
    const int systemErrno = sqlite3_system_errno(dest);
    sqlite3_close(dest);
    if (rc != SQLITE_DONE && sqliteTrouble(code, systemErrno) == SqliteTrouble::DiskFull)
        throw AppError(ErrGeneral, fileDiskFullText(target));
    if (rc != SQLITE_DONE && sqliteTrouble(rc, 0) == SqliteTrouble::Damaged)
        throw AppError(ErrGeneral, damagedCopyMessage(conn));
    if (rc != SQLITE_DONE) throw AppError(ErrGeneral, QStringLiteral("The backup failed: ") + why);
    // A copy of a damaged file is no backup: it is checked before it is kept and recorded.
    if (!sqliteFileFault(part).isEmpty()) throw AppError(ErrGeneral, damagedCopyMessage(conn));
}

// A helper the backup starts (pg_dump, pg_restore) ends with the program: killed part way, the program would
// otherwise leave the dump running, still filling its hidden part file, which the next backup then removes
// under it. The kernel ends the helper when the thread that started it ends (the program's exit or kill);
// one started just as the program ended exits at once.
void endWithProgram(QProcess &helper)
{
    const pid_t program = ::getpid();
    helper.setChildProcessModifier([program] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != program) ::_exit(127);
    });
}

// A helper that failed or was not waited for to the end is ended, not left to finish on its own.
void endHelper(QProcess &helper)
{
    if (helper.state() == QProcess::NotRunning) return;
    helper.kill();
    helper.waitForFinished(10 * 1000);
}

// A conninfo value in single quotes, as libpq reads it.
QString conninfoValue(QString v)
{
    return QLatin1Char('\'') +
           v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
               .replace(QLatin1Char('\''), QStringLiteral("\\'")) +
           QLatin1Char('\'');
}

void postgresBackup(Connection &conn, const QString &part, const QString &target)
{
    QProcess p;
    // The whole connection text goes to pg_dump as its database argument, so a service name, SSL and every
    // other setting reach it as they reached this program (the text never holds a password).
    QString conninfo = conn.connSpec().text.trimmed();
    const QSqlDatabase db = conn.database();
    // The password typed at log-on reaches pg_dump through a private password file, named last so that
    // it wins over one the connection text names; never through its command line or environment.
    QTemporaryFile pass;
    if (!db.password().isEmpty()) {
        if (conninfo.contains(QLatin1String("://")))
            throw AppError(ErrGeneral, QStringLiteral("The backup needs the connection as key=value settings "
                                                      "to hand the password over privately."));
        if (!pass.open()) throw AppError(ErrGeneral, QStringLiteral("Cannot write the password file."));
        pass.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        auto field = [](QString v) {
            return v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                .replace(QLatin1Char(':'), QStringLiteral("\\:"));
        };
        // The user may come from the service file; the file serves this one run only.
        const QString user = db.userName().isEmpty() ? QStringLiteral("*") : field(db.userName());
        pass.write(
            (QStringLiteral("*:*:*:") + user + QLatin1Char(':') + field(db.password()) + QLatin1Char('\n'))
                .toUtf8());
        if (!pass.flush()) throw AppError(ErrGeneral, QStringLiteral("Cannot write the password file."));
        conninfo += QStringLiteral(" passfile=") + conninfoValue(pass.fileName());
    }
    // The settings table carries a row policy (typed statements' fence): a user who is not its owner still
    // dumps every row it may read, where pg_dump would otherwise refuse the table.
    const QStringList args{QStringLiteral("-Fc"),
                           QStringLiteral("-f"),
                           part,
                           QStringLiteral("-w"),
                           QStringLiteral("-d"),
                           conninfo,
                           QStringLiteral("--enable-row-security")};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    endWithProgram(p);
    p.start(QStringLiteral("pg_dump"), args);
    if (!p.waitForFinished(30 * 60 * 1000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        endHelper(p);
        const QString said = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        // pg_dump names the system's error of a write cut short (it speaks the C messages' language here).
        for (const char *cutShort : {"No space left on device", "Disk quota exceeded", "File too large"})
            if (said.contains(QLatin1String(cutShort))) throw AppError(ErrGeneral, fileDiskFullText(target));
        throw AppError(ErrGeneral, QStringLiteral("The backup failed: ") + said + p.errorString());
    }
    // pg_dump can end well on a file the disk cut inside its last pieces: the dump is kept only when
    // pg_restore reads the whole archive back (into nothing).
    QProcess check;
    check.setProcessEnvironment(env);
    endWithProgram(check);
    check.start(QStringLiteral("pg_restore"), {QStringLiteral("-f"), QStringLiteral("/dev/null"), part});
    if (!check.waitForStarted())
        throw AppError(ErrGeneral,
                       QStringLiteral("The backup could not be read back to check it (pg_restore: "
                                      "%1), so it was not kept.")
                           .arg(check.errorString()));
    if (!check.waitForFinished(30 * 60 * 1000) || check.exitStatus() != QProcess::NormalExit ||
        check.exitCode() != 0) {
        endHelper(check);
        throw AppError(ErrGeneral, fileDiskFullText(target));
    }
}

// The database's name for the file: a connection through a service names none itself.
QString nameForFile(Connection &conn)
{
    const QString name = conn.databaseName();
    if (!name.isEmpty() || conn.isSqliteDb()) return name;
    SqlResult q = conn.run(QStringLiteral("SELECT current_database()"));
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

QString backupFileName(Connection &conn, const QString &folder, const QDateTime &when)
{
    const QString dir = folder.trimmed().isEmpty() ? appFolder() : folder.trimmed();
    const QString stem = nameForFile(conn) + QLocale::c().toString(when, QStringLiteral("_dd-MMM(HH_mm_ss)"));
    const QString ext = conn.isSqliteDb() ? QStringLiteral(".db") : QStringLiteral(".dump");
    QString target = QDir(dir).filePath(stem + ext);
    // A backup of the name still being written holds its part file: the name is taken too.
    for (int n = 2; QFileInfo::exists(target) || QFileInfo::exists(partFilePath(target)); ++n)
        target = QDir(dir).filePath(stem + QLatin1Char('_') + QString::number(n) + ext);
    return target;
}

QString backupDatabase(Connection &conn, const QString &folder, const QDateTime &when)
{
    const QString dir = folder.trimmed().isEmpty() ? appFolder() : folder.trimmed();
    if (!QFileInfo(dir).isDir())
        throw AppError(ErrGeneral, QStringLiteral("The folder ") + dir + QStringLiteral(" does not exist."));
    removeUnfinishedBackups(dir);
    const QDateTime at = when.isValid() ? when : QDateTime::currentDateTime();
    // Another backup of the same second may make the part of the name first: the next name is taken.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString target = backupFileName(conn, dir, at);
        std::optional<BackupPart> part;
        try {
            part.emplace(target);
        } catch (const BackupPart::TakenPart &) {
            continue;
        }
        if (conn.isSqliteDb())
            sqliteBackup(conn, part->path(), target);
        else
            postgresBackup(conn, part->path(), target);
        // Only a whole, checked backup takes a backup's name, never one that a file has taken meanwhile.
        QString named = target;
        for (int n = 0; !part->takeName(named); ++n) {
            if (n == 100) break;
            named = backupFileName(conn, dir, at);
        }
        if (!part->named()) break;
        addBackupInfo(conn, named);
        return named;
    }
    throw AppError(ErrGeneral, QStringLiteral("Cannot create the backup file: every backup name of the "
                                              "second is taken in ") +
                                   QDir::toNativeSeparators(dir));
}

Outcome backupDatabaseAsked(Connection &conn, const QDateTime &when)
{
    Outcome o;
    try {
        const QString folder = settingText(QStringLiteral("sybakdir")).trimmed();
        const QDateTime at = when.isValid() ? when : getServerDate(&conn);
        o.tell(
            QStringLiteral("Backup File name is ") + backupFileName(conn, folder, at) +
                QStringLiteral(" If you want to change the directory goto system tunning and set the backup "
                               "directory, Please note the backup is written to a folder of this machine, "
                               "It is highly recommendable to take the backup in some other locations. "),
            MsgIcon::Critical);
        backupDatabase(conn, folder, at);
        o.done = true;
    } catch (const AppError &e) {
        o.tell(QStringLiteral("CAN'T TAKE BACK UP THERE IS AN ERROR, ") + e.message(), MsgIcon::Critical);
    } catch (const std::exception &e) {
        o.tell(QStringLiteral("CAN'T TAKE BACK UP THERE IS AN ERROR, ") + QString::fromLocal8Bit(e.what()),
               MsgIcon::Critical);
    }
    return o;
}

} // namespace drav
