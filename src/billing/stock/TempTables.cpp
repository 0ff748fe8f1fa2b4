/*
 * Registers the layout of a work table and builds it afresh for one connection, on SQLite or
 * PostgreSQL.
 */
#include "billing/stock/TempTables.h"

#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"
#include "core/db/TableBuilder.h"

namespace drav {

const TableDef &tempTableDef(const QString &name, const QStringList &specs)
{
    SchemaRegistry &reg = SchemaRegistry::instance();
    // A temp table already registered under this name is returned as it is, and the specs passed
    // are then ignored.
    const TableDef *t = reg.table(name);
    if (!t || t->scope != TableScope::Temp) {
        reg.addTable(tableFromSpecs(name, specs, TableScope::Temp));
        t = reg.table(name);
    }
    return *t;
}

void recreateTempTable(Connection &conn, const TableDef &def)
{
    // Both branches name the temp schema, so a shared table of the same name is not dropped.
    if (conn.isSqliteDb()) {
        conn.execute(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(def.name));
    } else {
        // Asked first: a DROP ... IF EXISTS would print a notice while the session has no temp schema.
        SqlResult q = conn.run(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {QStringLiteral("pg_temp.") + def.name});
        const bool mine = q.next() && q.value(0).toBool();
        q.finish();
        if (mine) conn.execute(QStringLiteral("DROP TABLE pg_temp.%1").arg(def.name));
    }
    conn.execute(createTableSql(conn, def, true));
}

} // namespace drav
