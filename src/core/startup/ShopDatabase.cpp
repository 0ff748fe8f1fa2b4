#include "core/startup/ShopDatabase.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/SqliteFailure.h"
#include "core/schema/SchemaMark.h"
#include "core/startup/PrivateFiles.h"
#include "core/startup/ShopFileCheck.h"
#include "core/startup/SqliteFileHandle.h"
#include "core/startup/WriteAheadLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <sqlite3.h>
#include <unistd.h>

namespace drav {

namespace {

// How many backups are checked before the message gives up naming one: each check reads its whole file.
constexpr int kBackupsChecked = 5;

// How many copies of a file with a damaged log are kept together with it: each holds the whole file.
constexpr int kFileCopiesKept = 2;

using Access = SqliteFileHandle::Access;

QString logOf(const QString &path)
{
    return path + QStringLiteral("-wal");
}

QString indexOf(const QString &path)
{
    return path + QStringLiteral("-shm");
}

bool logHeld(const QString &path)
{
    return QFileInfo(logOf(path)).size() > 0;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The catalogue of the file's own bytes, read through a handle that makes no file beside it, and how the
// read ended (SQLite's result code).
SqliteFileHandle::Table fileCatalogueRows(const QString &path)
{
    SqliteFileHandle h(path, Access::FileAlone);
    if (h.openResult() != SQLITE_OK) return {{}, h.openResult()};
    return h.table(SchemaCatalogue::sqliteQuery());
}

QString canonical(const QString &path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

// The backups recorded in the database file, newest first.
QStringList recordedBackups(const QString &path)
{
    // A damaged file may not give them (or only some): whatever it gives is checked before it is named.
    SqliteFileHandle h(path, Access::FileAlone);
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
        // Checked before it is measured: a backup an older release left cut short, its journal beside it,
        // is rolled back by the check to nothing, and nothing is no backup.
        return sqliteFileFault(path).isEmpty() && QFileInfo(path).size() > 0;
    } catch (const AppError &) {
        return false;
    }
}

// The write-ahead log with pages in it lying beside the file, and its index, by their paths as shown,
// joined in words. An empty log (the one the check's own opening makes) is nothing to play.
QString besideFiles(const QString &path)
{
    if (!logHeld(path)) return {};
    QStringList beside{shown(logOf(path))};
    if (QFileInfo::exists(indexOf(path))) beside << shown(indexOf(path));
    return beside.join(QStringLiteral(" and "));
}

// What to do with a damaged file: the last sound backup in its place. SQLite would play a log left beside
// the file onto the restored backup, so the log and its index go aside with the damaged file.
QString restoreAdvice(const QString &path)
{
    const QString backup = lastSoundBackup(path);
    const QString beside = besideFiles(path);
    if (backup.isEmpty()) {
        const QString none =
            QStringLiteral("Restore the last backup of it in its place: no sound backup of it was found "
                           "beside it or in the program's folder, so take the one kept elsewhere.");
        if (beside.isEmpty()) return none;
        return none + QStringLiteral(" Move the damaged file together with %1 beside it into a folder of "
                                     "their own first (keep them): the program would read them with the "
                                     "restored file.")
                          .arg(beside);
    }
    if (beside.isEmpty())
        return QStringLiteral("Restore the last backup, %1, in its place: copy it over the damaged file "
                              "(keep the damaged one aside), then start the program again.")
            .arg(shown(backup));
    return QStringLiteral("Restore the last backup, %1, in its place: move the damaged file together with %2 "
                          "beside it into a folder of their own (keep them: the program would read them with "
                          "the restored file), copy the backup to %3, then start the program again.")
        .arg(shown(backup), beside, shown(path));
}

// `kept`: the folder that holds a copy of the file, its log and its index together, when one was kept.
QString damagedLogMessage(const QString &path, const QString &copy, const QString &kept)
{
    const QString together =
        kept.isEmpty()
            ? QString()
            : QStringLiteral(" (and of the file, its log and its index together in %1)").arg(shown(kept));
    return QStringLiteral(
               "The write-ahead log %1 beside the database file %2 is damaged: it holds saves that "
               "would be lost without a word if the file were opened. The program does not open "
               "it. Nothing has been changed in the file or in its log, and a copy of the log is "
               "kept at %3%5.\n\n%4 Keep the copy of the log: the saves in it may still be "
               "recovered from it.")
        .arg(shown(logOf(path)), shown(path), shown(copy), restoreAdvice(path), together);
}

// What a database file holds of the shop's bills: how many, and the last one saved.
QString billsHeld(SqliteFileHandle &h)
{
    if (h.openResult() != SQLITE_OK) return QStringLiteral("its bills cannot be read");
    const SqliteFileHandle::Table t =
        h.table(QStringLiteral("SELECT count(*), (SELECT billno FROM bill ORDER BY rowid DESC LIMIT 1), "
                               "(SELECT [date] FROM bill ORDER BY rowid DESC LIMIT 1) FROM bill"));
    if (!t.ranWhole() || t.rows.isEmpty() || t.rows.first().size() < 3)
        return QStringLiteral("its bills cannot be read");
    const QStringList &row = t.rows.first();
    const int count = row.at(0).toInt();
    if (count == 0) return QStringLiteral("no bill");
    const QDateTime when = QDateTime::fromString(row.at(2).left(19), Qt::ISODate);
    return QStringLiteral("%1 bill%2, up to bill %3 of %4")
        .arg(QString::number(count), count == 1 ? QString() : QStringLiteral("s"), row.at(1).trimmed(),
             when.isValid() ? QLocale::c().toString(when, QStringLiteral("dd/MM/yyyy hh:mm:ss")) : row.at(2));
}

// Beside the three files of a copy kept together: what SQLite read of them when the copy was made; for a log
// that is not the file's, that the file alone is what was read; and, once the clerk opened the file without
// the saves the copy holds, the note that they are only there.
const QString kAsReadNote = QStringLiteral("what-sqlite-reads.txt");
const QString kNotItsLogNote = QStringLiteral("log-not-of-this-file.txt");
const QString kOnlyCopyNote = QStringLiteral("saves-only-here.txt");

bool holdsNote(const QString &folder, const QString &note)
{
    return QFileInfo::exists(folder + QLatin1Char('/') + note);
}

// What the file alone holds of the bills when it is sound, read without its log (nothing is made beside it).
std::optional<QString> soundAlone(const QString &path)
{
    try {
        SqliteFileHandle h(path, Access::FileAlone);
        if (!h.quickCheckFinding().isEmpty()) return std::nullopt;
        return billsHeld(h);
    } catch (const AppError &) {
        return std::nullopt;
    }
}

// Whether the copy kept in `folder` holds the file, its log and (`withIndex`) its index as they are now, and
// what SQLite read of it.
std::optional<QString> sameCopy(const QString &folder, const QString &path, bool withIndex)
{
    const QString copy = folder + QLatin1Char('/') + QFileInfo(path).fileName();
    // The small ones first: the file is compared only when they agree.
    QStringList suffixes{QStringLiteral("-wal")};
    if (withIndex) suffixes << QStringLiteral("-shm");
    suffixes << QString();
    for (const QString &suffix : suffixes) {
        const bool there = QFileInfo::exists(path + suffix);
        if (there != QFileInfo::exists(copy + suffix) ||
            (there && !sameFileBytes(path + suffix, copy + suffix)))
            return std::nullopt;
    }
    QFile note(folder + QLatin1Char('/') + kAsReadNote);
    if (!note.open(QIODevice::ReadOnly)) return std::nullopt;
    return QString::fromUtf8(note.readAll());
}

void writeNote(const QString &folder, const QString &name, const QString &text)
{
    const QString note = folder + QLatin1Char('/') + name;
    const FileMade noted = writePrivateFile(note, text.toUtf8());
    if (!noted)
        throw AppError(ErrGeneral,
                       QStringLiteral("The note %1 could not be written (%2), so the program does not "
                                      "open the database. Free the folder for writing, then start again.")
                           .arg(shown(note), noted.why));
}

// A copy of the file, its log and its index together, each byte for byte, in a folder of their own beside
// the file ("shop.db-damaged-log.2026-12-20_18-30-05"); the folder's path, and what SQLite reads of the file
// with its log (read on the copy, so the file and its index stay as they were), or, for a log that is not
// the file's, what the file alone holds (`alone`). The same three met again (a start after a refusal, the
// connection form's second try) are kept once: the newest copy is used when it holds the same bytes (the
// index aside for a log that is not the file's: the connection that found it out rebuilt it). Throws as
// keepLogCopy.
struct KeptTogether {
    QString folder;
    QString asRead;
};
KeptTogether keepFileWithLog(const QString &path, const std::optional<QString> &alone = {})
{
    const bool notItsLog = alone.has_value();
    const QStringList earlier = datedNewestFirst(path + QStringLiteral("-damaged-log."));
    if (!earlier.isEmpty() && holdsNote(earlier.first(), kNotItsLogNote) == notItsLog)
        if (const std::optional<QString> asRead = sameCopy(earlier.first(), path, !notItsLog))
            return {earlier.first(), *asRead};
    const QFileInfo file(path);
    const QString folder =
        nextDatedName(path + QLocale::c().toString(QDateTime::currentDateTime(),
                                                   QStringLiteral("'-damaged-log.'yyyy-MM-dd_HH-mm-ss")));
    if (!QDir().mkdir(folder))
        throw AppError(ErrGeneral,
                       QStringLiteral("The folder %1 could not be made, so the program does not open "
                                      "the database. Free the folder for writing, then start again.")
                           .arg(shown(folder)));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString copy = folder + QLatin1Char('/') + file.fileName();
    const QString what =
        notItsLog ? QStringLiteral("the copy keeps the log's saves while the file is opened alone")
                  : QStringLiteral("the copy keeps every save while the file is opened as SQLite reads it");
    KeptTogether kept{folder, alone.value_or(QString())};
    try {
        copyFileWhole(path, copy, what);
        copyFileWhole(logOf(path), logOf(copy), what);
        if (!notItsLog) {
            // SQLite makes its own index of the copied log as it reads it; the file's own index then takes
            // its place.
            SqliteFileHandle h(copy, Access::ReadThroughLog);
            kept.asRead = billsHeld(h);
        }
        QFile::remove(indexOf(copy));
        if (QFileInfo::exists(indexOf(path))) copyFileWhole(indexOf(path), indexOf(copy), what);
        writeNote(folder, kAsReadNote, kept.asRead);
        if (notItsLog)
            writeNote(
                folder, kNotItsLogNote,
                QStringLiteral("Read through the write-ahead log beside it the database file %1 was "
                               "damaged, while the file alone was sound: the log is not this file's "
                               "(another copy's, or one left beside a file restored or copied over it), "
                               "or it is damaged.\n")
                    .arg(shown(path)));
    } catch (...) {
        QDir(folder).removeRecursively();
        throw;
    }
    // The oldest copies go once this one is whole: each holds the whole file. One whose saves the clerk was
    // told it alone holds stays.
    int unmarked = 0;
    for (const QString &older : datedNewestFirst(path + QStringLiteral("-damaged-log."))) {
        // A link of such a name is none of the program's copies: what it points to is never removed.
        if (holdsNote(older, kOnlyCopyNote) || QFileInfo(older).isSymLink()) continue;
        if (++unmarked > kFileCopiesKept) QDir(older).removeRecursively();
    }
    return kept;
}

// The way of the last sound backup, with what it holds, for a question of what each way keeps.
QString backupWay(const QString &path)
{
    const QString backup = lastSoundBackup(path);
    if (backup.isEmpty())
        return QStringLiteral("Restore the last backup of it: no sound backup of it was found beside it or "
                              "in the program's folder.");
    SqliteFileHandle h(backup, Access::FileAlone);
    return QStringLiteral("Restore the last backup, %1 of %2: %3.")
        .arg(shown(backup),
             QLocale::c().toString(QFileInfo(backup).lastModified(), QStringLiteral("dd/MM/yyyy hh:mm")),
             billsHeld(h));
}

// Said in the folder itself, and kept from the pruning of older copies: what became of the file (`what`, a
// sentence of the file `path`), so that the saves the copy holds are only there.
void markOnlyCopy(const QString &folder, const QString &path, const QString &what)
{
    writeNote(
        folder, kOnlyCopyNote,
        QStringLiteral("On %1 %2 Those saves are only in this folder's copy of the file, its log and "
                       "its index. The program does not remove it.\n")
            .arg(QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                 what.arg(shown(path))));
}

// The damaged log refused; or, once a copy of the file, its log and its index is kept, the clerk may open
// the file with its log as far as SQLite reads it (the saves past the damage are then only in the copy).
// Returns when the clerk takes that way.
void refuseDamagedLog(const QString &path, const QString &logCopy, const DamagedLogQuestion &ask)
{
    KeptTogether kept;
    try {
        kept = keepFileWithLog(path);
    } catch (const AppError &e) {
        // Without the copy only the backup is offered.
        throw AppError(
            ErrGeneral,
            damagedLogMessage(path, logCopy, {}) +
                QStringLiteral("\n\nThe file with its log as far as SQLite reads it is offered once a "
                               "copy of the file, its log and its index is kept together, which "
                               "could not be made: %1")
                    .arg(e.message()));
    }
    const QString question =
        QStringLiteral(
            "The write-ahead log %1 beside the database file %2 is damaged: SQLite reads it only up to the "
            "damage, and the saves past it would be lost without a word if the file were opened as it is. "
            "Nothing has been changed in the file, its log or its index, and a copy of the three is kept in "
            "%3.\n\nEach way keeps:\n- Open the file with its log as far as SQLite reads it: %4. The saves "
            "past the damage are then only in the copy kept in %3, which the program then never removes.\n- "
            "%5\n\nOpen the file with its log as "
            "far as SQLite reads it? (No: the program does not open it, and says how to restore the backup.)")
            .arg(shown(logOf(path)), shown(path), shown(kept.folder), kept.asRead, backupWay(path));
    if (ask && ask(question)) {
        try {
            markOnlyCopy(
                kept.folder, path,
                QStringLiteral("the database file %1 was opened with its write-ahead log as far as SQLite "
                               "read it, without the saves past the damage."));
        } catch (const AppError &e) {
            throw AppError(ErrGeneral, damagedLogMessage(path, logCopy, kept.folder) +
                                           QStringLiteral("\n\nThe file was not opened: ") + e.message());
        }
        return;
    }
    throw AppError(ErrGeneral, damagedLogMessage(path, logCopy, kept.folder));
}

// What is said of a log that is not the file's, with the copy of the three kept in `folder`.
QString notItsLogMessage(const QString &path, const QString &folder)
{
    return QStringLiteral(
               "The write-ahead log %1 beside the database file %2 is not this file's: read through "
               "it the file is damaged, while the file alone is sound (the log of another copy of "
               "the file, or one left beside a file restored or copied over it). The program does "
               "not open it. Nothing has been changed in the file or in its log, and a copy of the "
               "file, its log and its index is kept together in %3.\n\n%4")
        .arg(shown(logOf(path)), shown(path), shown(folder), restoreAdvice(path));
}

// A log the whole-file check found not to be the file's (the newest copy of the three says so and holds
// them as they are): the clerk may open the file alone, its log and index moved aside (they are in the
// copy); else it is refused. Returns when the clerk takes that way, or when no such copy is there.
void offerFileAlone(const QString &path, const DamagedLogQuestion &ask)
{
    const QStringList earlier = datedNewestFirst(path + QStringLiteral("-damaged-log."));
    if (earlier.isEmpty() || !holdsNote(earlier.first(), kNotItsLogNote)) return;
    const QString folder = earlier.first();
    const std::optional<QString> alone = sameCopy(folder, path, false);
    if (!alone) return;
    const QString question =
        QStringLiteral(
            "The write-ahead log %1 beside the database file %2 is not this file's: read through it the file "
            "is damaged, while the file alone is sound (the log of another copy of the file, or one left "
            "beside a file restored or copied over it). Nothing has been changed in the file or in its log, "
            "and a copy of the file, its log and its index is kept in %3.\n\nEach way keeps:\n- Open the "
            "file "
            "alone: %4. Its log and its index are taken away from beside it; the saves in the log are then "
            "only in the copy kept in %3, which the program then never removes.\n- %5\n\nOpen the file "
            "alone? (No: the program does not open it, and says how to restore the backup.)")
            .arg(shown(logOf(path)), shown(path), shown(folder), *alone, backupWay(path));
    if (!ask || !ask(question)) throw AppError(ErrGeneral, notItsLogMessage(path, folder));
    try {
        markOnlyCopy(folder, path,
                     QStringLiteral("the database file %1 was opened alone, without the saves of the "
                                    "write-ahead log beside it."));
    } catch (const AppError &e) {
        throw AppError(ErrGeneral, notItsLogMessage(path, folder) +
                                       QStringLiteral("\n\nThe file was not opened: ") + e.message());
    }
    for (const QString &beside : {logOf(path), indexOf(path)}) {
        if (QFileInfo::exists(beside) && !QFile::remove(beside))
            throw AppError(ErrGeneral,
                           notItsLogMessage(path, folder) +
                               QStringLiteral("\n\nThe file was not opened: %1 could not be taken away from "
                                              "beside it.")
                                   .arg(shown(beside)));
    }
}

// What the file's first bytes say: an SQLite file, its page size, and whether it is in the write-ahead log
// mode (else the older rollback-journal mode).
struct FileHeader {
    bool sqlite = false;
    int pageSize = 0;
    bool logMode = false;
};

FileHeader readFileHeader(const QString &path)
{
    QFile f(path);
    FileHeader h;
    if (!f.open(QIODevice::ReadOnly)) return h;
    const QByteArray b = f.read(100);
    if (b.size() < 100 || !b.startsWith(QByteArray("SQLite format 3\0", 16))) return h;
    const int size = qFromBigEndian<quint16>(b.constData() + 16);
    h.pageSize = size == 1 ? 65536 : size;
    h.sqlite = h.pageSize >= 512 && (h.pageSize & (h.pageSize - 1)) == 0;
    h.logMode = b.at(18) == 2 && b.at(19) == 2;
    return h;
}

bool isDamagedFileError(const DbError &e)
{
    // A plain error while the opening reads the schema is one SQLite cannot use (a format number it does
    // not know): damage too.
    const int rc = e.nativeCode().toInt();
    return sqliteTrouble(rc, 0) == SqliteTrouble::Damaged || (rc & 0xff) == SQLITE_ERROR;
}

// A file the opening could not open because the program may not write it, or beside it (SQLite makes its
// write-ahead log and the log's index in the file's folder): said with the path and what to do.
void refuseUnwritable(const QString &path)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    // Only a place that is there and refuses writing: a missing one is told as such elsewhere.
    const auto writable = [](const QString &place) {
        return ::access(QFile::encodeName(place).constData(), W_OK) == 0 ||
               (errno != EACCES && errno != EROFS && errno != EPERM);
    };
    const bool folderWritable = writable(folder);
    const bool fileWritable = writable(path);
    if (folderWritable && fileWritable) return;
    const QString place =
        !folderWritable ? QStringLiteral("its folder %1").arg(shown(folder)) : QStringLiteral("the file");
    throw AppError(
        ErrGeneral,
        QStringLiteral("The database file %1 cannot be opened: the program writes its saves into "
                       "it and keeps its write-ahead log and that log's index beside it, but %2 may "
                       "not be written to (read-only, or not this user's). Nothing has been changed "
                       "in it.\n\nLet this user write to %2 (or copy the file to a folder that is "
                       "writable and choose it in the connection settings), then start the program "
                       "again.")
            .arg(shown(path), place));
}

// What was learnt of an SQLite file before anything opened it.
struct JudgedFile {
    bool isNew = false;     // not there, or empty with nothing beside it: a new database is made
    bool checkLater = true; // its whole-file check may run while the log-on waits
    std::optional<SchemaCatalogue> catalogue; // the file's own catalogue, when no log adds to it
};

void refuseMissingOrEmpty(const QString &path, NewDatabase newDatabase)
{
    if (QFileInfo::exists(path) && logHeld(path))
        throw AppError(
            ErrGeneral,
            QStringLiteral("The database file %1 is empty: it holds none of the shop's books, but a "
                           "write-ahead log, %2, lies beside it, which may hold saves. Nothing has "
                           "been written to the file or to its log.\n\nRestore the shop's last "
                           "backup there (move the empty file and its log aside first, and keep "
                           "them), or choose the shop's database in the connection settings.")
                .arg(shown(path), shown(logOf(path))));
    if (newDatabase == NewDatabase::Made) return;
    if (!QFileInfo::exists(path))
        throw AppError(
            ErrGeneral,
            QStringLiteral("The database file %1 is not there (a moved folder, or a drive that is not "
                           "connected?). The program makes no new database in its place.\n\nPut the "
                           "shop's database back there, or choose it in the connection settings.")
                .arg(shown(path)));
    throw AppError(
        ErrGeneral,
        QStringLiteral("The database file %1 is empty: it holds none of the shop's books. Nothing "
                       "has been written to it.\n\nRestore the shop's last backup there, or choose "
                       "the shop's database in the connection settings.")
            .arg(shown(path)));
}

// Whether SQLite reads the file's catalogue through the log copied at `logCopy`, on a view of the two in a
// folder of their own beside the file (a second name of the file itself, not a copy), so that the index
// SQLite makes as it reads the log is made there: nothing beside the file is made or changed. False only for
// a catalogue that reads as damage; true as well where the view cannot be made (a file system without such
// names).
bool catalogueReadsThroughLog(const QString &path, const QString &logCopy)
{
    const QString folder = path + QStringLiteral("-log-check");
    // One left by a start that was killed on the way holds only second names; a link of that name is
    // removed, never what it points to.
    const auto clear = [&folder] {
        if (QFileInfo(folder).isSymLink())
            QFile::remove(folder);
        else
            QDir(folder).removeRecursively();
    };
    clear();
    if (!QDir().mkdir(folder)) return true;
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString view = folder + QLatin1Char('/') + QFileInfo(path).fileName();
    bool reads = true;
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(view).constData()) == 0 &&
        ::link(QFile::encodeName(logCopy).constData(), QFile::encodeName(logOf(view)).constData()) == 0) {
        SqliteFileHandle h(view, Access::ReadThroughLog);
        const int rc =
            h.openResult() != SQLITE_OK ? h.openResult() : h.table(SchemaCatalogue::sqliteQuery()).rc;
        reads = !(sqliteTrouble(rc, 0) == SqliteTrouble::Damaged || (rc & 0xff) == SQLITE_ERROR);
    }
    clear();
    return reads;
}

