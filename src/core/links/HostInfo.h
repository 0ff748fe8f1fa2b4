#pragma once

#include <QString>

// The machine this program runs on, for the login record and the error reports.
namespace drav {

QString getHostName();
// The first IPv4 address of the machine that is not a loopback address; empty when there is none.
QString getHostIP();
// The same, never failing: empty text when the machine cannot tell.
QString getMachineName();
QString getMachineIP();
// The operating system's name and version.
QString getWinVersion();

} // namespace drav
