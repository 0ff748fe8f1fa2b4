/*
 * Builds a hospital database in a fixed order: the empty database first, then its tables over a
 * short-lived connection, and last the file through which the program finds it. A listing helper
 * lets a test compare a folder before and after.
 */
#include "support/HospitalDb.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/ConnectionFile.h"
#include "core/db/SchemaTypes.h"
#include "core/db/TableBuilder.h"
#include "core/links/HospConn.h"
#include "core/schema/Schema.h"
#include "support/DbTest.h"

#include <QDir>
#include <QDirIterator>
#include <unistd.h>

namespace drav::test {

namespace {
int g_hospitalSerial = 0;
}

HospitalDb makeHospitalDb(DbKind kind, const QString &file, const QString &serverPrefix,
                          const std::function<void(Connection &)> &tables)
{
    HospitalDb made;
    if (kind == DbKind::Sqlite) {
        made.connection = {DbKind::Sqlite, file};
    } else {
        // The process id keeps parallel runs apart and the serial keeps calls within one process
        // apart, as in prefix_4711_2.
        made.serverDb = QStringLiteral("%1_%2_%3").arg(serverPrefix).arg(::getpid()).arg(++g_hospitalSerial);
        auto admin = openAdminConnection();
        // An earlier process with the same id may have left this name behind, which would make the
        // create fail; FORCE also ends sessions still open on it.
        admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(made.serverDb));
        admin->execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE drav_template").arg(made.serverDb));
        made.connection = {DbKind::Postgres,
                           testServerConninfo() + QStringLiteral(" dbname=") + made.serverDb};
    }
    {
        auto zu = Connection::open(made.connection);
        zu->setTableScope(TableScope::External);
        if (tables) tables(*zu);
        for (const QString &t : hospitalCoreTables())
            ensureTable(*zu, *SchemaRegistry::instance().table(t, TableScope::External));
    }
    writeConnectionFile(QDir(appFolder()).filePath(QString::fromLatin1(kHospConnFile)), made.connection);
    return made;
}

QStringList filesUnder(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (!f.endsWith(QLatin1String("Error.txt")) && !f.endsWith(QLatin1String("Query.txt"))) out << f;
    }
    // The iterator promises no order, so two listings compare equal only once sorted.
    out.sort();
    return out;
}

} // namespace drav::test
