/*
 * Decides from a catalogue whether a database is blank, this program's or another's, and writes
 * and counts the row that marks it as this program's. The decision reads only the catalogue and
 * the schema registry, so the upgrade can ask for it before it plans a change and once more under
 * its lock. The mark is written last, in the same transaction as the tables and default rows.
 */
#include "core/schema/SchemaMark.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/QueryLog.h"
#include "core/db/StatementObserver.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"
#include "core/schema/SchemaCatalogue.h"

#include <algorithm>

namespace drav {

// The SQL texts below and creationOrder() in SchemaRegistry.cpp spell this name out, so a new name
// has to be set there too.
const QString kSchemaMarkTable = QStringLiteral("drav_schema_mark");

namespace {

// Goes between quotes as it stands in schemaMarkCountSql, so it must hold no single quote. With
// another value the rows already written would no longer match.
const QString kProgram = QStringLiteral("DRAVOLIN");

// The keys are split at the commas and not trimmed, so a space after a comma would become part of
// the name looked up.
struct CoreTable {
    const char *name;
    const char *keys;
};

// Tables every release of the program made, with the columns it finds them by.
const CoreTable kCoreTables[] = {
    {"bill", "billno,tc"},    {"billtr", "billno,tc,icode"},  {"item", "code,name"},
    {"CLIENT", "code,name"},  {"accounts", "acode,drcr,amt"}, {"systun", "code,value"},
    {"USERROLE", "username"},
};

bool holdsColumns(const SchemaCatalogue::Table &t, const QStringList &columns)
{
    return std::all_of(columns.begin(), columns.end(), [&t](const QString &c) { return t.hasColumn(c); });
}

bool hasCoreTables(const SchemaCatalogue &cat)
{
    return std::all_of(std::begin(kCoreTables), std::end(kCoreTables), [&cat](const CoreTable &core) {
        const SchemaCatalogue::Table *t = cat.table(QString::fromLatin1(core.name));
        return t && holdsColumns(*t, QString::fromLatin1(core.keys).split(QLatin1Char(',')));
    });
}

// The tables the program's own logs make on a connection of their own, even before the first login ends.
bool isLogTable(const QString &name)
{
    for (const TableDef *t : {&errorReportTable(), &longStatementTable(), &queryAnalysisTable()})
        if (t->name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A registry table as the program makes it: its key columns (or its first), and no column of another's.
bool lookedMadeByUs(const SchemaCatalogue::Table &have, const TableDef &def)
{
    QStringList keys = def.primaryKey;
    if (keys.isEmpty() && !def.columns.isEmpty()) keys << def.columns.first().name;
    if (!holdsColumns(have, keys)) return false;
    return std::all_of(have.columns.begin(), have.columns.end(),
                       [&def](const QString &c) { return def.column(c) != nullptr; });
}

} // namespace

DatabaseOwner databaseOwner(const SchemaCatalogue &cat)
{
    registerSchema();
    QStringList names = cat.tableNames();
    // SQLite keeps tables of its own under sqlite_, such as sqlite_sequence. Left in, they would
    // keep a database without user tables from counting as blank.
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString &n) { return n.startsWith(QLatin1String("sqlite_")); }),
                names.end());
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    if (names.isEmpty()) return {DatabaseOwner::Kind::Blank, {}};
    // The table alone decides here; the upgrade checks for this program's row in it through
    // schemaMarkCountSql.
    if (cat.table(kSchemaMarkTable)) return {DatabaseOwner::Kind::Marked, {}};
    if (hasCoreTables(cat)) return {DatabaseOwner::Kind::Unmarked, {}};
    // A table of a name the program does not use is named first; then one of its names made otherwise.
    QString unknown, otherwise;
    for (const QString &n : names) {
        if (isLogTable(n)) continue;
        const TableDef *def = SchemaRegistry::instance().table(n, TableScope::Main);
        // A definition of another scope counts as unknown, like no definition. With a well-formed
        // item table and a table zoo, the answer is Foreign, naming zoo.
        if (!def || def->scope != TableScope::Main) {
            if (unknown.isEmpty()) unknown = n;
        } else if (otherwise.isEmpty() && !lookedMadeByUs(*cat.table(n), *def)) {
            otherwise = n;
        }
    }
    if (!unknown.isEmpty()) return {DatabaseOwner::Kind::Foreign, unknown};
    if (!otherwise.isEmpty()) return {DatabaseOwner::Kind::Foreign, otherwise};
    return {DatabaseOwner::Kind::Unmarked, {}};
}

QString foreignDatabaseMessage(const QString &table)
{
    return QStringLiteral("This database was not made by this program: it holds the table %1, which this "
                          "program did not make. Nothing has been changed.\n\nChoose an empty database or "
                          "this shop's own database in the connection settings.")
        .arg(table);
}

int writeSchemaMark(Connection &conn)
{
    registerSchema();
    // The count below reads this table, so it has to exist first.
    ensureTable(conn, *SchemaRegistry::instance().table(kSchemaMarkTable, TableScope::Main));
    {
        SqlResult q =
            conn.run(QStringLiteral("SELECT count(*) FROM drav_schema_mark WHERE program = ?"), {kProgram});
        if (q.next() && q.value(0).toInt() > 0) return 0;
    }
    return conn.execute(
        QStringLiteral("INSERT INTO drav_schema_mark (program, version, marked) VALUES (?, ?, ?)"),
        {kProgram, app().version, getServerDate(&conn)});
}

// Bracketed to stand as one column of a larger SELECT. The mark's table must exist:
// defaultRowsPresent runs only when the upgrade plan is empty, so no table is missing.
QString schemaMarkCountSql()
{
    return QStringLiteral("(SELECT count(*) FROM drav_schema_mark WHERE program = '%1')").arg(kProgram);
}

} // namespace drav
