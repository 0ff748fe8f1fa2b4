#include "core/startup/BackupPart.h"

#include "core/AppError.h"
#include "core/util/FileWriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace drav {

namespace {

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString journalOf(const QString &part)
{
    return part + QStringLiteral("-journal");
}

// The program's own part of a backup: hidden, the backup's name (name_dd-MMM(HH_mm_ss), "_2" ... for a
// second of the same second, ".db" or ".dump"), then ".part".
const QRegularExpression &partName()
{
    static const QRegularExpression named(
        QStringLiteral("^\\..+_\\d\\d-[A-Za-z]{3}\\(\\d\\d_\\d\\d_\\d\\d\\)(_\\d+)?\\.(db|dump)\\.part$"));
    return named;
}

bool sameFile(int fd, const QString &path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(encoded(path).constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Puts the folder's new entry on the disk, so a power cut after the backup was named keeps the name.
void syncFolder(const QString &folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

BackupPart::BackupPart(const QString &target) : m_path(partFilePath(target))
{
    const QByteArray path = encoded(m_path);
    // A backup cleaning the folder may take the lock of a part just made before this one does, and remove
    // it: the part is then made again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            const int error = errno;
            if (error == EEXIST) throw TakenPart{};
            if (isDiskFullErrno(error)) throw AppError(ErrGeneral, fileDiskFullText(target));
            throw AppError(ErrGeneral,
                           QStringLiteral("Cannot create the backup file: ") + systemError(error));
        }
        if (::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && ::flock(fd, LOCK_EX) == 0 && sameFile(fd, m_path)) {
            m_fd = fd;
            return;
        }
        ::close(fd);
    }
    throw AppError(ErrGeneral, QStringLiteral("Cannot create the backup file: ") + m_path);
}

BackupPart::~BackupPart()
{
    // Removed while the lock is held, so no other backup takes it for a leftover of its own.
    if (!m_named) ::unlink(encoded(m_path).constData());
    ::unlink(encoded(journalOf(m_path)).constData());
    if (m_fd >= 0) ::close(m_fd);
}

bool BackupPart::takeName(const QString &target)
{
    if (::fdatasync(m_fd) != 0) {
        const int error = errno;
        throw AppError(ErrGeneral, isDiskFullErrno(error)
                                       ? fileDiskFullText(target)
                                       : QStringLiteral("The backup failed: ") + systemError(error));
    }
    const QByteArray from = encoded(m_path);
    const QByteArray to = encoded(target);
    int rc = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the no-replace rename: a second link never replaces a file either.
        rc = ::link(from.constData(), to.constData());
        if (rc == 0) ::unlink(from.constData());
    }
    if (rc != 0) {
        const int error = errno;
        if (error == EEXIST) return false;
        throw AppError(ErrGeneral, QStringLiteral("The backup could not be named %1: %2")
                                       .arg(QDir::toNativeSeparators(target), systemError(error)));
    }
    m_named = true;
    syncFolder(QFileInfo(target).absolutePath());
    return true;
}

void removeUnfinishedBackups(const QString &folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        const bool journal = name.endsWith(QLatin1String("-journal"));
        const QString part = journal ? name.chopped(8) : name;
        if (!partName().match(part).hasMatch()) continue;
        const QString path = dir.filePath(part);
        if (journal) {
            // A journal whose part is gone outlived a backup that was removed or named.
            if (!QFileInfo::exists(path)) ::unlink(encoded(dir.filePath(name)).constData());
            continue;
        }
        const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // Free only once the backup that held it has ended; a running one keeps its part.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(encoded(path).constData());
            ::unlink(encoded(journalOf(path)).constData());
        }
        ::close(fd);
    }
}

} // namespace drav
