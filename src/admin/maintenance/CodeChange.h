#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace drav {

class Connection;

// The columns that hold an item's or a ledger's code, the master's own first, as (table, column): those
// this program defines and the database holds (an older table such as chittr is skipped when missing).
enum class CodeKind { Item, Ledger };
QList<QPair<QString, QString>> codeColumns(Connection &conn, CodeKind kind);

// Gives a master record a new code in every column that holds it, in one transaction; an item's opening
// rows and batch rows follow as the item master's own change moves them (moveItemCode), so its stock stays
// as it was. Refused with a message (AppError, nothing changed) when the old code is unknown, the new one
// blank, taken, or longer than a column can hold.
void changeCode(Connection &conn, CodeKind kind, const QString &oldCode, const QString &newCode);

// Moves every row of item `from` to item `into` (both must exist and differ), leaving `from` in the master;
// its opening rows join `into`'s, and the stock balances of both and their batch rows are then recomputed
// from the rows. One transaction. An item kept without batches is not merged into one kept by batch: that
// is refused in words naming both, before anything is written.
void mergeItemCode(Connection &conn, const QString &from, const QString &into);

// One renumbered item.
struct CodeMove {
    QString oldCode;
    QString newCode;
};
// Every item whose code (without trailing blanks) is longer than `length` (at least 8) gets the next free
// code of the series `prefix` + zeros, one character shorter than `length` ("MC" when the prefix is blank),
// carried into every item-code column as changeCode does. One transaction; returns the moves made.
// Refused when the length is below 8, the series has no room for digits, or its codes do not fit the
// columns.
QList<CodeMove> shortenItemCodes(Connection &conn, int length, const QString &prefix);

} // namespace drav
