#pragma once

#include <QString>

namespace drav {

// The one stock rule. A row's RI "R" or "S" adds to stock, "I" takes from it, anything else ("X", "O",
// blank, NULL) does not count; a row whose cancel mark is "Y" does not count whatever its RI. Every writer
// stores both marks trimmed and in capitals (normalizedMark), so the C++ rule, which reads them so, and the
// SQL factor below, which compares the stored marks case-blind, always agree.

// The stock direction alone: +1, -1 or 0.
int riSign(const QString &ri);
// The factor of one row: the direction, or 0 for a cancelled row.
int stockSign(const QString &ri, const QString &cancel);
// RI and cancel marks as writers store them: trimmed, in capitals.
QString normalizedMark(const QString &mark);

// The same rule as an SQL factor over the columns of `table` (a table name or alias): callers write
// "sum(qty * " + factor + ")". kind "" gives +1/-1/0; "R" gives 1 for live receipts ("R", "S"); "I" gives 1
// for live issues; any other kind gives an empty text. The kind is read trimmed and in capitals.
QString stockSignSql(const QString &kind = {}, const QString &table = QStringLiteral("billtr"));
// The same factor over the hospital store's item rows.
QString getStoreStockSignExpr(const QString &kind = {});
// True when the hospital-store batch picker reads the accounting product's store (setting syopdVKStr "Y").
bool isOpdVkStrOn();

} // namespace drav
