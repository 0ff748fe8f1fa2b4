/*
 * Keeps the run's shared state in one object behind app(). The other functions read it or fill it,
 * and mainConn turns its connection pointer into a reference or an AppError.
 */
#include "core/AppState.h"

#include "core/AppError.h"

#include <QDir>
#include <QStandardPaths>

namespace drav {

AppState &app()
{
    static AppState state;
    return state;
}

Connection &mainConn()
{
    if (!app().conn) throw AppError(ErrGeneral, QStringLiteral("The database is not connected."));
    return *app().conn;
}

Connection &connOrMain(Connection *conn)
{
    return conn ? *conn : mainConn();
}

QString appFolder()
{
    QString dir = qEnvironmentVariable("DRAVOLIN_HOME");
    if (dir.isEmpty()) dir = QDir::homePath() + QStringLiteral("/.local/share/dravolin");
    QDir().mkpath(dir);
    // A relative DRAVOLIN_HOME is resolved against the working directory at this call.
    return QDir(dir).absolutePath();
}

void initLogPaths()
{
    // International grouping stays off until the settings say otherwise (intlCommas reads them).
    app().blankBillLen = 10;
    app().rptBoldOn = QStringLiteral("\x1bG");
    app().rptBoldOff = QStringLiteral("\x1bH");
    // Set before the two log paths, which are built on it.
    app().appDir = appFolder();
    app().errLogPath = app().appDir + QStringLiteral("/Error.txt");
    app().qryLogPath = app().appDir + QStringLiteral("/Query.txt");
}

} // namespace drav
