#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QSaveFile;

namespace drav {

// From now on every file and folder the program creates is its user's alone (umask 077): safety copies,
// exports, prints to file, logs and backups hold patients, bills and password hashes. The start routine
// calls it before anything is written.
void makeNewFilesPrivate();

// Whether a file was made, and the reason when it was not.
struct FileMade {
    bool ok = false;
    QString why;
    explicit operator bool() const { return ok; }
};

// A file opened for writing that is its user's alone (mode 0600) whatever the umask and whatever mode an
// older file of the name had; it replaces that file only when committed, so a failure keeps the older one.
struct PrivateFile {
    std::unique_ptr<QSaveFile> file; // null, with the reason in why, when it cannot be made
    QString why;
};
PrivateFile openPrivateFile(const QString &path);

// Writes the bytes whole into a private file (as openPrivateFile).
FileMade writePrivateFile(const QString &path, const QByteArray &bytes);

// Makes the file empty and private (mode 0600), new or in place of an older one, for a writer that fills a
// file by its name (a workbook, a printer's PDF, a database copy) and would otherwise give it the umask's or
// the older file's mode.
FileMade makeEmptyPrivateFile(const QString &path);

// The hidden part file beside path (".name.part") that such a writer fills before it replaces path.
QString partFilePath(const QString &path);
// Moves the part file over path once it is whole, so a failure on the way keeps the older file; false, the
// part removed, when it cannot.
bool replaceWithPart(const QString &part, const QString &path);

} // namespace drav
