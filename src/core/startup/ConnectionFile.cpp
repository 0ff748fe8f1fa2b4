/*
 * Keeps the database connection in one-line text files and PostgreSQL passwords apart from them in
 * a pgpass file, both in the application folder. Both kinds of write go through writePrivately,
 * which replaces a file whole and readable by its owner only. A password is saved with
 * savePgPassword, which then sets PGPASSFILE so that libpq finds it when a connection is opened
 * later.
 */
#include "core/startup/ConnectionFile.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Conninfo.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace drav {

namespace {

// pgpass fields escape ':' and '\'.
QString pgPassField(QString v)
{
    // Backslashes go first: the other way round, the one added before a colon would itself be
    // doubled, and "a:b" would end as "a\\:b" instead of "a\:b".
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    v.replace(QLatin1Char(':'), QLatin1String("\\:"));
    return v;
}

void writePrivately(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw AppError(ErrGeneral, QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()));
    // The mode is set while the temporary file is still empty, so the password is never on disk
    // under wider permissions.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(bytes);
    // A failed write above also makes commit fail, and the old file then stays as it was.
    if (!f.commit())
        throw AppError(ErrGeneral, QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()));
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
    // Only the first line counts; an empty file hands fromLine an empty string.
    return ConnectionSpec::fromLine(QString::fromUtf8(f.readAll()).section(QLatin1Char('\n'), 0, 0));
}

void writeConnectionFile(const QString &path, const ConnectionSpec &connSpec)
{
    if (holdsPassword(connSpec)) throw AppError(ErrGeneral, passwordInConnectionText());
    writePrivately(path, (connSpec.toLine() + QStringLiteral("||\n")).toUtf8());
}

ConnectionSpec defaultConnectionSpec()
{
    return {DbKind::Sqlite, appFolder() + QStringLiteral("/dravolin.db")};
}

QString pgPassFilePath()
{
    return appFolder() + QStringLiteral("/pgpass");
}

void savePgPassword(const QString &host, int port, const QString &database, const QString &user,
                    const QString &password)
{
    // An empty host and port 0 with database "shop" and user "ann" give
    // "localhost:5432:shop:ann:". The closing colon keeps the prefix test below from matching user
    // "anna".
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
    // libpq takes the first line that matches, so the old line for this key had to be dropped
    // above.
    lines << key + pgPassField(password);
    writePrivately(pgPassFilePath(), (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    usePgPassFile();
}

void usePgPassFile()
{
    // Without the file the variable is left alone, so libpq's own default still applies.
    if (QFile::exists(pgPassFilePath())) qputenv("PGPASSFILE", QFile::encodeName(pgPassFilePath()));
}

} // namespace drav
