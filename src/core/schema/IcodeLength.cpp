#include "core/AppError.h"
#include "core/db/Connection.h"
#include "core/db/StatementGuard.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"

namespace drav {

namespace {

const QString kTable = QStringLiteral("billtr");

void addColumn(Connection &conn, const QString &definition)
{
    conn.execute(addColumnSql(conn, kTable, parseColumnDef(definition)));
}

void dropColumn(Connection &conn, const QString &column)
{
    conn.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(kTable, column));
}

// SQLite refuses to drop an indexed column: its indexes on the two columns go first and are made again
// at the end. PostgreSQL drops them with the column.
void dropCodeIndexes(Connection &conn)
{
    if (!conn.isSqliteDb()) return;
    QStringList names;
    {
        SqlResult q = conn.run(
            QStringLiteral("SELECT DISTINCT m.name FROM sqlite_master m JOIN pragma_index_info(m.name) i "
                           "WHERE m.type = 'index' AND lower(m.tbl_name) = 'billtr' AND m.sql IS NOT NULL "
                           "AND lower(i.name) IN ('icode', 'tmpcode')"));
        while (q.next())
            names << q.value(0).toString();
    }
    for (const QString &n : names)
        conn.execute(QStringLiteral("DROP INDEX %1").arg(n));
}

void remakeIndexes(Connection &conn)
{
    for (const SchemaIndex &ix : schemaIndexes(conn.kind()))
        if (ix.table.compare(kTable, Qt::CaseInsensitive) == 0) conn.execute(schemaIndexSql(conn, ix));
}

int longCodes(Connection &conn)
{
    SqlResult q = conn.run(QStringLiteral("SELECT count(*) FROM billtr WHERE %1 > 8")
                               .arg(conn.dialect().lenTrim(QStringLiteral("icode"))));
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace

Outcome changeBilltrIcodeLen(Connection &conn)
{
    registerSchema();
    bool refused = false;
    try {
        Transaction tx(conn);
        // Each row's own code goes out and back into it: no row changes its item, so no kept stock figure
        // moves, and the guard of the kept figures' home (stock/StockGuard.h) lets these writes through.
        const HomeScope letThrough(conn, "stock");
        const QStringList have = existingColumns(conn, kTable);
        const bool hadTmp = have.contains(QStringLiteral("tmpcode"), Qt::CaseInsensitive);
        bool hasIcode = have.contains(QStringLiteral("icode"), Qt::CaseInsensitive);
        // An earlier run that stopped half way left codes in tmpcode only: take them back first.
        if (hadTmp && !hasIcode) {
            addColumn(conn, QStringLiteral("icode char(8) null"));
            hasIcode = true;
        }
        if (hadTmp)
            conn.execute(QStringLiteral(
                "UPDATE billtr SET icode = tmpcode WHERE icode IS NULL AND tmpcode IS NOT NULL"));
        if (!hasIcode) throw AppError(ErrGeneral, QStringLiteral("The table billtr has no column icode."));
        if (longCodes(conn) > 0) {
            refused = true;
        } else {
            dropCodeIndexes(conn);
            if (hadTmp) dropColumn(conn, QStringLiteral("tmpcode"));
            addColumn(conn, QStringLiteral("tmpcode char(8) null"));
            conn.execute(QStringLiteral("UPDATE billtr SET tmpcode = icode"));
            dropColumn(conn, QStringLiteral("icode"));
            addColumn(conn, QStringLiteral("icode char(8) null"));
            conn.execute(QStringLiteral("UPDATE billtr SET icode = tmpcode"));
            dropColumn(conn, QStringLiteral("tmpcode"));
            remakeIndexes(conn);
            tx.commit();
        }
    } catch (const AppError &e) {
        return Outcome::refused(e.message(), MsgIcon::Critical);
    }
    conn.clearStatementCache();
    if (refused)
        return Outcome::refused(
            QStringLiteral(
                "Sorry!Item code length cannot be changed because some items' code have length > 8 "),
            MsgIcon::Exclamation);
    Outcome changed;
    changed.done = true;
    return changed;
}

} // namespace drav
