#include "core/db/TypedSqlConnection.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Conninfo.h"
#include "core/db/SchemaTypes.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDriver>
#include <QThread>
#include <sqlite3.h>

namespace drav {

namespace {

// ---- what is secret ----

// The secret columns of a table of ours, in small letters; empty when it holds none.
QSet<QString> secretColumns(const QString &table)
{
    QSet<QString> out;
    if (const TableDef *t = SchemaRegistry::instance().table(table, TableScope::Main))
        for (const ColumnDef &c : t->columns)
            if (c.secret) out << c.name.toLower();
    return out;
}

bool isSecretColumn(const char *table, const char *column)
{
    if (!table || !column) return false;
    const ColumnDef *c = SchemaRegistry::instance().column(QString::fromUtf8(table),
                                                           QString::fromUtf8(column), TableScope::Main);
    return c && c->secret;
}

bool holdsSecretColumn(const char *table)
{
    return table && !secretColumns(QString::fromUtf8(table)).isEmpty();
}

// ---- SQLite: the authorizer ----

// The functions a typed statement may call: arithmetic, text, dates and the aggregates a report uses.
bool isAllowedFunction(const char *name)
{
    static const QSet<QString> allowed = {
        QStringLiteral("abs"),          QStringLiteral("avg"),       QStringLiteral("ceil"),
        QStringLiteral("ceiling"),      QStringLiteral("char"),      QStringLiteral("coalesce"),
        QStringLiteral("concat"),       QStringLiteral("concat_ws"), QStringLiteral("count"),
        QStringLiteral("date"),         QStringLiteral("datetime"),  QStringLiteral("dense_rank"),
        QStringLiteral("floor"),        QStringLiteral("format"),    QStringLiteral("glob"),
        QStringLiteral("group_concat"), QStringLiteral("ifnull"),    QStringLiteral("iif"),
        QStringLiteral("instr"),        QStringLiteral("julianday"), QStringLiteral("length"),
        QStringLiteral("like"),         QStringLiteral("lower"),     QStringLiteral("ltrim"),
        QStringLiteral("max"),          QStringLiteral("min"),       QStringLiteral("mod"),
        QStringLiteral("nullif"),       QStringLiteral("printf"),    QStringLiteral("rank"),
        QStringLiteral("replace"),      QStringLiteral("round"),     QStringLiteral("row_number"),
        QStringLiteral("rtrim"),        QStringLiteral("sign"),      QStringLiteral("strftime"),
        QStringLiteral("string_agg"),   QStringLiteral("substr"),    QStringLiteral("substring"),
        QStringLiteral("sum"),          QStringLiteral("time"),      QStringLiteral("total"),
        QStringLiteral("trim"),         QStringLiteral("trunc"),     QStringLiteral("typeof"),
        QStringLiteral("unixepoch"),    QStringLiteral("upper")};
    return name && allowed.contains(QString::fromUtf8(name).toLower());
}

int authorize(int action, const char *a1, const char *a2, bool edit)
{
    switch (action) {
    case SQLITE_READ:
        return isSecretColumn(a1, a2) ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_FUNCTION:
        return isAllowedFunction(a2) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_PRAGMA:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    // A view or trigger would run later on the shared connection, past this authorizer.
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_TEMP_TRIGGER:
        return SQLITE_DENY;
    case SQLITE_UPDATE:
        return edit && !isSecretColumn(a1, a2) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_INSERT:
        // A row inserted into a table with a secret column would carry a password of the writer's choosing.
        return edit && !holdsSecretColumn(a1) ? SQLITE_OK : SQLITE_DENY;
    default:
        return edit ? SQLITE_OK : SQLITE_DENY;
    }
}

int authorizeRead(void *, int action, const char *a1, const char *a2, const char *, const char *)
{
    return authorize(action, a1, a2, false);
}

int authorizeEdit(void *, int action, const char *a1, const char *a2, const char *, const char *)
{
    return authorize(action, a1, a2, true);
}

std::unique_ptr<Connection> openSqlite(Connection &main, TypedSqlMode mode)
{
    auto conn = main.openSibling();
    if (mode == TypedSqlMode::Read) conn->run(QStringLiteral("PRAGMA query_only = ON"));
    const QVariant handle = conn->database().driver()->handle();
    sqlite3 *db = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                      ? *static_cast<sqlite3 *const *>(handle.data())
                      : nullptr;
    if (!db || sqlite3_set_authorizer(db, mode == TypedSqlMode::Read ? authorizeRead : authorizeEdit,
                                      nullptr) != SQLITE_OK)
        throw AppError(ErrGeneral,
                       QStringLiteral("Typed statements cannot be fenced on this database file."));
    // Statements prepared before the authorizer was installed would not pass through it.
    conn->clearStatementCache();
    return conn;
}

// ---- PostgreSQL: the role ----

QString quotedName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString conninfoValue(const QString &value)
{
    QString v = value;
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    v.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// A SCRAM-SHA-256 verifier of the password, as libpq would send it: the server stores it as it is, and
// neither the password nor anything it could be read back from appears in the statement.
QString scramVerifier(const QByteArray &password)
{
    constexpr int kIterations = 4096;
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    const QByteArray salted =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt, kIterations, 32);
    const QByteArray clientKey =
        QMessageAuthenticationCode::hash("Client Key", salted, QCryptographicHash::Sha256);
    const QByteArray storedKey = QCryptographicHash::hash(clientKey, QCryptographicHash::Sha256);
    const QByteArray serverKey =
        QMessageAuthenticationCode::hash("Server Key", salted, QCryptographicHash::Sha256);
    return QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(storedKey.toBase64()),
             QString::fromLatin1(serverKey.toBase64()));
}

QByteArray oneTimePassword()
{
    QByteArray raw(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(raw.data()), raw.size() / 4);
    return raw.toHex();
}

// A refusal no second try can mend.
class FinalRefusal : public AppError {
public:
    using AppError::AppError;
};

QString scalarText(Connection &main, const QString &sql)
{
    SqlResult q = main.run(sql);
    return q.next() ? q.value(0).toString() : QString();
}

// A grant the connection's user may not give (the database or schema is another's) is left to what the
// database already allows; the log-on or the statement then says what is missing.
void grantIfAllowed(Connection &main, const QString &sql)
{
    try {
        Transaction sp(main);
        main.execute(sql);
        sp.commit();
    } catch (const DbError &) {
    }
}

QString mayNotMakeRole(const QString &user, const QString &role)
{
    return QStringLiteral("Typed statements run under the database role %1, which the database user %2 may "
                          "not make or update. Ask the database administrator to give %2 the right to "
                          "create roles (ALTER ROLE %2 CREATEROLE), then open this window again.")
        .arg(role, user);
}

// Drops every way the role could reach more than its grants: role attributes, memberships (SET ROLE would
// reach them whatever INHERIT says), and for Read every transaction read-only.
void fenceRole(Connection &main, const QString &role, TypedSqlMode mode)
{
    const QString r = quotedName(role);
    main.execute(QStringLiteral("ALTER ROLE %1 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT "
                                "NOREPLICATION NOBYPASSRLS")
                     .arg(r));
    QStringList memberOf;
    {
        SqlResult q = main.run(QStringLiteral("SELECT g.rolname FROM pg_auth_members m JOIN pg_roles g ON "
                                              "g.oid = m.roleid JOIN pg_roles u ON u.oid = m.member WHERE "
                                              "u.rolname = ?"),
                               {role});
        while (q.next())
            memberOf << q.value(0).toString();
    }
    for (const QString &g : memberOf)
        main.execute(QStringLiteral("REVOKE %1 FROM %2").arg(quotedName(g), r));
    main.execute(QStringLiteral("ALTER ROLE %1 SET default_transaction_read_only = %2")
                     .arg(r, mode == TypedSqlMode::Read ? QStringLiteral("on") : QStringLiteral("off")));
}

// Tables of this database the role has no right on yet (new since the last opening) get the mode's
// rights; every table with a secret column is then granted column by column, without the secret ones.
void grantRights(Connection &main, const QString &role, TypedSqlMode mode)
{
    const QString r = quotedName(role);
    const bool edit = mode == TypedSqlMode::Edit;
    bool missing = false;
    {
        SqlResult q =
            main.run(QStringLiteral("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                    "c.relnamespace WHERE n.nspname = current_schema() AND "
                                    "c.relkind IN ('r','p','v','m') AND NOT "
                                    "has_any_column_privilege(?, c.oid, 'SELECT')"),
                     {role});
        missing = q.next() && q.value(0).toLongLong() > 0;
    }
    if (missing) {
        const QString schema = quotedName(scalarText(main, QStringLiteral("SELECT current_schema()")));
        grantIfAllowed(main, QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, r));
        main.execute(
            QStringLiteral("GRANT %1 ON ALL TABLES IN SCHEMA %2 TO %3")
                .arg(edit ? QStringLiteral("SELECT, INSERT, UPDATE, DELETE") : QStringLiteral("SELECT"),
                     schema, r));
        if (edit)
            main.execute(
                QStringLiteral("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %1 TO %2").arg(schema, r));
    }
    // A role that may create objects could plant a function the shared connection then calls.
    {
        SqlResult q = main.run(QStringLiteral("SELECT current_schema(), has_schema_privilege(?, "
                                              "current_schema(), 'CREATE')"),
                               {role});
        if (q.next() && q.value(1).toBool())
            throw FinalRefusal(ErrGeneral,
                               QStringLiteral("Every database user may create objects in the schema %1. "
                                              "Ask the database administrator to run: REVOKE CREATE ON "
                                              "SCHEMA %1 FROM PUBLIC")
                                   .arg(q.value(0).toString()));
    }
    for (const TableDef *t : SchemaRegistry::instance().tables(TableScope::Main)) {
        const QSet<QString> secrets = secretColumns(t->name);
        if (secrets.isEmpty()) continue;
        QStringList open;
        bool leaks = false;
        {
            SqlResult q = main.run(QStringLiteral("SELECT a.attname, has_column_privilege(?, a.attrelid, "
                                                  "a.attnum, 'SELECT'), has_column_privilege(?, a.attrelid, "
                                                  "a.attnum, 'UPDATE') FROM pg_attribute a WHERE a.attrelid "
                                                  "= to_regclass(?) AND a.attnum > 0 AND NOT a.attisdropped "
                                                  "ORDER BY a.attnum"),
                                   {role, role, t->name.toLower()});
            while (q.next()) {
                const QString col = q.value(0).toString();
                if (secrets.contains(col.toLower()))
                    leaks = leaks || q.value(1).toBool() || q.value(2).toBool();
                else
                    open << quotedName(col);
            }
        }
        if (open.isEmpty() || (!leaks && !missing)) continue;
        const QString table = quotedName(t->name.toLower());
        main.execute(QStringLiteral("REVOKE ALL ON %1 FROM %2").arg(table, r));
        const QString cols = open.join(QStringLiteral(", "));
        main.execute(QStringLiteral("GRANT SELECT (%1) ON %2 TO %3").arg(cols, table, r));
        if (edit) {
            // No INSERT: a new row would carry a secret of the writer's choosing (or none).
            main.execute(QStringLiteral("GRANT UPDATE (%1) ON %2 TO %3").arg(cols, table, r));
            main.execute(QStringLiteral("GRANT DELETE ON %1 TO %2").arg(table, r));
        }
        // A right given to PUBLIC reaches the role too: that is for the administrator to take back.
        bool stillOpen = false;
        for (const QString &secret : secrets) {
            SqlResult q =
                main.run(QStringLiteral("SELECT has_column_privilege(?, to_regclass(?), ?, 'SELECT')"),
                         {role, t->name.toLower(), secret});
            stillOpen = stillOpen || (q.next() && q.value(0).toBool());
        }
        if (stillOpen)
            throw FinalRefusal(ErrGeneral,
                               QStringLiteral("Every database user may read the passwords of %1. Ask "
                                              "the database administrator to run: REVOKE ALL ON %1 "
                                              "FROM PUBLIC")
                                   .arg(t->name.toLower()));
    }
}

