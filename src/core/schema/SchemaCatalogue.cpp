/*
 * Reads the database's tables, columns and index names in one query and keeps them for look-ups by
 * lower-cased name. read picks the query for the kind of database and passes the rows as texts to
 * fromRows, which also serves a reader that ran sqliteQuery itself. The result is a snapshot:
 * tables or indexes made afterwards do not appear in it.
 */
#include "core/schema/SchemaCatalogue.h"

#include "core/db/Connection.h"

namespace drav {

namespace {

// Rows of (what, table, name, flag): 'c' a column (flag: part of the primary key), 'i' an index (flag: the
// primary key's own), 'e' the citext extension.
const QString kSqliteCatalogue = QStringLiteral(
    "SELECT 'c', m.name, p.name, p.pk, p.cid FROM sqlite_master m JOIN pragma_table_info(m.name) p "
    "WHERE m.type = 'table' "
    "UNION ALL SELECT 'i', tbl_name, name, 0, 0 FROM sqlite_master WHERE type = 'index' "
    "ORDER BY 1, 2, 5");

// Positive attnum leaves out system columns, and attisdropped leaves out dropped ones, which
// PostgreSQL keeps in its catalogue. The column rows always carry flag 0; the primary key is told
// by its index row.
const QString kPostgresCatalogue = QStringLiteral(
    "SELECT 'c', c.relname::text, a.attname::text, 0, a.attnum FROM pg_catalog.pg_class c "
    "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid "
    "WHERE c.relnamespace = (SELECT oid FROM pg_catalog.pg_namespace WHERE nspname = current_schema()) "
    "AND c.relkind IN ('r','p') AND a.attnum > 0 AND NOT a.attisdropped "
    "UNION ALL SELECT 'i', t.relname::text, i.relname::text, CASE WHEN x.indisprimary THEN 1 ELSE 0 END, 0 "
    "FROM pg_catalog.pg_index x JOIN pg_catalog.pg_class i ON i.oid = x.indexrelid "
    "JOIN pg_catalog.pg_class t ON t.oid = x.indrelid "
    "WHERE t.relnamespace = (SELECT oid FROM pg_catalog.pg_namespace WHERE nspname = current_schema()) "
    "UNION ALL SELECT 'e', extname::text, '', 0, 0 FROM pg_catalog.pg_extension WHERE extname = 'citext' "
    "ORDER BY 1, 2, 5");

} // namespace

SchemaCatalogue SchemaCatalogue::read(Connection &conn)
{
    QList<QStringList> rows;
    SqlResult q = conn.run(conn.isSqliteDb() ? kSqliteCatalogue : kPostgresCatalogue);
    // The fifth value is not copied: it only sorts the rows, so that columns arrive in the table's
    // order.
    while (q.next())
        rows.append(
            {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    q.finish();
    return fromRows(rows);
}

const QString &SchemaCatalogue::sqliteQuery()
{
    return kSqliteCatalogue;
}

SchemaCatalogue SchemaCatalogue::fromRows(const QList<QStringList> &rows)
{
    SchemaCatalogue cat;
    for (const QStringList &row : rows) {
        const QString what = row.value(0);
        const QString table = row.value(1);
        const QString name = row.value(2);
        const bool flag = row.value(3).toInt() != 0;
        // This row has the extension's name where others have a table's, so it must be dealt with
        // before the look-up below makes an entry for it.
        if (what == QLatin1String("e")) {
            cat.m_citext = true;
            continue;
        }
        Table &t = cat.m_tables[table.toLower()];
        if (t.name.isEmpty()) t.name = table;
        if (what == QLatin1String("c")) {
            t.columns << name;
            t.lowerNames.insert(name.toLower());
        } else {
            cat.m_indexes.insert(name.toLower());
        }
        // Stands outside both branches because SQLite flags the column and PostgreSQL the index.
        // SQLite numbers the columns of a composite key 1, 2 and so on, so any non-zero value
        // counts.
        if (flag) t.hasPrimaryKey = true;
    }
    // An index row alone does not make a table (SQLite lists indexes of tables it also lists).
    for (auto it = cat.m_tables.begin(); it != cat.m_tables.end();) {
        // An index on a PostgreSQL materialized view, for one, gives an index row but no column
        // rows. Its entry goes, while the index name stays known to hasIndex.
        if (it->columns.isEmpty())
            it = cat.m_tables.erase(it);
        else
            ++it;
    }
    return cat;
}

// The pointer leads into this catalogue's own hash, so it must not be used after the catalogue is
// gone; null means there is no such table.
const SchemaCatalogue::Table *SchemaCatalogue::table(const QString &name) const
{
    auto it = m_tables.constFind(name.toLower());
    return it == m_tables.constEnd() ? nullptr : &*it;
}

QStringList SchemaCatalogue::tableNames() const
{
    QStringList out;
    for (const Table &t : m_tables)
        out << t.name;
    return out;
}

} // namespace drav
