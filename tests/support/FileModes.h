#pragma once

#include <QString>
#include <string>
#include <sys/types.h>

namespace drav::test {

// The umasks a private file is checked under: an open one and the usual one.
inline constexpr mode_t kUmasks[] = {0, 022};

// The process's umask set for the scope, and the earlier one back after it.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask);
    ~UmaskScope();
    UmaskScope(const UmaskScope &) = delete;
    UmaskScope &operator=(const UmaskScope &) = delete;

private:
    mode_t m_previous;
};

// "umask 000", "umask 022": for a test's trace.
std::string umaskName(mode_t mask);

// Removes any file of the name; with older, puts one in its place as a run under the usual umask leaves it,
// readable by others (a few bytes, mode 0644). False when it cannot.
bool placeTarget(const QString &path, bool older);

// The permission bits of the file (0600 for its user's alone); -1 when it is not there.
int fileMode(const QString &path);

} // namespace drav::test