// Judges the killed program's log beside the file on a copy of it, read against its index as it stood
// before the copy (a commit in between only adds frames past the index's count); the copy is kept only when
// the log is damaged. Refuses a damaged log.
void judgeLog(const QString &path, int filePageSize, const DamagedLogQuestion &ask)
{
    for (int attempt = 1;; ++attempt) {
        const QByteArray index = readLogIndex(indexOf(path));
        // Copied before it is read: a connection that opened the log meanwhile could drop what it holds.
        const QString copy = keepLogCopy(logOf(path), QDateTime::currentDateTime());
        QFile log(logOf(path));
        QFile copied(copy);
        const bool startedOver = log.open(QIODevice::ReadOnly) && copied.open(QIODevice::ReadOnly) &&
                                 log.read(32) != copied.read(32);
        copied.close();
        // A log that started over while it was copied is copied again.
        if (startedOver && attempt < 3) {
            QFile::remove(copy);
            continue;
        }
        if (readWriteAheadLog(copy, index, filePageSize, path).verdict != LogReading::Verdict::Damaged) {
            // A whole log whose pages do not fit the file (another copy's): the file alone is offered once
            // the three are copied together, before anything opens the file.
            if (!catalogueReadsThroughLog(path, copy))
                if (const std::optional<QString> alone = soundAlone(path)) keepFileWithLog(path, alone);
            QFile::remove(copy);
            offerFileAlone(path, ask);
            return;
        }
        refuseDamagedLog(path, keepOneLogCopy(copy, logOf(path)), ask);
        return;
    }
}