// Makes the role when missing, fences it, brings its rights up to date and sets a fresh password.
QByteArray prepareRole(Connection &main, const QString &role, TypedSqlMode mode)
{
    bool mayCreate = false;
    bool exists = false;
    {
        SqlResult q = main.run(QStringLiteral("SELECT rolcreaterole OR rolsuper, EXISTS (SELECT 1 FROM "
                                              "pg_roles WHERE rolname = ?) FROM pg_roles WHERE rolname = "
                                              "current_user"),
                               {role});
        if (q.next()) {
            mayCreate = q.value(0).toBool();
            exists = q.value(1).toBool();
        }
    }
    if (!mayCreate)
        throw FinalRefusal(ErrGeneral,
                           mayNotMakeRole(scalarText(main, QStringLiteral("SELECT current_user")), role));
    const QByteArray password = oneTimePassword();
    Transaction tx(main);
    if (!exists) main.execute(QStringLiteral("CREATE ROLE %1").arg(quotedName(role)));
    fenceRole(main, role, mode);
    grantIfAllowed(main, QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2")
                             .arg(quotedName(scalarText(main, QStringLiteral("SELECT current_database()"))),
                                  quotedName(role)));
    grantRights(main, role, mode);
    try {
        main.execute(
            QStringLiteral("ALTER ROLE %1 PASSWORD '%2'").arg(quotedName(role), scramVerifier(password)));
    } catch (const DbError &e) {
        // The statement holds only a verifier, but it stays out of the message all the same.
        throw AppError(
            ErrGeneral,
            QStringLiteral("The password of the role %1 could not be set: %2").arg(role, e.message()));
    }
    tx.commit();
    return password;
}

