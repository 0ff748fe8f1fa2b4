#pragma once

#include <QFile>
#include <algorithm>
#include <functional>
#include <optional>

namespace drav::test {

// Under the address and thread sanitizers freed memory is held back from reuse, and shadowed, so a peak of
// memory tells nothing there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kFreedMemoryIsReused = false;
#else
inline constexpr bool kFreedMemoryIsReused = true;
#endif

// A figure of /proc/self/status, in kB.
inline qint64 statusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    return -1;
}

// The growth of the process's peak resident memory while `work` runs, in kB: the peak is set back to what is
// resident first, so each case is measured on its own. Nothing where the peak cannot be set back.
inline std::optional<qint64> peakGrowthKb(const std::function<void()> &work)
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) return std::nullopt;
    clear.close();
    const qint64 before = statusKb("VmRSS:");
    work();
    return std::max<qint64>(0, statusKb("VmHWM:") - before);
}

} // namespace drav::test