// Judges the file by its own bytes, its log's and its catalogue's, before any connection opens it, so a
// file refused is left byte for byte as it was, with nothing made beside it.
JudgedFile judgeSqliteFile(const QString &path, NewDatabase newDatabase, const DamagedLogQuestion &ask)
{
    JudgedFile judged;
    if (!QFileInfo::exists(path) || QFileInfo(path).size() == 0) {
        // An empty file is empty whatever lies beside it: SQLite would delete the log of a file of no pages.
        refuseMissingOrEmpty(path, newDatabase);
        judged.isNew = true;
        judged.checkLater = false;
        return judged;
    }
    const FileHeader header = readFileHeader(path);
    if (!header.sqlite) throw AppError(ErrGeneral, damagedDatabaseMessage(path));
    refuseUnwritable(path);
    pruneLogCopies(logOf(path));
    // A log another connection has open (a second copy of the program that saves) is that connection's, in
    // use: it is read through its index as SQLite reads it, and the file's own pages change under its
    // checkpoints, so neither is judged by its bytes here.
    if (header.logMode && logOpenElsewhere(path)) return judged;
    const bool withLog = logHeld(path);
    if (withLog) judgeLog(path, header.pageSize, ask);
    const SqliteFileHandle::Table rows = fileCatalogueRows(path);
    if (rows.ranWhole()) {
        const SchemaCatalogue cat = SchemaCatalogue::fromRows(rows.rows);
        const DatabaseOwner owner = databaseOwner(cat);
        if (owner.kind == DatabaseOwner::Kind::Foreign)
            throw AppError(ErrGeneral, foreignDatabaseMessage(owner.table));
        if (!withLog) judged.catalogue = cat;
    } else if (!withLog &&
               (sqliteTrouble(rows.rc, 0) == SqliteTrouble::Damaged || (rows.rc & 0xff) == SQLITE_ERROR)) {
        // With a log the file's own pages may wait for the log's; without one they are the database. A
        // catalogue SQLite cannot read as a plain error (a schema format number it does not know) is damage
        // too.
        throw AppError(ErrGeneral, damagedDatabaseMessage(path));
    }
    // The opening of a file in the older journal mode turns it to the write-ahead log, which writes into it:
    // such a file is checked first.
    if (!header.logMode) {
        if (!sqliteFileFault(path).isEmpty()) throw AppError(ErrGeneral, damagedDatabaseMessage(path));
        judged.checkLater = false;
    }
    return judged;
}

