#include "admin/maintenance/CodeChange.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Dialect.h"
#include "core/db/RowWriter.h"
#include "core/db/TableBuilder.h"
#include "core/numbering/NextCode.h"
#include "core/schema/CodeTags.h"
#include "core/schema/Schema.h"
#include "masters/items/ItemRules.h"
#include "stock/StockLocks.h"

#include <limits>

namespace drav {

namespace {

QString kindName(CodeKind kind)
{
    return kind == CodeKind::Item ? QStringLiteral("item") : QStringLiteral("ledger");
}

// The narrowest width among the columns (0: none limits it).
int narrowestWidth(const QList<QPair<QString, QString>> &columns)
{
    int width = std::numeric_limits<int>::max();
    for (const auto &[table, column] : columns) {
        const int size = getColumnSize(table, column, 0);
        if (size > 0) width = std::min(width, size);
    }
    return width == std::numeric_limits<int>::max() ? 0 : width;
}

bool masterHas(Connection &conn, CodeKind kind, const QString &code)
{
    const auto master = codeColumnsOf(kind == CodeKind::Item ? CodeOf::Item : CodeOf::Ledger).first();
    SqlResult q = conn.run(
        QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(master.first, master.second), {code});
    return q.next() && q.value(0).toInt() > 0;
}

void refuse(const QString &message)
{
    throw AppError(ErrGeneral, message);
}

// Why `from` may not be merged into `into`: an item kept without batches has its stock on lines that name
// none, which under an item kept by batch would stand under no batch any list offers. Empty when it may.
QString mergeRefusal(Connection &conn, const QString &from, const QString &into)
{
    const auto byBatch = [&conn](const QString &code) {
        SqlResult q = conn.run(QStringLiteral("SELECT batchopt FROM item WHERE code = ?"), {code.trimmed()});
        return q.next() && toText(q.value(0)).trimmed().toUpper() == QLatin1String("Y");
    };
    if (byBatch(from) || !byBatch(into)) return {};
    return QStringLiteral("%1 is kept without batches and %2 by batch: %1's stock would stand under no batch "
                          "of %2, so the items were not merged.")
        .arg(from.trimmed(), into.trimmed());
}

void moveCode(Connection &conn, const QList<QPair<QString, QString>> &columns, const QString &oldCode,
              const QString &newCode)
{
    for (const auto &[table, column] : columns)
        conn.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, column),
                     {newCode, oldCode});
}

void checkNewCode(Connection &conn, CodeKind kind, const QString &newCode,
                  const QList<QPair<QString, QString>> &columns)
{
    if (newCode.trimmed().isEmpty()) refuse(QStringLiteral("The new code is blank."));
    const int width = narrowestWidth(columns);
    // Counted in characters as the columns count them: an emoji is one, not its two UTF-16 halves.
    if (width > 0 && columnChars(newCode.trimmed()) > width)
        refuse(QStringLiteral("The new code is longer than the %1 characters %2 code can hold.")
                   .arg(width)
                   .arg(kind == CodeKind::Item ? QStringLiteral("an item") : QStringLiteral("a ledger")));
    // The code is written trimmed, and the master's unique index compares it so (in any letters).
    if (masterHas(conn, kind, newCode.trimmed()))
        refuse(kind == CodeKind::Item
                   ? QStringLiteral("This  code is already in use. Please enter a different code")
                   : QStringLiteral("This chit code is already in use. Please enter a different code"));
}

} // namespace

QList<QPair<QString, QString>> codeColumns(Connection &conn, CodeKind kind)
{
    registerSchema();
    QList<QPair<QString, QString>> out;
    // The registry tags every column that holds such a code.
    for (const auto &[table, column] :
         codeColumnsOf(kind == CodeKind::Item ? CodeOf::Item : CodeOf::Ledger)) {
        const TableDef *t = SchemaRegistry::instance().table(table);
        if (!t || !t->column(column) || !tableExists(conn, t->name)) continue;
        if (!existingColumns(conn, t->name).contains(t->column(column)->name, Qt::CaseInsensitive)) continue;
        out.append({t->name, conn.dialect().quoteIdent(t->column(column)->name)});
    }
    return out;
}

