#pragma once

#include <QString>

namespace drav {

// The one stock rule. A row's RI "R" or "S" adds to stock, "I" takes from it, anything else ("X", "O",
// blank, NULL) does not count. A row counts nothing at all when
// - its cancel mark is "Y" (a cancelled row),
// - its transaction code is "OS" (a consignment sale, whose rows never touch stock), or
// - it is marked notIncludeinStockHand (not NULL and not 0): rows a posting wrote without moving stock.
// Every writer stores the marks trimmed and in capitals (normalizedMark), so the C++ rule, which reads them
// so, and the SQL factor below, which compares the stored marks case-blind, always agree. The kept item
// balances, the batch table, the stock readers and every rebuild count by this rule alone.

// What the stock rule tells apart from nothing: half of the last of the three decimals a quantity keeps. A
// quantity within it of another is the same (a line's quantity against its stock, a kept figure against its
// rows), and one within it of zero is none.
constexpr double kStockQtyTolerance = 0.0005;

// The stock direction alone: +1, -1 or 0.
int riSign(const QString &ri);
// The factor of one row: its direction, or 0 when the row does not count.
int stockSign(const QString &ri, const QString &cancel, const QString &tc, bool outOfStockHand);
// RI and cancel marks as writers store them: trimmed, in capitals.
QString normalizedMark(const QString &mark);
// True for a transaction code whose rows never touch stock.
bool tcKeepsOutOfStock(const QString &tc);

// The same rule as an SQL factor over the billtr columns of `table` (a name or alias of billtr or one of
// its copies): callers write "sum(qty * " + factor + ")". kind "" gives +1/-1/0; "R" gives 1 for counting
// receipts ("R", "S"); "I" gives 1 for counting issues; any other kind gives an empty text. The kind is
// read trimmed and in capitals. With `markedRowsCount` the rows marked notIncludeinStockHand count like
// others (the stock of one account, which still shows them).
QString stockSignSql(const QString &kind = {}, const QString &table = QStringLiteral("billtr"),
                     bool markedRowsCount = false);
// The same factor over the hospital store's item rows, by their RI and cancel marks.
QString getStoreStockSignExpr(const QString &kind = {});
// True when the hospital-store batch picker reads the accounting product's store (setting syopdVKStr "Y").
bool isOpdVkStrOn();

} // namespace drav
