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

std::unique_ptr<QSaveFile> openPrivateFile(const QString &path, QString *why)
{
    auto file = std::make_unique<QSaveFile>(path);
    // QSaveFile gives a new file the umask's mode and an older one's mode back: the mode is set on the
    // file being written, before a byte of it, and the committed file keeps it.
    if (file->open(QIODevice::WriteOnly) &&
        file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return file;
    if (why) *why = file->errorString();
    return nullptr;
}

bool writePrivateFile(const QString &path, const QByteArray &bytes, QString *why)
{
    const std::unique_ptr<QSaveFile> file = openPrivateFile(path, why);
    if (!file) return false;
    if (file->write(bytes) == bytes.size() && file->commit()) return true;
    if (why) *why = file->errorString();
    return false;
}

bool makeEmptyPrivateFile(const QString &path, QString *why)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return true;
    if (why) *why = file.errorString();
    return false;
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
