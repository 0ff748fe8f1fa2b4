#pragma once

#include "core/util/SettingsCache.h"
#include "core/util/UserLevel.h"

#include <QString>

namespace drav {

class Connection;

// What lives for the whole run: the shared connection, the user, the settings cache and the paths.
struct AppState {
    Connection *conn = nullptr; // the shared connection; owned by the start-up
    QString userName;
    UserLevel userLevel = UserLevel::User;
    QString progId = QStringLiteral("DRAVOLIN");
    QString version = QStringLiteral("27.0");
    QString sessionId;
    QString appDir;
    QString errLogPath; // Error.txt
    QString qryLogPath; // Query.txt
    int debugSql = 0;   // -1 while SQL tracing is on
    // Set by initLogPaths before the first query: the bill-number width, and the codes the line
    // reports put around bold text on text-mode printers (ESC G / ESC H, kept apart from the printer's).
    int blankBillLen = 10;
    QString rptBoldOn, rptBoldOff;
    QString dsnName; // the data source the shared connection was opened through; empty otherwise
    SettingsCache tun;
};

AppState &app();
// The shared connection; throws AppError when none is open.
Connection &mainConn();
// The connection given, or the shared one.
Connection &connOrMain(Connection *conn);

// $DRAVOLIN_HOME when set, else ~/.local/share/dravolin; created when missing.
QString appFolder();
// Sets the application folder and the log paths in it.
void initLogPaths();

} // namespace drav
