/*
 * Turns a stored connection into a one-line file and back, and keeps PostgreSQL passwords apart in
 * a pgpass file. asStored and asRead are the two halves of one rule: an SQLite path under the
 * connection file's folder is shortened when written and made absolute again when read, so callers
 * work with full paths. The password functions rewrite the pgpass file and then point libpq at it
 * through the environment. Both kinds of file are written through writePrivately, which turns a
 * failed write into an AppError.
 */
#include "core/db/ConnectionFile.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Conninfo.h"
#include "core/util/FileWriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace drav {

namespace {

// pgpass fields escape ':' and '\'.
QString pgPassField(QString v)
{
    // Backslashes go first: done second, this would double the ones added before colons. a:b\c
    // becomes a\:b\\c.
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    v.replace(QLatin1Char(':'), QLatin1String("\\:"));
    return v;
}

void writePrivately(const QString &path, const QByteArray &bytes)
{
    if (const FileMade made = writePrivateFile(path, bytes); !made)
        throw AppError(ErrGeneral, QStringLiteral("Cannot write %1: %2").arg(path, made.why));
}

// An SQLite file inside the folder of the connection file is named relative to it, so a copy of the whole
// folder (a backup, a second counter set up by copying) opens its own copy of the database.
ConnectionSpec asStored(ConnectionSpec connection, const QString &connFilePath)
{
    // A leading colon marks one of SQLite's own names, such as :memory:, which is no path and must
    // not be resolved.
    if (connection.kind != DbKind::Sqlite || connection.text.trimmed().isEmpty() ||
        connection.text.startsWith(QLatin1Char(':')))
        return connection;
    const QDir folder = QFileInfo(connFilePath).absoluteDir();
    const QString file = QDir::cleanPath(QFileInfo(connection.text.trimmed()).absoluteFilePath());
    const QString relative = folder.relativeFilePath(file);
    // The slash matters: a file called ..data.db inside the folder is not outside it. On Windows a
    // file on another drive comes back as an absolute path, which the next line leaves as it was.
    const bool outside = relative == QLatin1String("..") || relative.startsWith(QLatin1String("../"));
    if (!outside && !QDir::isAbsolutePath(relative)) connection.text = relative;
    return connection;
}

// A relative SQLite path is read against the folder of the connection file; an absolute one (or SQLite's own
// names, ":memory:") as it stands.
ConnectionSpec asRead(ConnectionSpec connection, const QString &connFilePath)
{
    if (connection.kind != DbKind::Sqlite || connection.text.isEmpty() ||
        QDir::isAbsolutePath(connection.text) || connection.text.startsWith(QLatin1Char(':')))
        return connection;
    connection.text =
        QDir::cleanPath(QFileInfo(connFilePath).absoluteDir().absoluteFilePath(connection.text));
    return connection;
}

} // namespace

QString connectionFilePath(const QString &fileName)
{
    return appFolder() + QLatin1Char('/') + fileName;
}

std::optional<ConnectionSpec> readConnectionFile(const QString &path)
{
    QFile f(path);
    if (!f.exists()) return std::nullopt;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw AppError(ErrGeneral, QStringLiteral("Cannot read %1: %2").arg(path, f.errorString()));
    return connectionFromFileLine(QString::fromUtf8(f.readAll()).section(QLatin1Char('\n'), 0, 0), path);
}

ConnectionSpec connectionFromFileLine(const QString &line, const QString &path)
{
    return asRead(ConnectionSpec::fromLine(line), path);
}

void writeConnectionFile(const QString &path, const ConnectionSpec &connSpec)
{
    if (holdsPassword(connSpec)) throw AppError(ErrGeneral, passwordInConnectionText());
    writePrivately(path, (asStored(connSpec, path).toLine() + QStringLiteral("||\n")).toUtf8());
}

ConnectionSpec defaultConnectionSpec()
{
    // Written to a connection file in the same folder, this path is shortened to dravolin.db by
    // asStored.
    return {DbKind::Sqlite, appFolder() + QStringLiteral("/dravolin.db")};
}

QString pgPassFilePath()
{
    return appFolder() + QStringLiteral("/pgpass");
}

void savePgPassword(const QString &host, int port, const QString &database, const QString &user,
                    const QString &password)
{
    // The closing colon makes the key match whole fields only: the key for user ann,
    // localhost:5432:dravolin:ann:, does not match a line for anna. An empty host and a port of
    // zero or less take libpq's usual defaults.
    const QString key = QStringLiteral("%1:%2:%3:%4:")
                            .arg(pgPassField(host.isEmpty() ? QStringLiteral("localhost") : host),
                                 port > 0 ? QString::number(port) : QStringLiteral("5432"),
                                 pgPassField(database), pgPassField(user));
    QStringList lines;
    QFile f(pgPassFilePath());
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QString &line :
             QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.startsWith(key)) lines << line;
        f.close();
    }
    lines << key + pgPassField(password);
    writePrivately(pgPassFilePath(), (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    // Comes after the write, since usePgPassFile does nothing while the file is missing; the first
    // password saved takes effect without a restart.
    usePgPassFile();
}

void usePgPassFile()
{
    if (QFile::exists(pgPassFilePath())) qputenv("PGPASSFILE", QFile::encodeName(pgPassFilePath()));
}

} // namespace drav
