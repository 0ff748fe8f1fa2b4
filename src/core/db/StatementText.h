#pragma once

#include "core/db/DbKind.h"

#include <QString>
#include <QStringList>

namespace drav {

// The first statement of a text a person typed, read as the database would read it: a ";" inside a quoted
// text, a quoted name, a dollar-quoted text (PostgreSQL) or a comment ends nothing.
struct FirstStatement {
    QString text;      // up to the first ";" that ends a statement (without it), or the whole text
    bool more = false; // something other than blanks, ";" and comments follows that ";"
};

FirstStatement firstStatement(const QString &text, DbKind kind);

// The words of a text a person typed, in small letters and in order, read as the database reads them: a
// quoted text or name and any sign stand as an empty entry between the words around them; blanks and
// comments stand as nothing.
QStringList statementWords(const QString &text, DbKind kind);

// True when the statement locks the rows it reads: FOR UPDATE, FOR NO KEY UPDATE, FOR SHARE or FOR KEY SHARE
// outside quoted texts, names and comments.
bool locksRows(const QString &text, DbKind kind);

// True when the statement only reads: it begins with SELECT, WITH or VALUES and names no change of rows
// (INSERT, UPDATE, DELETE, MERGE, or INTO, with which SELECT makes a table) outside quoted texts, names and
// comments.
bool onlyReads(const QString &text, DbKind kind);

} // namespace drav
