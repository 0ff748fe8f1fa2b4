#include "core/AppError.h"
#include "core/db/Connection.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/schema/SchemaMark.h"

#include <QSet>

namespace drav {

namespace {

// Key of the PostgreSQL advisory lock that lets one PC at a time change the schema.
constexpr qint64 kSchemaLockKey = 0x44524156534348LL;

struct Step {
    QString sql;
    QString what;
    bool fatal = true; // a table or column; keys and indexes may be held back by existing rows
};

struct TcmasRow {
    const char *code;
    const char *name;
    int pos;
};

// Receipts into stock sort before the sale and the issues within a day, a purchase return last.
const TcmasRow kTcmasRows[] = {
    {"PU", "Purchase", 1},
    {"CG", "Purchase", 5},
    {"SR", "Sale Return", 10},
    {"JR", "Receive from Job Work", 20},
    {"DR", "Receive from Department", 30},
    {"SA", "Sale", 100},
    {"FI", "Issue to Job Work", 110},
    {"DI", "Issue to Department", 120},
    {"PR", "Purchase Return", 130},
};

const char *const kPayTypes[][2] = {{"C", "CASH"}, {"B", "BANK"}, {"D", "DRAFT"}, {"R", "Credit Card"}};

// An older table without its key gets it now: a key constraint on PostgreSQL; SQLite cannot add one to an
// existing table, so there a unique index of the key's name stands for it.
QString addPrimaryKeySql(const Connection &conn, const TableDef &t)
{
    QStringList keys;
    for (const QString &k : t.primaryKey)
        keys << conn.dialect().quoteIdent(k);
    if (conn.isSqliteDb())
        return QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
            .arg(primaryKeyName(t), t.name, keys.join(QLatin1Char(',')));
    return QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 PRIMARY KEY (%3)")
        .arg(t.name, primaryKeyName(t), keys.join(QLatin1Char(',')));
}

QList<Step> planUpgrade(const Connection &conn, const SchemaCatalogue &cat)
{
    QList<Step> steps;
    if (conn.isPostgresDb() && !cat.hasCitext())
        steps << Step{QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"),
                      QStringLiteral("The citext extension")};
    for (const TableDef *t : SchemaRegistry::instance().tables(TableScope::Main)) {
        const SchemaCatalogue::Table *have = cat.table(t->name);
        if (!have) {
            steps << Step{createTableSql(conn, *t), QStringLiteral("Table ") + t->name};
            continue;
        }
        for (const ColumnDef &c : t->columns)
            if (!have->hasColumn(c.name))
                steps << Step{addColumnSql(conn, t->name, c),
                              QStringLiteral("Column %1 of table %2").arg(c.name, t->name)};
        if (!t->primaryKey.isEmpty() && !have->hasPrimaryKey && !cat.hasIndex(primaryKeyName(*t)))
            steps << Step{addPrimaryKeySql(conn, *t),
                          QStringLiteral("Setting primary key for table ") + t->name, false};
    }
    for (const SchemaIndex &ix : schemaIndexes(conn.kind()))
        if (!cat.hasIndex(ix.index.name))
            steps << Step{schemaIndexSql(conn, ix),
                          QStringLiteral("Index %1 on %2").arg(ix.index.name, ix.table), false};
    for (const QString &name : retiredIndexes(conn.kind()))
        if (cat.hasIndex(name))
            steps << Step{QStringLiteral("DROP INDEX IF EXISTS %1").arg(name),
                          QStringLiteral("Index %1, replaced").arg(name), false};
    return steps;
}

QStringList tcmasCodes()
{
    QStringList codes;
    for (const TcmasRow &r : kTcmasRows)
        codes << QString::fromLatin1(r.code);
    return codes;
}

// True when tcmas holds every default code, PAYTYPE is not empty and the mark is written.
bool defaultRowsPresent(Connection &conn)
{
    const SqlPart in = conn.dialect().inList(QStringLiteral("code"), tcmasCodes());
    SqlResult q = conn.run(
        QStringLiteral("SELECT (SELECT count(*) FROM tcmas WHERE %1), (SELECT count(*) FROM PAYTYPE), %2")
            .arg(in.sql, schemaMarkCountSql()),
        in.params);
    const bool present = q.next() && q.value(0).toInt() == int(std::size(kTcmasRows)) &&
                         q.value(1).toInt() > 0 && q.value(2).toInt() > 0;
    q.finish();
    return present;
}

// The default rows: missing tcmas codes (existing ones keep their name and position), and the payment
// types while PAYTYPE is empty. Runs under the upgrade's lock, so the checks hold until the commit.
int addDefaultRows(Connection &conn)
{
    QSet<QString> have;
    {
        SqlResult q = conn.run(QStringLiteral("SELECT code FROM tcmas"));
        while (q.next())
            have.insert(q.value(0).toString().trimmed().toUpper());
    }
    const QString ignore = conn.dialect().insertIgnoreSuffix();
    int added = 0;
    for (const TcmasRow &r : kTcmasRows) {
        if (have.contains(QString::fromLatin1(r.code))) continue;
        added += conn.execute(QStringLiteral("INSERT INTO tcmas (code, name, pos) VALUES (?, ?, ?)") + ignore,
                              {QString::fromLatin1(r.code), QString::fromLatin1(r.name), r.pos});
    }
    int payTypes = 0;
    {
        SqlResult q = conn.run(QStringLiteral("SELECT count(*) FROM PAYTYPE"));
        payTypes = q.next() ? q.value(0).toInt() : 0;
    }
    if (payTypes == 0) {
        for (const auto &p : kPayTypes)
            added += conn.execute(QStringLiteral("INSERT INTO PAYTYPE (code, name) VALUES (?, ?)") + ignore,
                                  {QString::fromLatin1(p[0]), QString::fromLatin1(p[1])});
    }
    return added;
}

// Why a key or index was held back: rows sharing a code, or whatever else the database said.
QString keyFailureReason(const DbError &e)
{
    const bool duplicates =
        e.nativeCode() == QLatin1String("23505") ||
        e.message().contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive) ||
        e.message().contains(QLatin1String("could not create unique index"), Qt::CaseInsensitive);
    if (duplicates)
        return QStringLiteral("existing rows share a code; remove the duplicates and log in again.");
    return QStringLiteral("the database refused it: ") + e.message().simplified();
}

// Another program's database is refused before anything is written to it.
void refuseForeign(const SchemaCatalogue &cat)
{
    const DatabaseOwner owner = databaseOwner(cat);
    if (owner.kind == DatabaseOwner::Kind::Foreign)
        throw AppError(ErrGeneral, foreignDatabaseMessage(owner.table));
}

QString failureMessage(const QString &what, const QString &why)
{
    return QStringLiteral("The database could not be brought up to date, so the login cannot go on. "
                          "Nothing has been changed.\n\n%1: %2")
        .arg(what, why);
}

// The upgrade from a catalogue read just before; what it did goes into `stats`.
void upgradeFrom(Connection &conn, SchemaCatalogue cat, UpgradeStats &stats)
{
    registerSchema();
    refuseForeign(cat);
    QList<Step> steps = planUpgrade(conn, cat);
    if (steps.isEmpty() && defaultRowsPresent(conn)) return;
    {
        Transaction tx(conn);
        if (conn.isPostgresDb()) {
            // Another PC may be upgrading: wait for it, then look again at what it left to do.
            conn.run(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {kSchemaLockKey});
        }
        cat = SchemaCatalogue::read(conn);
        ++stats.catalogueReads;
        refuseForeign(cat);
        steps = planUpgrade(conn, cat);
        for (const Step &step : steps) {
            ++stats.ddlStatements;
            if (step.fatal) {
                try {
                    conn.execute(step.sql);
                } catch (const DbError &e) {
                    throw AppError(ErrGeneral, failureMessage(step.what, e.message()));
                }
                continue;
            }
            Transaction savepoint(conn);
            try {
                conn.execute(step.sql);
                savepoint.commit();
            } catch (const DbError &e) {
                stats.keyFailures << step.what + QStringLiteral(": ") + keyFailureReason(e);
            }
        }
        try {
            stats.defaultRows = addDefaultRows(conn);
            writeSchemaMark(conn);
        } catch (const DbError &e) {
            throw AppError(ErrGeneral, failureMessage(QStringLiteral("The default rows"), e.message()));
        }
        tx.commit();
    }
    conn.clearStatementCache();
}

} // namespace

Outcome upgradeSchema(Connection &conn, UpgradeStats *statsOut)
{
    registerSchema();
    UpgradeStats stats;
    stats.catalogueReads = 1;
    upgradeFrom(conn, SchemaCatalogue::read(conn), stats);
    if (statsOut) *statsOut = stats;
    return keyFailureNotice(stats);
}

Outcome upgradeSchema(Connection &conn, const SchemaCatalogue &known, UpgradeStats *statsOut)
{
    UpgradeStats stats;
    upgradeFrom(conn, known, stats);
    if (statsOut) *statsOut = stats;
    return keyFailureNotice(stats);
}

QString primaryKeyName(const TableDef &t)
{
    return QStringLiteral("pk_") + t.name + QLatin1Char('_') + t.primaryKey.first();
}

Outcome keyFailureNotice(const UpgradeStats &stats)
{
    Outcome o;
    o.done = true;
    if (!stats.keyFailures.isEmpty())
        o.tell(
            QStringLiteral("Some keys or indexes could not be set; the program goes on without them.\n\n") +
                stats.keyFailures.join(QLatin1Char('\n')),
            MsgIcon::Exclamation);
    return o;
}

} // namespace drav
