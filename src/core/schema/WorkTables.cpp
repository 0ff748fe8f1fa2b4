#include "core/AppError.h"
#include "core/db/Connection.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"

namespace drav {

namespace {

// The columns of this connection's own TEMP table of that name (none when it has no such table); a main
// table of the same name is not looked at.
QStringList tempColumns(Connection &conn, const QString &table)
{
    QStringList out;
    SqlResult q = conn.isSqliteDb()
                      ? conn.run(QStringLiteral("SELECT name FROM pragma_table_info(?, 'temp')"), {table})
                      : conn.run(QStringLiteral("SELECT a.attname::text FROM pg_catalog.pg_attribute a "
                                                "JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
                                                "WHERE c.relnamespace = pg_catalog.pg_my_temp_schema() "
                                                "AND c.relname = lower(?) AND a.attnum > 0 AND NOT a.attisdropped "
                                                "ORDER BY a.attnum"),
                                 {table});
    while (q.next()) out << q.value(0).toString();
    return out;
}

} // namespace

void createWorkTable(Connection &conn, const TableDef &table)
{
    if (!isPlainIdentifier(table.name))
        throw AppError(ErrGeneral, QStringLiteral("Not a table name: ") + table.name);
    const QStringList have = tempColumns(conn, table.name);
    if (have.isEmpty()) {
        conn.execute(createTableSql(conn, table, true));
        return;
    }
    // Qualified, so that a main table of the same name is never altered.
    const QString qualified = (conn.isSqliteDb() ? QStringLiteral("temp.") : QStringLiteral("pg_temp.")) + table.name;
    for (const ColumnDef &c : table.columns)
        if (!have.contains(c.name, Qt::CaseInsensitive)) conn.execute(addColumnSql(conn, qualified, c));
}

void createWorkTable(Connection &conn, const QString &name)
{
    registerSchema();
    const TableDef *t = SchemaRegistry::instance().table(name);
    if (!t || t->scope != TableScope::Temp)
        throw AppError(ErrGeneral, QStringLiteral("Not a work table: ") + name);
    createWorkTable(conn, *t);
}

} // namespace drav
