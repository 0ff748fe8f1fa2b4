#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QSaveFile;
class QTemporaryDir;

namespace drav {

// Every file the program writes is written here, whole or not at all: a write cut short (a full disk, a
// quota, a file size limit) is said in the program's words and the older file of the name stays as it was.
// Two writers stand above this folder, as they need what it may not include, and write through it:
// copyFileWhole (core/startup/WriteAheadLog.h) copies a database file by openPrivateFile and commitWhole, and
// throws the database's own errors; the install's ini file is written by Qt's settings writer into a part
// file of makeEmptyPrivateFile, read back and moved over it by replaceWithPart (core/settings/
// InstallSettings.cpp), since that writer says nothing of a write cut short.

// Whether a file was made, and the reason when it was not.
struct FileMade {
    bool ok = false;
    QString why;
    explicit operator bool() const { return ok; }
};

// What the program says when the file at path could not be written whole.
QString fileDiskFullText(const QString &path);
// Whether the system's error number is that of a write cut short: a full disk, a quota, a file size limit.
bool isDiskFullErrno(int systemErrno);

// A file opened for writing that is its user's alone (mode 0600) whatever the umask and whatever mode an
// older file of the name had; it replaces that file only when committed, so a failure keeps the older one.
// It remembers a write the disk took only part of (a block larger than the device's buffer returns the
// short count without an error), and refuses every write after it.
struct PrivateFile {
    std::unique_ptr<QSaveFile> file; // null, with the reason in why, when it cannot be made
    QString why;
};
PrivateFile openPrivateFile(const QString &path);

// Replaces the older file by what was written, only when every byte reached the disk: the buffer is flushed
// and the device's error read first, since a save file commits after a buffered write failed; a file from
// openPrivateFile that any write left short is refused too. On failure the writing is cancelled (the older
// file kept) and why holds the full-disk words.
FileMade commitWhole(QSaveFile &file);

// Writes the bytes whole into a private file (as openPrivateFile and commitWhole).
FileMade writePrivateFile(const QString &path, const QByteArray &bytes);

// Makes the file empty and private (mode 0600), new or in place of an older one, for a writer that fills a
// file by its name (a workbook, a printer's PDF, a database copy) and would otherwise give it the umask's or
// the older file's mode.
FileMade makeEmptyPrivateFile(const QString &path);

// The hidden part file beside path (".name.part") that a writer filling a file by its name (a workbook, a
// printer's PDF, a database copy) fills before it replaces path.
QString partFilePath(const QString &path);
// Moves the part file over path, mode 0600, so a failure on the way keeps the older file; false, the part
// removed, when it cannot.
bool replaceWithPart(const QString &part, const QString &path);
// A PDF a printer wrote into the part file: moved over path only when it is whole (not empty, and its last
// bytes the end-of-file mark); otherwise the part is removed, the older file kept, and why says the disk is
// full.
FileMade replaceWithWrittenPdf(const QString &part, const QString &path);

// The private folder (mode 0700) beside path where a library that fills path by its name keeps its own part
// files (a workbook's sheets): on the target's disk, where a write cut short shows in the file made, never in
// a shared temporary folder whose failures the library does not report. Removed with the object; null when
// it cannot be made.
std::unique_ptr<QTemporaryDir> makePartFolder(const QString &path);
// A workbook a library wrote into the part file: moved over path only when it reads back whole (every
// member to its end, its CRC right, every XML part complete); otherwise the part is removed, the older file
// kept, and why says the disk is full.
FileMade replaceWithWrittenWorkbook(const QString &part, const QString &path);

// Appends text to a log file, made with mode 0600 and made so again if it was not; false when it cannot
// (the line is not wholly written).
bool appendPrivateFile(const QString &path, const QString &text);

} // namespace drav
