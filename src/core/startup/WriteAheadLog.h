#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <sys/types.h>
#include <utility>

namespace drav {

// What the write-ahead log beside an SQLite file holds, read from its bytes as SQLite's recovery reads them
// (the header's magic, page size, salts and checksum; each frame's salts and running checksum, up to the last
// commit frame before the first frame that fails), beside what the log's index (the -shm file a program
// leaves) says was committed, and, where SQLite reads no commit, what the frames themselves show of each
// generation of the log (their own salts, their checksums chained). With synchronous=FULL a committed frame
// is on the disk before its commit returns, so one that SQLite would not use is damage, not a write cut
// short. The index is never synced: one of another generation than a sound header whose frames SQLite
// reads to a commit is stale, and not asked.
struct LogReading {
    enum class Verdict {
        Empty,   // no frame SQLite would use, and none committed that it would drop
        Sound,   // SQLite uses every committed frame
        TornEnd, // the log ends inside its last frame (a write cut short): SQLite uses the frames before it
        Damaged, // committed frames SQLite would drop: past a frame that fails, or cut off
    };
    Verdict verdict = Verdict::Empty;
    int framesUsed = 0;      // up to the last commit frame SQLite uses
    int framesCommitted = 0; // up to the last commit frame the log's frames or its index show
};

// The header of the log's index at `indexPath` as it stands (empty when there is none). Read before the log
// is: a commit in between only adds frames past what the index counts.
QByteArray readLogIndex(const QString &indexPath);

// Reads the log at `logPath` (it may be missing) with the index header `index` read before it;
// `filePageSize` is the database file's page size, used where the log's own header cannot be read. Frames
// that SQLite would not use but whose pages the database file at `filePath` already holds lose nothing.
// Throws AppError when the log cannot be read.
LogReading readWriteAheadLog(const QString &logPath, const QByteArray &index, int filePageSize,
                             const QString &filePath);

// Whether a connection, of this program or another, has the log of the database file at `filePath` open:
// SQLite's own connections
// hold a shared lock on the dead-man-switch byte of the log's index (the -shm file) for as long as they
// have it open, and a killed program's locks go with it. Such a log is the open connection's, saved into
// as the program runs: no killed program's leftover to judge.
bool logOpenElsewhere(const QString &filePath);

// The index beside the database file at `filePath` as the file system names it; none when there is none.
using LogIndexFile = std::pair<dev_t, ino_t>;
std::optional<LogIndexFile> logIndexFile(const QString &filePath);

// Takes the index `made` away from beside the database file at `filePath` once no connection has its log
// open: at once, or when the program next turns to its events (the last connection of this program holds it
// until just before it lets the file go). Never an index made since in its place.
void removeLogIndexOnceFree(const QString &filePath, LogIndexFile made);

// Keeps a copy of the log beside it, named after it and `when` ("shop.db-wal.2026-12-20_18-30-05", "_2" ...
// for a second one in the same second), its user's alone; returns the copy's path. The copy is whole or
// not kept: a write cut short (a full disk) is a DbError of a full disk, another failure an AppError.
QString keepLogCopy(const QString &logPath, const QDateTime &when);

// Copies the file at `from` whole to `to`, its user's alone; throws as keepLogCopy does (naming `what` the
// copy keeps), leaving nothing at `to`.
void copyFileWhole(const QString &from, const QString &to, const QString &what);

// Whether the two files are there and hold the same bytes.
bool sameFileBytes(const QString &a, const QString &b);

// The files and folders named `stem` and a time ("shop.db-wal." "2026-12-20_18-30-05", "_2" ... for a second
// one in the same second), newest first.
QStringList datedNewestFirst(const QString &stem);
// `named` (a stem and a time) as it is free: numbered past every one of the same second, so that the newest
// sorts first whatever older ones were removed.
QString nextDatedName(const QString &named);

// How many dated copies of a log are kept: a new one removes the oldest beyond it.
inline constexpr int kLogCopiesKept = 5;

// Keeps the copy `copy` of the log at `logPath` (made by keepLogCopy) as the damaged log's: the newest copy
// before it instead when that holds the same bytes, and the oldest copies beyond kLogCopiesKept removed.
// Returns the path of the copy kept.
QString keepOneLogCopy(const QString &copy, const QString &logPath);

// Removes the oldest dated copies of the log beyond the newest kLogCopiesKept (never `keep`): an older
// release kept one at every start.
void pruneLogCopies(const QString &logPath, const QString &keep = {});

} // namespace drav
