#pragma once

#include "core/db/SchemaTypes.h"
#include "core/util/Result.h"

#include <QString>
#include <QVariant>

namespace drav {

// Where a value read from another database or from a file stands, for the words that refuse it: its table
// and its row ("row 3 (A1)"); the column is the receiving one.
struct ValuePlace {
    QString table;
    QString row;
};

// The value as the receiving column takes it, or the words that refuse it, naming the table, the column and
// the row: a number column takes a number (the database's, or written as the program or the C locale writes
// one: "1,23,456.50", "2.5"), a date column a date, a text column no more characters than it is defined to
// hold (its trailing blanks aside), a blob column its bytes. NULL stays NULL, and a blank number or date is
// none. Nothing is cut, and nothing that is not a number becomes 0.
Result<QVariant> fittedValue(const QVariant &value, const ColumnDef &column, const ValuePlace &where);

} // namespace drav
