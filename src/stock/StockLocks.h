#pragma once

#include <QString>
#include <QStringList>

#include "core/numbering/TxCode.h"

namespace drav {

class Connection;

// Serialises stock work on the same items (or the same bill) across PCs until the caller's transaction
// ends. PostgreSQL: transaction-scoped advisory locks, the items' taken together in one fixed order so two
// bills never wait on each other crosswise. SQLite: nothing, the IMMEDIATE write transaction already
// serialises writers. Must be called inside a transaction.
void lockItemStock(Connection &conn, const QStringList &itemCodes);
void lockBillRows(Connection &conn, const QString &billNo, const QString &tc);
// A document's place in the lock order before its stock is judged: the bill's lock, then the stock locks of
// every item its stored rows and `lineItems` (its new lines) name, so what the judgement reads of their
// stock stays true until the save commits.
void lockDocumentStock(Connection &conn, const QString &billNo, const QString &tc,
                       const QStringList &lineItems = {});
inline void lockDocumentStock(Connection &conn, const QString &billNo, TxCode tc,
                              const QStringList &lineItems = {})
{
    lockDocumentStock(conn, billNo, txCodeText(tc), lineItems);
}

// An item code as stock work compares it: trimmed, in capitals.
inline QString stockKey(const QString &code)
{
    return code.trimmed().toUpper();
}

} // namespace drav
