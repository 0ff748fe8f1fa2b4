#pragma once

#include <QString>
#include <QStringList>

#include "core/CodeText.h"
#include "core/numbering/TxCode.h"

namespace drav {

class Connection;

// Serialises stock work on the same items (or the same bill) across PCs until the caller's transaction
// ends. PostgreSQL: transaction-scoped advisory locks, the items' taken together in one fixed order so two
// bills never wait on each other crosswise, after the shop-wide stock lock in shared mode, so that a writer
// of the whole stock (lockWholeStock) waits for them and they for it. Past kWholeStockItems items, or once
// the transaction holds the whole stock, the shop-wide lock alone: a lock per item of a large shop would
// outgrow the server's lock table. SQLite: nothing, the IMMEDIATE write transaction already serialises
// writers. Must be called inside a transaction.
void lockItemStock(Connection &conn, const QStringList &itemCodes);
constexpr qsizetype kWholeStockItems = 1000;

// A writer of the whole stock (a closing, Close Data, a conversion, a rebuild of the kept figures): the
// shop-wide stock lock, exclusive, held to the end of the transaction, in the place of every item's. Taken
// at the start of the transaction, before any bill's or item's lock, in the stock's place of the lock order.
void lockWholeStock(Connection &conn);

// A database no other PC writes yet (the new year's, while the closing fills it): its stock work in this
// transaction takes no lock.
void leaveStockUnlocked(Connection &conn);
void lockBillRows(Connection &conn, const QString &billNo, const QString &tc);
void lockBillRows(Connection &conn, const QString &billNo, TxCode tc);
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

// An item code or batch as stock work compares it: by the code rule (core/CodeText.h).
inline QString stockKey(const QString &code)
{
    return codeKey(code);
}

} // namespace drav
