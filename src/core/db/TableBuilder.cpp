/*
 * Turns table, column and index definitions into SQL text in the connection's dialect, and brings
 * a table in the database up to its definition. The functions that build SQL run nothing, and the
 * catalog readers change nothing; ensureTable joins the two, reading which columns are there and
 * then running one CREATE or an ALTER for each column lacking. Column names are quoted through the
 * dialect, while table and index names enter the text as given. That lets a qualified name such as
 * temp.x pass, and is why ensureTable tests the plain name first.
 */
#include "core/db/TableBuilder.h"

#include "core/AppError.h"
#include "core/db/Connection.h"

namespace drav {

namespace {

// The default goes in as SQL text, not as a quoted value, so a text default must bring its own
// quotes.
QString columnSql(const Dialect &d, const ColumnDef &c, bool inCreate)
{
    QString s = d.quoteIdent(c.name) + QLatin1Char(' ') + d.columnType(c);
    if (!c.defaultValue.isEmpty()) s += QStringLiteral(" DEFAULT ") + c.defaultValue;
    // A column added later cannot be NOT NULL without a default on existing rows.
    if (c.notNull && (inCreate || !c.defaultValue.isEmpty())) s += QStringLiteral(" NOT NULL");
    return s;
}

} // namespace

QString createTableSql(const Connection &conn, const TableDef &table, bool temporary)
{
    const Dialect &d = conn.dialect();
    QStringList parts;
    for (const ColumnDef &c : table.columns)
        parts << columnSql(d, c, true);
    // The key is a clause of the table rather than of a column, so that it can span several
    // columns; an empty key leaves the clause out.
    if (!table.primaryKey.isEmpty()) {
        QStringList keys;
        for (const QString &k : table.primaryKey)
            keys << d.quoteIdent(k);
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QLatin1Char(',')));
    }
    // One arg call fills the three markers in a single pass: a "%2" inside a column's default
    // stays as it is, where chained calls would replace it.
    return QStringLiteral("CREATE %1TABLE %2 (%3)")
        .arg(temporary ? QStringLiteral("TEMP ") : QString(), table.name, parts.join(QStringLiteral(", ")));
}

QString addColumnSql(const Connection &conn, const QString &table, const ColumnDef &column)
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
        .arg(table, columnSql(conn.dialect(), column, false));
}

// IF NOT EXISTS goes by the index's name alone: an index of that name over other columns is left
// as it is.
QString createIndexSql(const Connection &conn, const QString &table, const IndexDef &index,
                       const QStringList &include)
{
    const Dialect &d = conn.dialect();
    QStringList keys;
    for (const QString &c : index.columns)
        keys << d.quoteIdent(c);
    QString sql = QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                      .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), index.name, table,
                           keys.join(QLatin1Char(',')));
    if (d.isPostgres() && !include.isEmpty()) {
        QStringList carried;
        for (const QString &c : include)
            carried << d.quoteIdent(c);
        sql += QStringLiteral(" INCLUDE (%1)").arg(carried.join(QLatin1Char(',')));
    }
    return sql;
}

bool tableExists(Connection &conn, const QString &table)
{
    if (!isPlainIdentifier(table)) return false;
    // SQLite lists TEMP tables in a catalog of their own, hence the UNION and the name bound
    // twice. On PostgreSQL, relkind 'r' and 'p' admit ordinary and partitioned tables, so a view
    // of that name does not count.
    SqlResult q =
        conn.isSqliteDb()
            ? conn.run(
                  QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND lower(name)=lower(?) "
                                 "UNION ALL SELECT 1 FROM sqlite_temp_master WHERE type='table' AND "
                                 "lower(name)=lower(?)"),
                  {table, table})
            : conn.run(QStringLiteral("SELECT 1 FROM pg_catalog.pg_class c WHERE c.relname = lower(?) AND "
                                      "c.relkind IN ('r','p') AND pg_catalog.pg_table_is_visible(c.oid)"),
                       {table});
    const bool found = q.next();
    q.finish();
    return found;
}

namespace {

// Column names in table order. On PostgreSQL `where` picks the table: the one the search path finds, or
// the connection's own TEMP table.
QStringList columnNames(Connection &conn, const QString &table, const QString &sqliteSql, const char *pgWhere)
{
    // Throws rather than returning an empty list, which ensureTable would take for a missing
    // table.
    if (!isPlainIdentifier(table)) throw AppError(ErrGeneral, QStringLiteral("Not a table name: ") + table);
    QStringList out;
    SqlResult q = conn.isSqliteDb()
                      ? conn.run(sqliteSql, {table})
                      : conn.run(QStringLiteral(
                                     "SELECT a.attname::text FROM pg_catalog.pg_attribute a JOIN "
                                     "pg_catalog.pg_class c ON c.oid = a.attrelid WHERE c.relname = lower(?) "
                                     "AND %1 AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum")
                                     .arg(QLatin1String(pgWhere)),
                                 {table});
    // A table that is not there gives no rows, and so an empty list, not an error.
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

QStringList existingColumns(Connection &conn, const QString &table)
{
    return columnNames(conn, table, QStringLiteral("SELECT name FROM pragma_table_info(?)"),
                       "pg_catalog.pg_table_is_visible(c.oid)");
}

QStringList tempTableColumns(Connection &conn, const QString &table)
{
    return columnNames(conn, table, QStringLiteral("SELECT name FROM pragma_table_info(?, 'temp')"),
                       "c.relnamespace = pg_catalog.pg_my_temp_schema()");
}

void ensureTable(Connection &conn, const TableDef &table)
{
    if (!isPlainIdentifier(table.name))
        throw AppError(ErrGeneral, QStringLiteral("Not a table name: ") + table.name);
    const bool temporary = table.scope == TableScope::Temp;
    const QStringList have =
        temporary ? tempTableColumns(conn, table.name)
                  : (tableExists(conn, table.name) ? existingColumns(conn, table.name) : QStringList());
    // The columns land together or not at all.
    Transaction tx(conn);
    if (have.isEmpty()) {
        conn.execute(createTableSql(conn, table, temporary));
    } else {
        // A work table is altered by its qualified name, so that a main table of the same name is never
        // touched.
        const QString target =
            temporary
                ? (conn.isSqliteDb() ? QStringLiteral("temp.") : QStringLiteral("pg_temp.")) + table.name
                : table.name;
        // Compared without case, since PostgreSQL may report "itemno" for a column defined as
        // "ItemNo", and an exact match would try to add it again. With a, b and c defined and only
        // a present, two ALTERs run.
        for (const ColumnDef &c : table.columns)
            if (!have.contains(c.name, Qt::CaseInsensitive)) conn.execute(addColumnSql(conn, target, c));
    }
    tx.commit();
}

} // namespace drav
