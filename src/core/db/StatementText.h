#pragma once

#include "core/db/DbKind.h"

#include <QString>

namespace drav {

// The first statement of a text a person typed, read as the database would read it: a ";" inside a quoted
// text, a quoted name, a dollar-quoted text (PostgreSQL) or a comment ends nothing.
struct FirstStatement {
    QString text;      // up to the first ";" that ends a statement (without it), or the whole text
    bool more = false; // something other than blanks, ";" and comments follows that ";"
};

FirstStatement firstStatement(const QString &text, DbKind kind);

} // namespace drav
