/*
 * Brings the indexes of a database in line with those the schema declares, reports the keys and
 * indexes it lacks, and thins out rows that share a key value. What should exist comes from
 * schemaIndexes and the registry; createIndexes and missingKeysAndIndexes compare it with a single
 * SchemaCatalogue reading, which does not follow later changes. Steps added by addIndexingStep
 * wait in one list shared by the whole process, and createIndexes runs them last, in the order
 * they were added.
 */
#include "core/AppError.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"
#include "core/schema/SchemaCatalogue.h"

#include <QSet>

#include <utility>
#include <vector>

namespace drav {

namespace {

// Stands for a moment in the key column of the one row of a duplicate group that survives.
const QString kDuplicateMarker = QStringLiteral("X$~!~98");

// The list is built on the first call, so a step can be added during static initialisation of
// another source file without depending on the order of initialisation.
std::vector<std::pair<QString, std::function<void(Connection &)>>> &indexingSteps()
{
    static std::vector<std::pair<QString, std::function<void(Connection &)>>> steps;
    return steps;
}

} // namespace

void addIndexingStep(const QString &caption, std::function<void(Connection &)> step)
{
    for (auto &s : indexingSteps())
        if (s.first == caption) {
            // Captions are compared exactly, case included. The replacement keeps the old step's
            // place in the order, and installing the same step twice does not run it twice.
            s.second = std::move(step);
            return;
        }
    indexingSteps().emplace_back(caption, std::move(step));
}

// Asks the database itself each time, so it also sees an index made a moment ago. On PostgreSQL
// only the current schema counts; an index of the same name in another schema is not a match.
bool chkIndexExists(Connection &conn, const QString &table, const QString &indexName)
{
    SqlResult q =
        conn.isSqliteDb()
            ? conn.run(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND "
                                      "lower(name) = lower(?) AND lower(tbl_name) = lower(?)"),
                       {indexName, table})
            : conn.run(
                  QStringLiteral("SELECT 1 FROM pg_catalog.pg_indexes WHERE schemaname = current_schema() "
                                 "AND lower(indexname) = lower(?) AND lower(tablename) = lower(?)"),
                  {indexName, table});
    return q.next();
}

void createIndexes(Connection &conn, const std::function<void(const QString &)> &progress)
{
    const auto say = [&progress](const QString &text) {
        // Calling an empty std::function would throw, and the default argument is an empty one.
        if (progress) progress(text);
    };
    say(QStringLiteral("Indexing...."));
    registerSchema();
    const SchemaCatalogue cat = SchemaCatalogue::read(conn);
    QStringList tables;
    {
        Transaction tx(conn);
        for (const SchemaIndex &ix : schemaIndexes(conn.kind())) {
            // Creating an index on an absent table would fail and take the whole transaction with
            // it.
            if (!cat.table(ix.table)) continue;
            // Noted even when its index exists already, since the rebuild covers old indexes too.
            // A table with three declared indexes is still listed, and rebuilt, once.
            if (!tables.contains(ix.table, Qt::CaseInsensitive)) tables << ix.table;
            if (!cat.hasIndex(ix.index.name)) conn.execute(schemaIndexSql(conn, ix));
        }
        // Committed before the rebuilds, so an error in a REINDEX or a later step falls outside
        // this transaction.
        tx.commit();
    }
    // Each table is rebuilt in a statement of its own.
    const QString reindex =
        conn.isSqliteDb() ? QStringLiteral("REINDEX %1") : QStringLiteral("REINDEX TABLE %1");
    for (const QString &t : tables)
        conn.execute(reindex.arg(t));
    // Then the tables derived from others, which a rebuild brings back in line.
    for (const auto &[caption, step] : indexingSteps()) {
        say(caption);
        // A step that throws ends the command, and the steps after it do not run.
        step(conn);
    }
}

QStringList missingKeysAndIndexes(Connection &conn, const QStringList &tables)
{
    registerSchema();
    const SchemaCatalogue cat = SchemaCatalogue::read(conn);
    const auto chosen = [&tables](const QString &t) {
        return tables.isEmpty() || tables.contains(t, Qt::CaseInsensitive);
    };
    QStringList missing;
    for (const TableDef *t : SchemaRegistry::instance().tables(TableScope::Main)) {
        const SchemaCatalogue::Table *have = cat.table(t->name);
        // Passes over tables that the database lacks, that were not asked for, or that declare no
        // primary key.
        if (!have || !chosen(t->name) || t->primaryKey.isEmpty()) continue;
        // An older table's key is a unique index of the key's name where the kind cannot add a key.
        if (!have->hasPrimaryKey && !cat.hasIndex(primaryKeyName(*t)))
            missing << QStringLiteral("primary key of ") + t->name;
    }
    for (const SchemaIndex &ix : schemaIndexes(conn.kind()))
        if (cat.table(ix.table) && chosen(ix.table) && !cat.hasIndex(ix.index.name))
            missing << QStringLiteral("index ") + ix.index.name;
    return missing;
}

// Reads no catalogue and opens no transaction of its own; it relies on schemaIndexSql giving a
// statement that makes only what is missing.
void createTableIndexes(Connection &conn, const QString &table)
{
    for (const SchemaIndex &ix : schemaIndexes(conn.kind()))
        if (ix.table.compare(table, Qt::CaseInsensitive) == 0) conn.execute(schemaIndexSql(conn, ix));
}

int getColumnSize(const QString &table, const QString &column, int defaultSize)
{
    registerSchema();
    const ColumnDef *c = SchemaRegistry::instance().column(table, column);
    // A size of 0 counts as unsized: with a default of 20, a column of size 8 gives 8 and one of
    // size 0 gives 20.
    return c && c->size > 0 ? c->size : defaultSize;
}

void delDuplicates(Connection &conn, const QString &table, const QString &keyColumn)
{
    registerSchema();
    // Both names go into the SQL as text, where they cannot be bound as values, so they are
    // checked first.
    const QString t = checkedTable(table);
    const QString key = checkedColumn(t, keyColumn, conn);
    Transaction tx(conn);
    QStringList values;
    {
        // Rows whose key is NULL are left alone, however many there are. The values are read to
        // the end and the result is closed before any row is changed.
        SqlResult q =
            conn.run(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL GROUP BY %1 HAVING count(*) > 1")
                         .arg(key, t));
        while (q.next())
            values << q.value(0).toString();
    }
    QStringList cols, select;
    for (const QString &c : existingColumns(conn, t)) {
        const QString quoted = conn.dialect().quoteIdent(c);
        cols << quoted;
        // The key column is selected as a bound value, every other column as itself. For columns
        // code and name the copy reads SELECT ?, name, so the marker must be bound before the
        // value sought.
        select << (c.compare(keyColumn.trimmed(), Qt::CaseInsensitive) == 0 ? QStringLiteral("?") : quoted);
    }
    for (const QString &v : values) {
        // A copy of the first row under the marker, the whole group deleted, the copy given its key back.
        conn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4 = ? LIMIT 1")
                         .arg(t, cols.join(QLatin1Char(',')), select.join(QLatin1Char(',')), key),
                     {kDuplicateMarker, v});
        // The copy carries the marker and so escapes this delete. With three rows of key A1, the
        // insert makes a fourth, the delete removes three, and the update turns the marker back
        // into A1.
        conn.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t, key), {v});
        conn.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(t, key), {v, kDuplicateMarker});
    }
    tx.commit();
}

} // namespace drav
