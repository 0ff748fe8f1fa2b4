/*
 * Creates temporary tables, either from a given definition or by a registered name, with the
 * second form ending in the first.
 */
#include "core/AppError.h"
#include "core/db/Connection.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"

namespace drav {

void createWorkTable(Connection &conn, const TableDef &table)
{
    // Works on a copy because the caller's definition is const; only the copy's scope is forced to
    // Temp.
    TableDef work = table;
    work.scope = TableScope::Temp;
    ensureTable(conn, work);
}

void createWorkTable(Connection &conn, const QString &name)
{
    // Runs before the lookup, which depends on registered tables.
    registerSchema();
    const TableDef *t = SchemaRegistry::instance().table(name);
    if (!t || t->scope != TableScope::Temp)
        throw AppError(ErrGeneral, QStringLiteral("Not a work table: ") + name);
    createWorkTable(conn, *t);
}

} // namespace drav
