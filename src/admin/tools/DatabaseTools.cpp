#include "admin/tools/DatabaseTools.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/db/SchemaTypes.h"
#include "core/db/TableBuilder.h"
#include "core/startup/Backup.h"

#include <QFile>
#include <QFileInfo>

namespace drav {

QString takeBackup(Connection &conn, const QString &folder, const QDateTime &when)
{
    return backupDatabase(conn, folder, when);
}

QStringList workTables(Connection &conn)
{
    SqlResult q =
        conn.isSqliteDb()
            ? conn.run(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                      "upper(name) LIKE 'XT%' ORDER BY name"))
            : conn.run(QStringLiteral("SELECT c.relname::text FROM pg_catalog.pg_class c WHERE "
                                      "c.relkind = 'r' AND c.relnamespace = current_schema()::regnamespace "
                                      "AND upper(c.relname) LIKE 'XT%' ORDER BY 1"));
    QStringList out;
    while (q.next()) {
        const QString name = q.value(0).toString();
        // Only names the program could have made; anything else is left alone.
        if (isPlainIdentifier(name)) out << name;
    }
    return out;
}

QStringList otherDatabaseClients(Connection &conn)
{
    QStringList out;
    if (!conn.isPostgresDb()) return out;
    // Every client backend of this database that comes from another address than this connection; a local
    // socket and the loopback addresses are this computer's own.
    SqlResult r = conn.run(QStringLiteral(
        "select distinct host(client_addr) from pg_stat_activity "
        "where datname = current_database() and backend_type = 'client backend' and pid <> pg_backend_pid() "
        "and client_addr is not null and not (client_addr << inet '127.0.0.0/8' or client_addr = inet '::1') "
        "and client_addr is distinct from inet_client_addr() order by 1"));
    while (r.next())
        out << r.value(0).toString();
    return out;
}

namespace {

bool confirmed(const QString &question)
{
    return msgBox(question, MsgButtons::YesNo, MsgIcon::Question) == Answer::Yes;
}

void compactSqlite(Connection &conn, const QDate &today)
{
    const QFileInfo file(conn.database().databaseName());
    const QString copy = file.absolutePath() + QLatin1Char('/') + file.completeBaseName() +
                         today.toString(QStringLiteral("ddMM")) + QStringLiteral(".old");
    if (QFileInfo::exists(copy) && !QFile::remove(copy))
        throw AppError(ErrGeneral, QStringLiteral("Cannot replace the safety copy ") + copy);
    // The copy holds the whole database with the password hashes: it is made empty as its user's alone, and
    // VACUUM INTO fills the empty file in place, so it is never readable by others, whatever the umask.
    {
        QFile empty(copy);
        if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw AppError(ErrGeneral, QStringLiteral("Cannot write the safety copy ") + copy);
    }
    // VACUUM INTO takes no bound value; the path is ours, its quotes doubled.
    conn.execute(QStringLiteral("VACUUM INTO '%1'")
                     .arg(QString(copy).replace(QLatin1Char('\''), QStringLiteral("''"))));
    if (QFileInfo(copy).size() == 0)
        throw AppError(ErrGeneral, QStringLiteral("The safety copy was not written."));
    conn.execute(QStringLiteral("VACUUM"));
}

} // namespace

bool compactDatabase(Connection &conn, const QDate &today)
{
    if (!confirmed(
            QStringLiteral("Please first take Backup of your database before trying this option. Also make "
                           "sure that no other user is using the software. Also if you are running under "
                           "multiuser envirnment, Please close packages in all other machines. \r\n (It is "
                           "required to run this option from server machine only). \r\nDo you want to "
                           "continue?")) ||
        !confirmed(QStringLiteral("Please Close all the windows in the package before Start, Do you want to "
                                  "continue?")) ||
        !confirmed(QStringLiteral("Are you sure you want to continue?")))
        return false;
    try {
        if (conn.inTransaction()) throw AppError(ErrGeneral, QStringLiteral("A save is still open."));
        for (const QString &t : workTables(conn))
            conn.execute(QStringLiteral("DROP TABLE ") + conn.dialect().quoteIdent(t));
        conn.clearStatementCache();
        if (conn.isSqliteDb())
            compactSqlite(conn, today);
        else
            conn.execute(QStringLiteral("VACUUM"));
    } catch (const AppError &e) {
        msgBox(QStringLiteral("The database could not be compacted: ") + e.message(), MsgButtons::Ok,
               MsgIcon::Critical);
        return false;
    }
    msgBox(QStringLiteral("Success fully compacted Data"), MsgButtons::Ok, MsgIcon::Information);
    return true;
}

} // namespace drav
