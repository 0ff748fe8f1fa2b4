#pragma once

#include "core/db/ColumnKind.h"

#include <QString>
#include <QVector>
#include <optional>

namespace drav {

class SqlResult;

// What the database itself declares of a result column, whatever its name in the result (an alias such as
// "accounts_vdate"): read from the driver's statement, before the rows are read.
struct DeclaredColumn {
    bool fromTable = false; // read from a table's column, not computed
    // SQLite: the table and the column it was read from (SQLite declares a date column as text, so its kind
    // is the schema registry's).
    QString table;
    QString column;
    // PostgreSQL: the kind of its declared type (numeric an amount, double precision and integer a number,
    // a timestamp a date, bytea a blob, anything else text), for a column read from a table.
    std::optional<ColumnKind> typeKind;
};
QVector<DeclaredColumn> declaredColumns(const SqlResult &result, int count);

} // namespace drav
