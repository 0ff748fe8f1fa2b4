#include "core/db/TypedSqlFence.h"

#include "core/db/Connection.h"
#include "core/db/Conninfo.h"
#include "core/db/SchemaTypes.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace drav::typedsql {

QString scalarText(Connection &conn, const QString &sql)
{
    SqlResult q = conn.run(sql);
    return q.next() ? q.value(0).toString() : QString();
}

namespace {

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

bool isSuperuser(Connection &main)
{
    return scalarText(main,
                      QStringLiteral("SELECT rolsuper::text FROM pg_roles WHERE rolname = current_user")) ==
           QLatin1String("true");
}

// What the group needs a superuser for (its attributes, the locking functions' rights), told to a database
// user that is none; `mayCreateRoles` whether that user may then make the sessions' roles.
FinalRefusal needsSuperuserOnce(Connection &main, const QString &group, bool mayCreateRoles)
{
    const QString user = scalarText(main, QStringLiteral("SELECT current_user"));
    QString text = QStringLiteral("Run Command and the layouts' template queries run typed statements under "
                                  "database roles of their own (the group %1), which a superuser of the "
                                  "database server must prepare once; the database user %2 is not one. Ask "
                                  "the database's administrator to log on to this program once as a "
                                  "superuser (such as postgres) and, in Run Command, run one query and, "
                                  "after the unlock (F3), one change: the first query prepares the reading "
                                  "role, the first change the editing one. Opening Run Command alone "
                                  "prepares neither.")
                       .arg(group, user);
    if (!mayCreateRoles)
        text += QStringLiteral(" %1 then also needs the right to create roles (ALTER ROLE %1 CREATEROLE).")
                    .arg(user);
    text += QStringLiteral(" Everything else in the program works as it is.");
    return FinalRefusal(ErrGeneral, text);
}

QString mayNotMakeRole(const QString &user, const QString &role)
{
    return QStringLiteral("Typed statements run under the database role %1, which the database user %2 may "
                          "not make or update. Ask the database administrator to give %2 the right to "
                          "create roles (ALTER ROLE %2 CREATEROLE), then open this window again.")
        .arg(role, user);
}

// Drops every way the group could reach more than its grants: role attributes (it never logs on itself) and
// memberships (SET ROLE would reach them whatever INHERIT says).
// Only a superuser may name the superuser attribute, so a group already fenced is left as it is for anyone
// else; one that is not is refused to them.
void fenceGroup(Connection &main, const QString &group, bool superuser, bool mayCreateRoles)
{
    const QString r = quotedName(group);
    const bool open =
        scalarText(main, QStringLiteral("SELECT (rolcanlogin OR rolsuper OR rolcreatedb OR rolcreaterole OR "
                                        "rolinherit OR rolreplication OR rolbypassrls)::text FROM pg_roles "
                                        "WHERE rolname = '%1'")
                             .arg(QString(group).replace(QLatin1Char('\''), QLatin1String("''")))) !=
        QLatin1String("false");
    if (!superuser && open) throw needsSuperuserOnce(main, group, mayCreateRoles);
    if (superuser)
        main.execute(QStringLiteral("ALTER ROLE %1 NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT "
                                    "NOREPLICATION NOBYPASSRLS PASSWORD NULL")
                         .arg(r));
    QStringList memberOf;
    {
        SqlResult q = main.run(QStringLiteral("SELECT g.rolname FROM pg_auth_members m JOIN pg_roles g ON "
                                              "g.oid = m.roleid JOIN pg_roles u ON u.oid = m.member WHERE "
                                              "u.rolname = ?"),
                               {group});
        while (q.next())
            memberOf << q.value(0).toString();
    }
    for (const QString &g : memberOf)
        main.execute(QStringLiteral("REVOKE %1 FROM %2").arg(quotedName(g), r));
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

// The secret settings' rows stay out of the group's sight and reach: a row policy on systun (every other role
// sees every row) that the group's members meet, made once and kept with the table.
void fenceSecretRows(Connection &main, const QString &group)
{
    bool secured = false, everyRow = false, ownRow = false;
    {
        SqlResult q =
            main.run(QStringLiteral("SELECT c.relrowsecurity, EXISTS (SELECT 1 FROM pg_policy p WHERE "
                                    "p.polrelid = c.oid AND p.polname = 'drav_every_row'), EXISTS "
                                    "(SELECT 1 FROM pg_policy p WHERE p.polrelid = c.oid AND "
                                    "p.polname = ?) FROM pg_class c WHERE c.oid = to_regclass(?)"),
                     {group, kSettingsTable});
        if (!q.next()) return; // no settings table yet
        secured = q.value(0).toBool();
        everyRow = q.value(1).toBool();
        ownRow = q.value(2).toBool();
    }
    if (secured && everyRow && ownRow) return;
    const QString table = kSettingsTable;
    const QString condition = publicSettingsCondition(QStringLiteral("code::text"));
    try {
        Transaction sp(main);
        if (!everyRow)
            main.execute(QStringLiteral("CREATE POLICY drav_every_row ON %1 AS PERMISSIVE FOR ALL TO PUBLIC "
                                        "USING (true) WITH CHECK (true)")
                             .arg(table));
        if (!ownRow)
            main.execute(QStringLiteral("CREATE POLICY %1 ON %2 AS RESTRICTIVE FOR ALL TO %1 USING (%3) WITH "
                                        "CHECK (%3)")
                             .arg(quotedName(group), table, condition));
        if (!secured) main.execute(QStringLiteral("ALTER TABLE %1 ENABLE ROW LEVEL SECURITY").arg(table));
        sp.commit();
    } catch (const DbError &) {
        const QString user = scalarText(main, QStringLiteral("SELECT current_user"));
        throw FinalRefusal(ErrGeneral,
                           QStringLiteral("The settings table %1 belongs to another database user, so the "
                                          "password settings in it cannot be kept from typed statements. Ask "
                                          "the database administrator to run: ALTER TABLE %1 OWNER TO %2")
                               .arg(table, user));
    }
}

// The advisory-lock functions that take a lock, as this server's version has them (the unlocking ones stay
// open: they only give back what the caller holds).
const QString kTakesAdvisoryLock = QStringLiteral("p.pronamespace = 'pg_catalog'::regnamespace AND p.proname "
                                                  "~ '^pg_(try_)?advisory_(xact_)?lock(_shared)?$'");

// The roles that keep taking advisory locks once PUBLIC may not: every role but the typed-statement groups
// and their sessions (of any database) and the server's predefined ones.
const QString kLockKeepers = QStringLiteral(
    "r.rolname !~ '^pg_' AND r.rolname !~ '^drav_(reader|editor)_' AND r.rolname <> 'drav_lock_keepers'");

// The functions are granted to one group, and the keepers are made its members: a membership holds nothing in
// any database, so a role can still be dropped as before, where a grant by name in each database would hold
// it.
const QString kKeepersGroup = QStringLiteral("drav_lock_keepers");

// The group, made once for the server (two PCs making it at once: the second finds it made).
void makeKeepersGroup(Connection &main)
{
    if (scalarText(main,
                   QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = 'drav_lock_keepers'")) ==
        QLatin1String("0"))
        grantIfAllowed(main, QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(kKeepersGroup));
}

// The books, the number series and the stock are held by advisory locks: a typed statement that took one
// (pg_advisory_xact_lock with a pg_sleep) would keep every save of every PC waiting behind it. EXECUTE on the
// locking functions is PUBLIC's, which no per-role REVOKE can take away, so PUBLIC loses it and every other
// role of the server gets it through the keepers' group; a role made since joins it at a superuser's next
// log-on or opening.
void fenceAdvisoryLocks(Connection &main, const QString &group, bool superuser, bool mayCreateRoles)
{
    QStringList functions;
    bool groupMayLock = false;
    {
        SqlResult q = main.run(QStringLiteral("SELECT p.oid::regprocedure::text, has_function_privilege(?, "
                                              "p.oid, 'EXECUTE') FROM pg_proc p WHERE %1 ORDER BY 1")
                                   .arg(kTakesAdvisoryLock),
                               {group});
        while (q.next()) {
            functions << q.value(0).toString();
            groupMayLock = groupMayLock || q.value(1).toBool();
        }
    }
    if (functions.isEmpty()) return;
    // Only the functions' owner may grant them: anyone else leaves the keepers to a superuser's log-on.
    if (!superuser) {
        if (groupMayLock) throw needsSuperuserOnce(main, group, mayCreateRoles);
        return;
    }
    const QString list = functions.join(QStringLiteral(", "));
    QStringList keepers;
    {
        // While PUBLIC still may, every keeper is named; afterwards only those that lack a function.
        SqlResult q = main.run(
            QStringLiteral("SELECT r.rolname FROM pg_roles r WHERE %1 AND (%3 OR EXISTS (SELECT 1 FROM "
                           "pg_proc p WHERE %2 AND NOT has_function_privilege(r.oid, p.oid, 'EXECUTE'))) "
                           "ORDER BY 1")
                .arg(kLockKeepers, kTakesAdvisoryLock,
                     groupMayLock ? QStringLiteral("true") : QStringLiteral("false")));
        while (q.next())
            keepers << quotedName(q.value(0).toString());
    }
    // Granted and taken from PUBLIC together, or neither: a keeper left out would find its saves refused.
    // Only the functions' owner (a superuser) may; anyone else gets a warning and no change, seen below.
    if (!keepers.isEmpty() || groupMayLock) {
        try {
            makeKeepersGroup(main);
            Transaction sp(main);
            main.execute(QStringLiteral("GRANT EXECUTE ON FUNCTION %1 TO %2").arg(list, kKeepersGroup));
            if (!keepers.isEmpty())
                main.execute(
                    QStringLiteral("GRANT %1 TO %2").arg(kKeepersGroup, keepers.join(QStringLiteral(", "))));
            if (groupMayLock)
                main.execute(QStringLiteral("REVOKE EXECUTE ON FUNCTION %1 FROM PUBLIC").arg(list));
            sp.commit();
        } catch (const DbError &e) {
            // A role dropped meanwhile (another PC's session ending): the next try names the roles again.
            throw AppError(
                ErrGeneral,
                QStringLiteral("The locks could not be kept from typed statements: %1").arg(e.message()));
        }
    }
    SqlResult q = main.run(
        QStringLiteral("SELECT bool_or(has_function_privilege(?, p.oid, 'EXECUTE')) FROM pg_proc p WHERE %1")
            .arg(kTakesAdvisoryLock),
        {group});
    if (q.next() && q.value(0).toBool())
        throw FinalRefusal(
            ErrGeneral, QStringLiteral("Every database user may take the locks that keep the books "
                                       "whole, so a typed statement could hold every save. Ask the "
                                       "database administrator to run, in this database: GRANT EXECUTE "
                                       "ON FUNCTION %1 TO %2; REVOKE EXECUTE ON FUNCTION %1 FROM PUBLIC")
                            .arg(list, quotedName(scalarText(main, QStringLiteral("SELECT current_user")))));
}

// Makes the group when missing, fences it and brings its rights up to date.
void prepareGroup(Connection &main, const QString &group, TypedSqlMode mode)
{
    bool mayCreate = false;
    bool exists = false;
    {
        SqlResult q = main.run(QStringLiteral("SELECT rolcreaterole OR rolsuper, EXISTS (SELECT 1 FROM "
                                              "pg_roles WHERE rolname = ?) FROM pg_roles WHERE rolname = "
                                              "current_user"),
                               {group});
        if (q.next()) {
            mayCreate = q.value(0).toBool();
            exists = q.value(1).toBool();
        }
    }
    const bool superuser = isSuperuser(main);
    // A group made by anyone else would keep the attributes only a superuser can take away.
    if (!superuser && !exists) throw needsSuperuserOnce(main, group, mayCreate);
    if (!mayCreate)
        throw FinalRefusal(ErrGeneral,
                           mayNotMakeRole(scalarText(main, QStringLiteral("SELECT current_user")), group));
    if (!exists) main.execute(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(quotedName(group)));
    fenceGroup(main, group, superuser, mayCreate);
    grantIfAllowed(main, QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2")
                             .arg(quotedName(scalarText(main, QStringLiteral("SELECT current_database()"))),
                                  quotedName(group)));
    grantRights(main, group, mode);
    fenceSecretRows(main, group);
    fenceAdvisoryLocks(main, group, superuser, mayCreate);
}

// The sessions' roles of the group that a program left behind: their log-on time is over and no session
// runs under them.
void dropLeftSessionRoles(Connection &main, const QString &group)
{
    QStringList left;
    {
        SqlResult q =
            main.run(QStringLiteral("SELECT r.rolname FROM pg_roles r JOIN pg_auth_members m ON m.member "
                                    "= r.oid JOIN pg_roles g ON g.oid = m.roleid WHERE g.rolname = ? "
                                    "AND r.rolcanlogin AND r.rolvaliduntil < now() AND NOT EXISTS "
                                    "(SELECT 1 FROM pg_stat_activity a WHERE a.usesysid = r.oid)"),
                     {group});
        while (q.next())
            left << q.value(0).toString();
    }
    for (const QString &role : left)
        if (role.startsWith(group + QLatin1Char('_')))
            grantIfAllowed(main, QStringLiteral("DROP ROLE IF EXISTS %1").arg(quotedName(role)));
}

// A log-on role for one session: a member of the group (its rights and its row policy), nothing else, one
// connection at a time, its password good for the next minutes only.
SessionRole makeSessionRole(Connection &main, const QString &group, TypedSqlMode mode)
{
    SessionRole made;
    made.name =
        group + QLatin1Char('_') + QString::number(QRandomGenerator::system()->generate() | 0x10000000u, 16);
    made.password = oneTimePassword();
    const QString r = quotedName(made.name);
    const QString validUntil =
        scalarText(main, QStringLiteral("SELECT (now() + interval '10 minutes')::text"))
            .replace(QLatin1Char('\''), QString());
    main.execute(
        QStringLiteral("CREATE ROLE %1 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE INHERIT NOREPLICATION "
                       "NOBYPASSRLS CONNECTION LIMIT 1 VALID UNTIL '%2' IN ROLE %3")
            .arg(r, validUntil, quotedName(group)));
    main.execute(QStringLiteral("ALTER ROLE %1 SET default_transaction_read_only = %2")
                     .arg(r, mode == TypedSqlMode::Read ? QStringLiteral("on") : QStringLiteral("off")));
    main.execute(QStringLiteral("ALTER ROLE %1 SET statement_timeout = '%2s'")
                     .arg(r)
                     .arg(TypedSqlSession::statementSeconds(mode)));
    main.execute(QStringLiteral("ALTER ROLE %1 SET lock_timeout = '%2s'")
                     .arg(r)
                     .arg(TypedSqlSession::kLockWaitSeconds));
    try {
        main.execute(QStringLiteral("ALTER ROLE %1 PASSWORD '%2'").arg(r, scramVerifier(made.password)));
    } catch (const DbError &e) {
        // The statement holds only a verifier, but it stays out of the message all the same.
        throw AppError(
            ErrGeneral,
            QStringLiteral("The password of the role %1 could not be set: %2").arg(made.name, e.message()));
    }
    return made;
}

} // namespace

SessionRole prepareSessionRole(Connection &admin, const QString &group, TypedSqlMode mode)
{
    prepareGroup(admin, group, mode);
    dropLeftSessionRoles(admin, group);
    return makeSessionRole(admin, group, mode);
}

void dropRoleIfAllowed(Connection &admin, const QString &role)
{
    grantIfAllowed(admin, QStringLiteral("DROP ROLE IF EXISTS %1").arg(quotedName(role)));
}

ConnectionSpec sessionRoleSpec(const ConnectionSpec &main, const QString &role)
{
    const QHash<QString, QString> opts = parseConninfo(main.text);
    QStringList parts;
    for (auto it = opts.constBegin(); it != opts.constEnd(); ++it)
        if (it.key() != QLatin1String("user") && it.key() != QLatin1String("passfile"))
            parts << it.key() + QLatin1Char('=') + conninfoValue(it.value());
    parts << QStringLiteral("user=") + conninfoValue(role);
    return {DbKind::Postgres, parts.join(QLatin1Char(' '))};
}

} // namespace drav::typedsql

namespace drav {

QString lockRightsRefusal(Connection &conn)
{
    using namespace typedsql;
    if (!conn.isPostgresDb()) return {};
    if (isSuperuser(conn)) {
        QStringList lacking;
        {
            SqlResult q =
                conn.run(QStringLiteral("SELECT r.rolname FROM pg_roles r WHERE %1 AND EXISTS (SELECT 1 "
                                        "FROM pg_proc p WHERE %2 AND NOT has_function_privilege(r.oid, "
                                        "p.oid, 'EXECUTE')) ORDER BY 1")
                             .arg(kLockKeepers, kTakesAdvisoryLock));
            while (q.next())
                lacking << quotedName(q.value(0).toString());
        }
        if (!lacking.isEmpty()) {
            // A role dropped meanwhile fails the grant: the next superuser's log-on names the roles again.
            makeKeepersGroup(conn);
            grantIfAllowed(
                conn,
                QStringLiteral("GRANT %1 TO %2").arg(kKeepersGroup, lacking.join(QStringLiteral(", "))));
        }
    }
    // The locks the log-on and the saves take: the books, series, stock and bill history by one number, the
    // stock's classes by two.
    static const QString kUsed = QStringLiteral(
        "pg_catalog.pg_advisory_xact_lock(bigint), pg_catalog.pg_advisory_xact_lock(integer, integer)");
    SqlResult q = conn.run(
        QStringLiteral("SELECT current_user, has_function_privilege(current_user, "
                       "'pg_catalog.pg_advisory_xact_lock(bigint)', 'EXECUTE') AND "
                       "has_function_privilege(current_user, 'pg_catalog.pg_advisory_xact_lock(integer, "
                       "integer)', 'EXECUTE')"));
    if (!q.next() || q.value(1).toBool()) return {};
    const QString user = q.value(0).toString();
    q.finish();
    return QStringLiteral(
               "The database user %1 may not take the locks that keep the books, the number series "
               "and the stock whole, so it can neither log on nor save. Ask the database's "
               "administrator to run, in this database: GRANT EXECUTE ON FUNCTION %2 TO %3 (or to "
               "log on to this program once as a superuser, which gives them to every user of the "
               "shop).")
        .arg(user, kUsed, quotedName(user));
}

} // namespace drav
