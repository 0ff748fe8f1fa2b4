#include "core/util/FileWriting.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace drav {

namespace {

constexpr QFileDevice::Permissions kPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A PDF ends with its end-of-file mark, followed at most by a line end and blanks.
bool endsAsPdf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 8) return false;
    const qint64 tail = std::min<qint64>(file.size(), 1024);
    if (!file.seek(file.size() - tail)) return false;
    return file.read(tail).trimmed().endsWith("%%EOF");
}

} // namespace

QString fileDiskFullText(const QString &path)
{
    return QStringLiteral(
               "The disk that holds %1 is full, so the file was not written (an older file of that "
               "name is kept as it was). Free some space on it, then try again.")
        .arg(path);
}

bool isDiskFullErrno(int systemErrno)
{
    return systemErrno == ENOSPC || systemErrno == EDQUOT || systemErrno == EFBIG;
}

PrivateFile openPrivateFile(const QString &path)
{
    PrivateFile out{std::make_unique<QSaveFile>(path), {}};
    // QSaveFile gives a new file the umask's mode and an older one's mode back: the mode is set on the
    // file being written, before a byte of it, and the committed file keeps it.
    if (out.file->open(QIODevice::WriteOnly) && out.file->setPermissions(kPrivate)) return out;
    out.why = out.file->errorString();
    out.file.reset();
    return out;
}

FileMade commitWhole(QSaveFile &file)
{
    if (file.flush() && file.error() == QFileDevice::NoError && file.commit()) return {true, {}};
    file.cancelWriting();
    file.commit(); // removes what was written; the older file stays
    return {false, fileDiskFullText(file.fileName())};
}

FileMade writePrivateFile(const QString &path, const QByteArray &bytes)
{
    const PrivateFile opened = openPrivateFile(path);
    if (!opened.file) return {false, opened.why};
    opened.file->write(bytes);
    return commitWhole(*opened.file);
}

FileMade makeEmptyPrivateFile(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.setPermissions(kPrivate))
        return {true, {}};
    return {false, file.errorString()};
}

QString partFilePath(const QString &path)
{
    const QFileInfo target(path);
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".part");
}

bool replaceWithPart(const QString &part, const QString &path)
{
    QFile::setPermissions(part, kPrivate);
    // rename(2) replaces the older file in one step: it is never missing.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    QFile::remove(part);
    return false;
}

FileMade replaceWithWrittenPdf(const QString &part, const QString &path)
{
    if (!endsAsPdf(part)) {
        QFile::remove(part);
        return {false, fileDiskFullText(path)};
    }
    if (replaceWithPart(part, path)) return {true, {}};
    return {false, QStringLiteral("%1 could not be replaced.").arg(path)};
}

} // namespace drav
