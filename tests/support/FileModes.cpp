/*
 * Helpers for tests of file permissions: a scoped umask with a label for it, a file planted in
 * advance, and a reader of the mode that results.
 */
#include "support/FileModes.h"

#include <QFile>
#include <cstdio>
#include <sys/stat.h>

namespace drav::test {

// One umask call both sets the new mask and returns the one to restore.
UmaskScope::UmaskScope(mode_t mask) : m_previous(::umask(mask)) {}

UmaskScope::~UmaskScope()
{
    ::umask(m_previous);
}

std::string umaskName(mode_t mask)
{
    char text[16];
    std::snprintf(text, sizeof text, "umask %03o", unsigned(mask));
    return text;
}

bool placeTarget(const QString &path, bool older)
{
    QFile::remove(path);
    if (!older) return true;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("old") != 3) return false;
    file.close();
    // This sets the mode outright, so 0644 holds whatever umask is in force.
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

int fileMode(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return int(st.st_mode & 0777);
}

} // namespace drav::test
