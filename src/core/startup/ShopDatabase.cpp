#include "core/startup/ShopDatabase.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/SqliteFailure.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/schema/SchemaMark.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <sqlite3.h>

namespace drav {

namespace {

// How many backups are checked before the message gives up naming one: each check reads its whole file.
constexpr int kBackupsChecked = 5;

// An SQLite handle on an existing file that reads it and sets nothing: it never makes the file, never
// changes its journal mode, and a write-ahead log with pages in it is left as it is (closing would otherwise
// copy them into a file that may be damaged). It opens the file for writing unless told to only read, so
// that the journal of a save cut short is rolled back as any opening does: a read-only handle refuses such
// a file rather than read it half-saved. Every statement it runs only reads.
class FileHandle {
public:
    enum class Access { RollBackCutSave, ReadOnly };
    explicit FileHandle(const QString &path, Access access = Access::RollBackCutSave)
    {
        const bool logHeld = QFileInfo(path + QStringLiteral("-wal")).size() > 0;
        m_rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                               access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE,
                               nullptr);
        if (m_db) {
            sqlite3_extended_result_codes(m_db, 1);
            sqlite3_busy_timeout(m_db, 30000);
            if (logHeld) sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
    }
    ~FileHandle() { sqlite3_close(m_db); }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    int openResult() const { return m_rc; }
    QString errorText() const { return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString(); }

    // The first column of each row of a statement, and how it ended: SQLITE_OK when it ran whole, else the
    // failing result code with the system's error number behind it.
    struct Rows {
        QStringList values;
        int rc = SQLITE_OK;
        int systemErrno = 0;
    };
    Rows rows(const char *sql)
    {
        Rows out;
        sqlite3_stmt *st = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            out.values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            rc = SQLITE_OK;
        }
        out.rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        if (out.rc != SQLITE_OK) out.systemErrno = sqlite3_system_errno(m_db);
        sqlite3_finalize(st);
        return out;
    }

    // Every column of each row, as texts; nothing when the statement fails.
    std::optional<QList<QStringList>> table(const QString &sql)
    {
        QList<QStringList> out;
        sqlite3_stmt *st = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
            out << row;
            rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return std::nullopt;
        return out;
    }

private:
    sqlite3 *m_db = nullptr;
    int m_rc = SQLITE_OK;
};

// Who made the SQLite file, read through a handle of its own that only reads, so a file of another program
// is refused with every byte as it was (the program's own opening would first set its journal mode); the
// catalogue's rows, or nothing when the file cannot be read so.
std::optional<SchemaCatalogue> fileCatalogue(const QString &path)
{
    FileHandle h(path, FileHandle::Access::ReadOnly);
    if (h.openResult() != SQLITE_OK) return std::nullopt;
    const std::optional<QList<QStringList>> rows = h.table(SchemaCatalogue::sqliteQuery());
    if (!rows) return std::nullopt;
    return SchemaCatalogue::fromRows(*rows);
}

QString canonical(const QString &path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

// The backups recorded in the database file, newest first.
QStringList recordedBackups(const QString &path)
{
    FileHandle h(path);
    // A damaged file may not give them (or only some): whatever it gives is checked before it is named.
    if (h.openResult() != SQLITE_OK) return {};
    return h
        .rows("SELECT BackUp_Path FROM Dravolin_Data_Backup_Info WHERE BackUp_Path IS NOT NULL "
              "ORDER BY backup_date DESC, rowid DESC")
        .values;
}

// The backup files of the database's name (name_dd-MMM(HH_mm_ss).db, "_2" ... for a second one in the
// same second) in the application folder and the database's own folder, newest first.
QStringList backupFilesOf(const QString &path)
{
    const QFileInfo db(path);
    const QRegularExpression named(
        QStringLiteral("^%1_\\d\\d-[A-Za-z]{3}\\(\\d\\d_\\d\\d_\\d\\d\\)(_\\d+)?\\.db$")
            .arg(QRegularExpression::escape(db.completeBaseName())));
    QFileInfoList found;
    QStringList folders{canonical(appFolder()), canonical(db.absolutePath())};
    folders.removeDuplicates();
    for (const QString &folder : folders)
        for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::Files))
            if (named.match(f.fileName()).hasMatch()) found << f;
    std::stable_sort(found.begin(), found.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.lastModified() > b.lastModified();
    });
    QStringList out;
    for (const QFileInfo &f : found)
        out << f.absoluteFilePath();
    return out;
}

bool isSound(const QString &path)
{
    try {
        return QFileInfo(path).size() > 0 && sqliteFileFault(path).isEmpty();
    } catch (const AppError &) {
        return false;
    }
}

} // namespace

