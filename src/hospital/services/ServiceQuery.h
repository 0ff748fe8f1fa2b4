#pragma once

#include "core/db/DbAccess.h"

namespace drav::servicequery {

// A read-only query on the connection that holds the hospital's tables.
inline Recordset run(Connection &conn, const QString &sql, const QVariantList &params)
{
    OpenOptions o;
    o.conn = &conn;
    return openRecordset(sql, params, o);
}

// A field of the current row, trimmed (blank for null).
inline QString text(const Recordset &rs, const char *field)
{
    return rs.text(QString::fromLatin1(field)).trimmed();
}

} // namespace drav::servicequery