// The whole-file check of a file whose index the opening made (none lay beside it): once the check has
// refused the file, that index goes when the last connection lets the log go (each holds the check until
// it closes), so that the refused file is left with only what lay beside it.
std::shared_ptr<ShopFileCheck> checkRemovingIndexMade(const QString &path, LogIndexFile made)
{
    return std::shared_ptr<ShopFileCheck>(new ShopFileCheck(path), [path, made](ShopFileCheck *check) {
        const bool refused = check->verdict() == ShopFileCheck::Verdict::Refused;
        delete check;
        if (refused) removeLogIndexOnceFree(path, made);
    });
}

void refuseForeign(const SchemaCatalogue &cat)
{
    const DatabaseOwner owner = databaseOwner(cat);
    if (owner.kind == DatabaseOwner::Kind::Foreign)
        throw AppError(ErrGeneral, foreignDatabaseMessage(owner.table));
}

} // namespace

QString sqliteFileFault(const QString &path)
{
    // A save cut short (a journal beside the file) or a log with pages is read as any opening reads it; a
    // file alone is read without making anything beside it.
    const bool readAsOpened = logHeld(path) || QFileInfo::exists(path + QStringLiteral("-journal"));
    SqliteFileHandle h(path, readAsOpened ? Access::RollBackCutSave : Access::FileAlone);
    return h.quickCheckFinding();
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
    // Read through a log beside it the file is damaged, alone it is sound: the log is not the file's. Its own
    // bills are kept by opening it alone, offered at the next opening once the three are copied together.
    if (logHeld(path))
        if (const std::optional<QString> alone = soundAlone(path)) {
            const QString found =
                QStringLiteral(
                    "The database file %1, read through the write-ahead log %2 beside it, is "
                    "damaged, so the program does not open it; the file alone is sound: %3. The log "
                    "is not this file's (the log of another copy of the file, or one left beside a "
                    "file restored or copied over it), or it is damaged. Nothing has been changed "
                    "in the file or in its log.")
                    .arg(shown(path), shown(logOf(path)), *alone);
            try {
                const KeptTogether kept = keepFileWithLog(path, alone);
                return found +
                       QStringLiteral(" A copy of the file, its log and its index is kept together in "
                                      "%1.\n\nOpen the file again (Save in the connection settings, "
                                      "or the next start) to be offered the file alone; or: %2")
                           .arg(shown(kept.folder), restoreAdvice(path));
            } catch (const AppError &e) {
                return found +
                       QStringLiteral("\n\nThe file alone is offered once a copy of the file, its log "
                                      "and its index is kept together, which could not be made: "
                                      "%1\n\n%2")
                           .arg(e.message(), restoreAdvice(path));
            }
        }
    return QStringLiteral("The database file %1 is damaged, so the program does not open it (what is saved "
                          "into a damaged file can be lost). Nothing has been changed in it.\n\n%2")
        .arg(shown(path), restoreAdvice(path));
}