QString sqliteFileFault(const QString &path)
{
    FileHandle h(path);
    if (h.openResult() != SQLITE_OK)
        throw AppError(ErrGeneral, QStringLiteral("Could not open the database: ") + h.errorText());
    const FileHandle::Rows check = h.rows("PRAGMA quick_check");
    if (check.rc != SQLITE_OK) {
        const SqliteTrouble trouble = sqliteTrouble(check.rc, check.systemErrno);
        if (trouble == SqliteTrouble::DiskFull)
            throw sqliteError(check.rc, check.systemErrno, h.errorText(),
                              QStringLiteral("PRAGMA quick_check"), 0);
        if (trouble != SqliteTrouble::Damaged)
            throw AppError(ErrGeneral, QStringLiteral("Could not open the database: ") + h.errorText());
        return h.errorText();
    }
    if (check.values.isEmpty()) return QStringLiteral("no answer");
    return check.values.first() == QLatin1String("ok") ? QString() : check.values.first();
}

QString lastSoundBackup(const QString &path)
{
    const QString self = canonical(path);
    int checked = 0;
    for (const QStringList &candidates : {recordedBackups(path), backupFilesOf(path)}) {
        for (const QString &backup : candidates) {
            if (checked >= kBackupsChecked) return {};
            if (!QFileInfo::exists(backup) || canonical(backup) == self) continue;
            ++checked;
            if (isSound(backup)) return QFileInfo(backup).absoluteFilePath();
        }
    }
    return {};
}

QString damagedDatabaseMessage(const QString &path)
{
    const QString backup = lastSoundBackup(path);
    const QString restore =
        backup.isEmpty()
            ? QStringLiteral("Restore the last backup of it in its place: no sound backup of it was found "
                             "beside it or in the program's folder, so take the one kept elsewhere.")
            : QStringLiteral("Restore the last backup, %1, in its place: copy it over the damaged file "
                             "(keep the damaged one aside), then start the program again.")
                  .arg(QDir::toNativeSeparators(backup));
    return QStringLiteral("The database file %1 is damaged, so the program does not open it (what is saved "
                          "into a damaged file can be lost). Nothing has been changed in it.\n\n%2")
        .arg(QDir::toNativeSeparators(path), restore);
}

QString unstartedText(const std::exception &e)
{
    if (dbFailureOf(e) != DbFailure::DiskFull) return {};
    return QStringLiteral("The disk that holds the database is full, so the program cannot start. Free some "
                          "space on it, then start the program again.");
}

bool holdsNoDatabase(const ConnectionSpec &connSpec)
{
    if (connSpec.kind != DbKind::Sqlite) return false;
    const QFileInfo file(connSpec.text.trimmed());
    return !file.exists() ||
           (file.size() == 0 && QFileInfo(file.filePath() + QStringLiteral("-wal")).size() == 0);
}

std::unique_ptr<Connection> openShopDatabase(const ConnectionSpec &connSpec, const QString &password,
                                             NewDatabase newDatabase)
{
    if (connSpec.kind == DbKind::Sqlite) {
        const QString path = connSpec.text.trimmed();
        const QString shown = QDir::toNativeSeparators(path);
        if (holdsNoDatabase(connSpec)) {
            if (newDatabase == NewDatabase::Refused && !QFileInfo::exists(path))
                throw AppError(
                    ErrGeneral,
                    QStringLiteral(
                        "The database file %1 is not there (a moved folder, or a drive that is not "
                        "connected?). The program makes no new database in its place.\n\nPut the "
                        "shop's database back there, or choose it in the connection settings.")
                        .arg(shown));
            if (newDatabase == NewDatabase::Refused)
                throw AppError(
                    ErrGeneral,
                    QStringLiteral(
                        "The database file %1 is empty: it holds none of the shop's books. Nothing "
                        "has been written to it.\n\nRestore the shop's last backup there, or choose "
                        "the shop's database in the connection settings.")
                        .arg(shown));
        } else if (!sqliteFileFault(path).isEmpty()) {
            throw AppError(ErrGeneral, damagedDatabaseMessage(path));
        } else if (const std::optional<SchemaCatalogue> cat = fileCatalogue(path)) {
            const DatabaseOwner owner = databaseOwner(*cat);
            if (owner.kind == DatabaseOwner::Kind::Foreign)
                throw AppError(ErrGeneral, foreignDatabaseMessage(owner.table));
        }
    }
    std::unique_ptr<Connection> conn = Connection::open(connSpec, password);
    // What the file's own reader could not read (a log held beside it) is asked here, as on the server.
    const DatabaseOwner owner = databaseOwner(SchemaCatalogue::read(*conn));
    if (owner.kind == DatabaseOwner::Kind::Foreign)
        throw AppError(ErrGeneral, foreignDatabaseMessage(owner.table));
    return conn;
}

} // namespace drav
