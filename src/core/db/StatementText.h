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

// The statement's first word in small letters, past the comments and brackets before it; empty when it opens
// with none.
QString leadingWord(const QString &text, DbKind kind);

// True when the statement only reads, judged by its shape rather than by the words it holds (a column or a
// name may be called "update"): it opens with SELECT, VALUES or TABLE, or with a WITH whose queries and whose
// own statement do, and its SELECT makes no table (INTO outside its brackets). Quoted texts, quoted names and
// comments count for nothing.
bool onlyReads(const QString &text, DbKind kind);

} // namespace drav