namespace {
KeptTogether keepRefusedFileTogether(const QString &path)
{
    const KeptTogether kept = keepFileWithLog(path);
    markOnlyCopy(kept.folder, path,
                 QStringLiteral("the check of the database file %1 refused it after saves had gone into its "
                                "write-ahead log."));
    return kept;
}
} // namespace

QString keepRefusedFileFolder(const QString &path)
{
    return keepRefusedFileTogether(path).folder;
}

QString keepRefusedFileWithItsSaves(const QString &path)
{
    const KeptTogether kept = keepRefusedFileTogether(path);
    return QStringLiteral("A copy of the file, its write-ahead log and its index is kept together in %1, and "
                          "the program never removes it: read through its log it holds %2.")
        .arg(shown(kept.folder), kept.asRead);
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
    const QString path = connSpec.text.trimmed();
    return !QFileInfo::exists(path) || (QFileInfo(path).size() == 0 && !logHeld(path));
}

OpenedShop openShopDatabase(const ConnectionSpec &connSpec, const QString &password, NewDatabase newDatabase,
                            const DamagedLogQuestion &ask)
{
    const bool sqlite = connSpec.kind == DbKind::Sqlite;
    const QString path = connSpec.text.trimmed();
    JudgedFile judged;
    if (sqlite) judged = judgeSqliteFile(path, newDatabase, ask);
    const bool indexBeside = sqlite && logIndexFile(path).has_value();
    OpenedShop shop;
    try {
        shop.conn = Connection::open(connSpec, password);
    } catch (const AppError &e) {
        if (!sqlite) throw;
        const auto *db = dynamic_cast<const DbError *>(&e);
        if (db && isDamagedFileError(*db)) throw AppError(ErrGeneral, damagedDatabaseMessage(path));
        refuseUnwritable(path);
        throw;
    }
    if (sqlite && judged.checkLater) {
        // Started once the connection has the file open: its read-only handle then finds the log's index.
        const std::optional<LogIndexFile> made = indexBeside ? std::nullopt : logIndexFile(path);
        shop.check = made ? checkRemovingIndexMade(path, *made) : std::make_shared<ShopFileCheck>(path);
        holdWritesUntilChecked(*shop.conn, shop.check);
    }
    // What the file's own reader could not read (a log held beside it), and a server's, is asked here.
    shop.catalogue = judged.catalogue ? *judged.catalogue : SchemaCatalogue::read(*shop.conn);
    refuseForeign(*shop.catalogue);
    return shop;
}

std::unique_ptr<Connection> openCheckedShopDatabase(const ConnectionSpec &connSpec, const QString &password,
                                                    NewDatabase newDatabase, const DamagedLogQuestion &ask)
{
    OpenedShop shop = openShopDatabase(connSpec, password, newDatabase, ask);
    if (shop.check) {
        shop.check->wait();
        shop.check->throwIfRefused();
    }
    return std::move(shop.conn);
}

} // namespace drav
