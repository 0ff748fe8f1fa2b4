#pragma once

#include <QChar>
#include <QList>
#include <QString>

namespace drav {

// How a code is stored and compared: an item's code, a batch, a ledger's code, a bill's number.
//
// - Blanks at either end are no part of it. A blank is what QString::trimmed() drops (space, tab, LF, VT,
//   FF, CR, U+0085, the no-break space U+00A0 and the other Unicode space, line and paragraph separators),
//   listed once here so the SQL trim of both kinds (Dialect::codeText) drops exactly the same characters.
// - Case does not tell two codes apart: the text columns compare case-blind (NOCASE on SQLite, citext on
//   PostgreSQL), and codeKey folds to capitals.
// - A NUL is no blank: no value this program binds holds one, and only an older release's rows do; the
//   special-character repair reads it as a blank and mends the code by this rule.
//
// Codes are stored so (the row writer right-trims every text it writes, the repair mends older rows), which
// lets the saves compare a stored code with a bound one by plain equality and an index; a pass over every
// row (the stock's rebuild, its check) compares them by this rule, so both agree on any row.
bool isCodeBlank(QChar c);
// The blanks, in the order of their code points.
const QList<char16_t> &codeBlanks();
// The code without its blanks at either end.
QString codeText(const QString &code);
// The code as two codes are compared: without its blanks, in capitals.
QString codeKey(const QString &code);

} // namespace drav