ConnectionSpec roleSpec(const ConnectionSpec &main, const QString &role)
{
    const QHash<QString, QString> opts = parseConninfo(main.text);
    QStringList parts;
    for (auto it = opts.constBegin(); it != opts.constEnd(); ++it)
        if (it.key() != QLatin1String("user") && it.key() != QLatin1String("passfile"))
            parts << it.key() + QLatin1Char('=') + conninfoValue(it.value());
    parts << QStringLiteral("user=") + conninfoValue(role);
    return {DbKind::Postgres, parts.join(QLatin1Char(' '))};
}

std::unique_ptr<Connection> openPostgres(Connection &main, TypedSqlMode mode)
{
    const QString role =
        typedSqlRoleName(scalarText(main, QStringLiteral("SELECT current_database()")), mode);
    // The role is prepared on a connection of its own: committed before the log-on whatever the shared
    // connection has open.
    auto admin = main.openSibling();
    // Another PC opening the same window at the same moment sets its own password, or changes the role
    // at once: one more try then succeeds.
    constexpr int kTries = 3;
    for (int attempt = 1;; ++attempt) {
        try {
            const QByteArray password = prepareRole(*admin, role, mode);
            auto conn = Connection::open(roleSpec(main.connSpec(), role), QString::fromLatin1(password));
            conn->setTableScope(main.tableScope());
            if (mode == TypedSqlMode::Read)
                conn->run(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
            return conn;
        } catch (const FinalRefusal &) {
            throw;
        } catch (const AppError &e) {
            if (attempt >= kTries)
                throw AppError(ErrGeneral,
                               QStringLiteral("Typed statements run under the database role %1, "
                                              "which could not be prepared or log on: %2. Ask the "
                                              "database administrator to let %1 log on with a "
                                              "password from this PC.")
                                   .arg(role, e.message()));
            QThread::msleep(50 * attempt);
        }
    }
}

} // namespace

QString typedSqlRoleName(const QString &databaseName, TypedSqlMode mode)
{
    QString db;
    for (const QChar ch : databaseName.toLower())
        db += (ch.isLetterOrNumber() && ch.unicode() < 128) ? ch : QLatin1Char('_');
    return (mode == TypedSqlMode::Read ? QStringLiteral("drav_reader_") : QStringLiteral("drav_editor_")) +
           db.left(48);
}

std::unique_ptr<Connection> openTypedSqlConnection(Connection &main, TypedSqlMode mode)
{
    return main.isSqliteDb() ? openSqlite(main, mode) : openPostgres(main, mode);
}

} // namespace drav
