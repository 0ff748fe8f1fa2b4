/*
 * Finds out where each result column comes from by asking the native SQLite or PostgreSQL
 * statement behind a SqlResult. The handle arrives in a QVariant, and its type name decides which
 * branch runs. SQLite fills in table and column names, PostgreSQL the kind; with any other handle
 * the entries keep their defaults.
 */
#include "core/db/DeclaredColumns.h"

#include "core/db/Connection.h"

#include <libpq-fe.h>
#include <sqlite3.h>

namespace drav {

namespace {

// PostgreSQL's own type numbers (pg_type.oid) of the types the schema declares.
ColumnKind kindOfPostgresType(Oid type)
{
    switch (type) {
    case 1700: // numeric: the registry's amounts
        return ColumnKind::Amount;
    case 20:  // int8
    case 21:  // int2
    case 23:  // int4
    case 700: // float4
    case 701: // float8
        return ColumnKind::Number;
    case 1082: // date
    case 1114: // timestamp
    case 1184: // timestamptz
        return ColumnKind::Date;
    case 17: // bytea
        return ColumnKind::Blob;
    default:
        return ColumnKind::Text;
    }
}

template <typename Handle> Handle *handleOf(const QVariant &h, const char *typeName)
{
    // constData points at the stored pointer, hence the pointer-to-pointer cast. It is valid only
    // because the type name was compared first.
    return h.isValid() && qstrcmp(h.typeName(), typeName) == 0 ? *static_cast<Handle *const *>(h.constData())
                                                               : nullptr;
}

QString utf8(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

QVector<DeclaredColumn> declaredColumns(const SqlResult &result, int count)
{
    // The vector has count entries even when the driver reports fewer columns, so callers can
    // index up to count - 1.
    QVector<DeclaredColumn> out(count);
    const QVariant h = result.driverHandle();
    if (sqlite3_stmt *st = handleOf<sqlite3_stmt>(h, "sqlite3_stmt*")) {
        const int columns = std::min(count, sqlite3_column_count(st));
        for (int i = 0; i < columns; ++i) {
            // SQLite offers these two calls only when built with SQLITE_ENABLE_COLUMN_METADATA.
            // For an expression such as count(1) they return null, which utf8 turns into an empty
            // string.
            out[i].table = utf8(sqlite3_column_table_name(st, i));
            out[i].column = utf8(sqlite3_column_origin_name(st, i));
            out[i].fromTable = !out[i].table.isEmpty() && !out[i].column.isEmpty();
        }
    } else if (const PGresult *res = handleOf<PGresult>(h, "pg_result*")) { // PGresult's own struct name
        const int columns = std::min(count, PQnfields(res));
        for (int i = 0; i < columns; ++i) {
            out[i].fromTable = PQftable(res, i) != InvalidOid;
            if (out[i].fromTable) out[i].typeKind = kindOfPostgresType(PQftype(res, i));
        }
    }
    return out;
}

} // namespace drav