void changeCode(Connection &conn, CodeKind kind, const QString &oldCode, const QString &newCode)
{
    const QList<QPair<QString, QString>> columns = codeColumns(conn, kind);
    Transaction tx(conn);
    // The items' stock locks before anything of theirs is read or written, as every save takes them.
    if (kind == CodeKind::Item) lockItemStock(conn, {oldCode, newCode});
    if (oldCode.trimmed().isEmpty() || !masterHas(conn, kind, oldCode))
        refuse(QStringLiteral("There is no %1 with the code %2.").arg(kindName(kind), oldCode.trimmed()));
    checkNewCode(conn, kind, newCode, columns);
    if (kind == CodeKind::Item)
        moveItemCode(conn, oldCode, newCode, ItemCodeMove::Rename);
    else
        moveCode(conn, columns, oldCode, newCode.trimmed());
    tx.commit();
}

void mergeItemCode(Connection &conn, const QString &from, const QString &into)
{
    Transaction tx(conn);
    lockItemStock(conn, {from, into});
    for (const QString &code : {from, into})
        if (code.trimmed().isEmpty() || !masterHas(conn, CodeKind::Item, code))
            refuse(QStringLiteral("There is no item with the code %1.").arg(code.trimmed()));
    if (from.trimmed() == into.trimmed()) refuse(QStringLiteral("An item cannot be merged into itself."));
    if (const QString refusal = mergeRefusal(conn, from, into); !refusal.isEmpty()) refuse(refusal);
    // Two items' rows of one batch number become one batch: its row is made again from the lines; the
    // balances of both items follow their rows.
    moveItemCode(conn, from, into, ItemCodeMove::Merge);
    tx.commit();
}

QList<CodeMove> shortenItemCodes(Connection &conn, int length, const QString &prefix)
{
    if (length < 8) refuse(QStringLiteral("Code length must be greater than or equal to 8."));
    const QString head = prefix.trimmed().isEmpty() ? QStringLiteral("MC") : prefix.trimmed();
    const int digits = length - int(columnChars(head)) - 1;
    if (digits < 1) refuse(QStringLiteral("The prefix leaves no room for the numbers of the new codes."));
    const QList<QPair<QString, QString>> columns = codeColumns(conn, CodeKind::Item);
    const int width = narrowestWidth(columns);
    if (width > 0 && length - 1 > width)
        refuse(QStringLiteral("The new codes would be longer than the %1 characters an item code can hold.")
                   .arg(width));
    QList<CodeMove> moves;
    Transaction tx(conn);
    QStringList longCodes;
    {
        SqlResult q = conn.run(QStringLiteral("SELECT code FROM item WHERE %1 > ? ORDER BY code")
                                   .arg(conn.dialect().lenTrim(QStringLiteral("code"))),
                               {length});
        while (q.next())
            longCodes << q.value(0).toString();
    }
    QString code = head + QString(digits, QLatin1Char('0'));
    for (const QString &old : longCodes) {
        do
            code = nextCode(code); // a used-up series stops the whole run with its message
        while (masterHas(conn, CodeKind::Item, code));
        moves.append({old, code});
    }
    // Every item's stock lock, old code and new, in one go before any is moved: the saves' order, so a
    // save of two of them never holds one the run waits for while it waits for another.
    QStringList locked;
    for (const CodeMove &m : moves)
        locked << m.oldCode << m.newCode;
    lockItemStock(conn, locked);
    for (const CodeMove &m : moves)
        moveItemCode(conn, m.oldCode, m.newCode, ItemCodeMove::Rename);
    tx.commit();
    return moves;
}

} // namespace drav
