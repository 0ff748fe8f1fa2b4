#pragma once

#include <QDateTime>
#include <QString>

namespace drav {

// What the write-ahead log beside an SQLite file holds, read from its bytes as SQLite's recovery reads them
// (the header's magic, page size, salts and checksum; each frame's salts and running checksum, up to the last
// commit frame before the first frame that fails), beside what the log's index (the -shm file a program
// leaves) says was committed. With synchronous=FULL a committed frame is on the disk before its commit
// returns, so one that SQLite would not use is damage, not a write cut short.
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

// Reads the log at `logPath` with the index at `indexPath` (either may be missing); `filePageSize` is the
// database file's page size, used where the log's own header cannot be read. Throws AppError when the log
// cannot be read.
LogReading readWriteAheadLog(const QString &logPath, const QString &indexPath, int filePageSize);

// Keeps a copy of the log beside it, named after it and `when` ("shop.db-wal.2026-12-20_18-30-05", "_2" ...
// for a second one in the same second), its user's alone; returns the copy's path. Throws AppError when it
// cannot be written (a DbError of a full disk when the disk is full), removing what was written.
QString keepLogCopy(const QString &logPath, const QDateTime &when);

} // namespace drav
