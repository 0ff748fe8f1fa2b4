#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <sys/resource.h>

namespace drav::test {

// A disk that is full for every file written past its first `bytes`, in this process and the processes it
// starts, while in scope: the system's file size limit. The program's start ignores the limit's signal, so a
// write cut short fails with an error, as on a full disk. Needs no mount, so it runs anywhere.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 8)
    {
        getrlimit(RLIMIT_FSIZE, &m_limit);
        const rlimit small{bytes, m_limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_limit); }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    rlimit m_limit{};
};

// The words every writer says for a file it could not write whole.
inline QString fullDiskWords(const QString &path)
{
    return QStringLiteral("The disk that holds %1 is full, so the file was not written").arg(path);
}

// The hidden part and temporary files a writer left in the folder.
inline QStringList leftBehind(const QString &folder)
{
    return QDir(folder).entryList(
        {QStringLiteral(".*part*"), QStringLiteral("*-journal"), QStringLiteral("*.dravolin.ini*")},
        QDir::Files | QDir::Hidden);
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace drav::test
