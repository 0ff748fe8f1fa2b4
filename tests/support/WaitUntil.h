#pragma once

#include <QElapsedTimer>
#include <QThread>
#include <functional>

namespace drav::test {

// How long a test waits for what another thread, process or server is to do before it calls it never done:
// enough for a machine busy with builds, and never spent when the thing comes.
inline constexpr int kBusyMachineMs = 120000;

// Asks until `met` holds, a few milliseconds apart, for at most `boundMs`; whether it held.
inline bool waitUntil(const std::function<bool()> &met, int boundMs = kBusyMachineMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!met()) {
        if (waited.elapsed() > boundMs) return false;
        QThread::msleep(5);
    }
    return true;
}

} // namespace drav::test
