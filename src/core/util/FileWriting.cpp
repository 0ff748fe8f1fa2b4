#include "core/util/FileWriting.h"

#include "core/util/ZipReading.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A save file that remembers a write the disk took only part of. A block larger than the device's buffer
// goes straight to the file, and a write cut short there returns the short count without setting error():
// without this, a file cut at the disk's end would be committed over the older one.
class WholeSaveFile final : public QSaveFile {
public:
    using QSaveFile::QSaveFile;
    bool cutShort() const { return m_cut; }

protected:
    qint64 writeData(const char *data, qint64 len) override
    {
        if (m_cut) return -1; // nothing after the cut: the file is no longer what was asked
        const qint64 wrote = QSaveFile::writeData(data, len);
        if (wrote != len) m_cut = true;
        return wrote;
    }

private:
    bool m_cut = false;
};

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
    PrivateFile out{std::make_unique<WholeSaveFile>(path), {}};
    // QSaveFile gives a new file the umask's mode and an older one's mode back: the mode is set on the
    // file being written, before a byte of it, and the committed file keeps it.
    if (out.file->open(QIODevice::WriteOnly) && out.file->setPermissions(kPrivate)) return out;
    out.why = out.file->errorString();
    out.file.reset();
    return out;
}

FileMade commitWhole(QSaveFile &file)
{
    const auto *whole = dynamic_cast<const WholeSaveFile *>(&file);
    if (file.flush() && file.error() == QFileDevice::NoError && !(whole && whole->cutShort()) &&
        file.commit())
        return {true, {}};
    file.cancelWriting();
    file.commit(); // removes what was written; the older file stays
    return {false, fileDiskFullText(file.fileName())};
}

FileMade writePrivateFile(const QString &path, const QByteArray &bytes)
{
    const PrivateFile opened = openPrivateFile(path);
    if (!opened.file) return {false, opened.why};
    opened.file->write(bytes); // a short count is kept by the file and refused at the commit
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

namespace {

// The part a writer filled, moved over path when it was found whole, removed otherwise.
FileMade replaceIfWhole(bool whole, const QString &part, const QString &path)
{
    if (!whole) {
        QFile::remove(part);
        return {false, fileDiskFullText(path)};
    }
    if (replaceWithPart(part, path)) return {true, {}};
    return {false, QStringLiteral("%1 could not be replaced.").arg(path)};
}

} // namespace

FileMade replaceWithWrittenPdf(const QString &part, const QString &path)
{
    return replaceIfWhole(endsAsPdf(part), part, path);
}

std::unique_ptr<QTemporaryDir> makePartFolder(const QString &path)
{
    auto folder = std::make_unique<QTemporaryDir>(partFilePath(path) + QStringLiteral("-XXXXXX"));
    if (!folder->isValid()) return nullptr;
    return folder;
}

FileMade replaceWithWrittenWorkbook(const QString &part, const QString &path)
{
    return replaceIfWhole(zipReadsWhole(part), part, path);
}

bool appendPrivateFile(const QString &path, const QString &text)
{
    // Created with mode 0600 from the start: logs may name users and statements.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // An older file keeps the mode it was made with: an earlier version's log may be readable by others.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        ::close(fd);
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0) break;
        done += n;
    }
    ::close(fd);
    return done == bytes.size();
}

} // namespace drav
