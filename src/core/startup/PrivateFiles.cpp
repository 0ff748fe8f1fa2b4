#include "core/startup/PrivateFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <sys/stat.h>

namespace drav {

void makeNewFilesPrivate()
{
    ::umask(S_IRWXG | S_IRWXO);
}

PrivateFile openPrivateFile(const QString &path)
{
    PrivateFile out{std::make_unique<QSaveFile>(path), {}};
    // QSaveFile gives a new file the umask's mode and an older one's mode back: the mode is set on the
    // file being written, before a byte of it, and the committed file keeps it.
    if (out.file->open(QIODevice::WriteOnly) &&
        out.file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return out;
    out.why = out.file->errorString();
    out.file.reset();
    return out;
}

FileMade writePrivateFile(const QString &path, const QByteArray &bytes)
{
    const PrivateFile opened = openPrivateFile(path);
    if (!opened.file) return {false, opened.why};
    if (opened.file->write(bytes) == bytes.size() && opened.file->commit()) return {true, {}};
    return {false, opened.file->errorString()};
}

FileMade makeEmptyPrivateFile(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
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
    QFile::remove(path);
    if (QFile::rename(part, path)) return true;
    QFile::remove(part);
    return false;
}

} // namespace drav
