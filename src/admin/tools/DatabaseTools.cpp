#include "admin/tools/DatabaseTools.h"

#include "core/AppError.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/db/SchemaTypes.h"
#include "core/db/TableBuilder.h"
#include "core/startup/Backup.h"

#include <QFile>
#include <QFileInfo>
#include <optional>
#include <utility>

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

Outcome compactDatabase(Connection &conn, const Answers &answers, const QDate &today)
{
    // Asked in this order; each must be answered Yes before the next is asked.
    static const std::pair<const char *, const char *> questions[] = {
        {"compact.backup",
         "Please first take Backup of your database before trying this option. Also make sure that no other "
         "user is using the software. Also if you are running under multiuser envirnment, Please close "
         "packages in all other machines. \r\n (It is required to run this option from server machine "
         "only). \r\nDo you want to continue?"},
        {"compact.close",
         "Please Close all the windows in the package before Start, Do you want to continue?"},
        {"compact.sure", "Are you sure you want to continue?"},
    };
    for (const auto &[key, text] : questions) {
        const std::optional<bool> yes = answeredYes(answers, QLatin1String(key));
        if (!yes)
            return Outcome::asking(withDefault(Answer::No, {QLatin1String(key), QString::fromLatin1(text)}));
        if (!*yes) return {};
    }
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
        return Outcome::refused(QStringLiteral("The database could not be compacted: ") + e.message(),
                                MsgIcon::Critical);
    }
    Outcome done;
    done.done = true;
    done.tell(QStringLiteral("Success fully compacted Data"), MsgIcon::Information);
    return done;
}

} // namespace drav
