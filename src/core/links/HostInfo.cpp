/*
 * Reads the machine's name, address and system from Qt at each call; the getMachine pair wraps the
 * plain pair and turns an exception into empty text.
 */
#include "core/links/HostInfo.h"

#include <QHostInfo>
#include <QNetworkInterface>
#include <QSysInfo>

namespace drav {

QString getHostName()
{
    return QHostInfo::localHostName();
}

QString getHostIP()
{
    // With several IPv4 addresses, Qt's order decides which is returned.
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
    return {};
}

QString getMachineName()
{
    try {
        return getHostName();
    } catch (...) {
        return {};
    }
}

QString getMachineIP()
{
    try {
        return getHostIP();
    } catch (...) {
        return {};
    }
}

QString getWinVersion()
{
    return QSysInfo::prettyProductName();
}

} // namespace drav
