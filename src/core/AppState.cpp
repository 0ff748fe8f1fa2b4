#include "core/AppState.h"

#include "core/AppError.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    return QDir(dir).absolutePath();
}

void initLogPaths()
{
    // International grouping stays off until the settings say otherwise (intlCommas reads them).
    app().blankBillLen = 10;
    app().rptBoldOn = QStringLiteral("\x1bG");
    app().rptBoldOff = QStringLiteral("\x1bH");
    app().appDir = appFolder();
    app().errLogPath = app().appDir + QStringLiteral("/Error.txt");
    app().qryLogPath = app().appDir + QStringLiteral("/Query.txt");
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
