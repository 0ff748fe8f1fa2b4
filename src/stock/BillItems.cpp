#include "stock/BillItems.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/db/RowBatch.h"
#include "core/numbering/TxCode.h"
#include "core/schema/Schema.h"
#include "stock/BatchDetail.h"
#include "stock/BillItemColumns.h"
#include "stock/ItemBalance.h"
#include "stock/KeptStockInternal.h"
#include "stock/StockGuard.h"
#include "stock/StockLocks.h"
#include "stock/StockShortfall.h"
#include "stock/StockSign.h"

#include <QHash>
#include <QMap>
#include <QSet>

namespace drav {

namespace {

// Which stored rows make up the document.
struct DocumentKey {
    QString billNo;
    QString tc;
    QString icode;
    QString acode;
    bool poByAccount = true; // a purchase opening is found by item and account, unless deleted by number
    bool affectStock = true; // false: the new rows are written out of the stock in hand

    // Found by its number and code (not an opening found by item).
    bool byNumber() const
    {
        const std::optional<TxCode> code = txCodeFrom(tc);
        return code != TxCode::BatchOpening && code != TxCode::ItemOpening &&
               !(code == TxCode::PurchaseOpening && poByAccount);
    }
    SqlPart condition() const
    {
        if (byNumber()) return {QStringLiteral("billno = ? AND tc = ?"), {billNo, tc}};
        if (txCodeFrom(tc) == TxCode::PurchaseOpening)
            return {QStringLiteral("icode = ? AND acode = ? AND tc = ?"), {icode, acode, tc}};
        return {QStringLiteral("icode = ? AND tc = ?"), {icode, tc}};
    }
    bool isPurchase() const
    {
        const std::optional<TxCode> code = txCodeFrom(tc);
        return code && receivesIntoBatches(*code);
    }
};

struct StoredRow {
    QString icode;
    QString batch;
    double qty = 0, qty2 = 0, qty3 = 0;
    int sign = 0;
};

QList<StoredRow> readStoredRows(Connection &conn, const DocumentKey &key)
{
    const SqlPart where = key.condition();
    SqlResult q = conn.run(
        QStringLiteral("SELECT icode, codefld1, qty, qty2, qty3, ri, \"cancel\", tc, notIncludeinStockHand "
                       "FROM billtr WHERE ") +
            where.sql,
        where.params);
    QList<StoredRow> out;
    while (q.next()) {
        out << StoredRow{q.value(0).toString().trimmed(),
                         q.value(1).toString().trimmed(),
                         q.value(2).toDouble(),
                         q.value(3).toDouble(),
                         q.value(4).toDouble(),
                         stockSign(q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                                   q.value(8).toDouble() != 0)};
    }
    return out;
}

struct ItemInfo {
    QString grp;
    QString unit;
    bool byBatch = false; // kept by batch: batchopt "Y"
};

// The group and unit of every item the rows name, read in one query.
QHash<QString, ItemInfo> readItemInfo(Connection &conn, const QList<BillItemRow> &rows)
{
    QStringList codes;
    QSet<QString> seen;
    for (const BillItemRow &r : rows) {
        const QString k = stockKey(r.icode);
        if (k.isEmpty() || seen.contains(k)) continue;
        seen.insert(k);
        codes << r.icode.trimmed();
    }
    QHash<QString, ItemInfo> out;
    if (codes.isEmpty()) return out;
    const SqlPart in = conn.dialect().inList(QStringLiteral("code"), codes);
    SqlResult q =
        conn.run(QStringLiteral("SELECT code, grp, unit, batchopt FROM item WHERE ") + in.sql, in.params);
    while (q.next())
        out.insert(stockKey(q.value(0).toString()),
                   {q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                    q.value(3).toString().trimmed().toUpper() == QLatin1String("Y")});
    return out;
}

// The refusal of a line whose item the master no longer holds, or that names no batch of an item kept by
// batch while it moves the item; empty when every line may be written.
QString linesRefusal(const QList<BillItemRow> &rows, const QHash<QString, ItemInfo> &info, const QString &tc,
                     bool affectStock)
{
    // A line of an item the master no longer holds would stand under no item, its stock counted nowhere.
    for (const BillItemRow &r : rows)
        if (!stockKey(r.icode).isEmpty() && !info.contains(stockKey(r.icode))) return itemGoneText(r.icode);
    // An item kept by batch holds its stock in its batches only: a line that moves it names the batch, or
    // the item's stock and the sum of its batches part.
    for (const BillItemRow &r : rows)
        if (r.batchNo.trimmed().isEmpty() && info.value(stockKey(r.icode)).byBatch &&
            stockSign(r.stockMark, r.cancelMark, tc, !affectStock) != 0 &&
            (r.qty != 0 || r.qty2 != 0 || r.qty3 != 0))
            return batchNotBlankText(r.icode);
    return {};
}

// What new rows move of the kept stock: each item's net change and each batch's.
struct RowsStock {
    QMap<QString, QPair<QString, StockQty>> deltas; // by item key: code as written, net change
    QList<BatchChange> batches;
};

void addRowStock(RowsStock &stock, const BillItemRow &r, const QString &tc, bool affectStock, bool purchase)
{
    const int sign = stockSign(r.stockMark, r.cancelMark, tc, !affectStock);
    if (sign != 0) {
        auto &d = stock.deltas[stockKey(r.icode)];
        d.first = r.icode.trimmed();
        d.second.add(sign, r.qty, r.qty2, r.qty3);
    }
    stock.batches << BatchChange{r.icode, r.batchNo, sign * r.qty, purchase};
}

void moveBalancesBy(Connection &conn, const RowsStock &stock)
{
    // A stored row of an item the master lost (a line of an older program) is taken back but moves no
    // balance: its update finds no row.
    QList<QPair<QString, StockQty>> moves;
    for (const auto &d : stock.deltas)
        moves << d;
    moveItemBalances(conn, moves);
}

// The billtr columns of the rows, in order; a row without an item code is left out, its position used up.
QList<UpdateCollection> rowColumns(const QList<BillItemRow> &rows, const QHash<QString, ItemInfo> &info,
                                   const DocumentKey &key, const ItemColumnsFn &columns)
{
    QList<UpdateCollection> written;
    written.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const BillItemRow &r = rows.at(i);
        if (r.icode.trimmed().isEmpty()) continue;
        const ItemInfo item = info.value(stockKey(r.icode));
        UpdateCollection cols = columns ? columns(r, key.tc, i + 1, item.grp, item.unit)
                                        : billItemColumns(r, key.tc, i + 1, item.grp, item.unit);
        if (!key.affectStock) addUpdCol(cols, QStringLiteral("notIncludeinStockHand"), 1);
        written << std::move(cols);
    }
    return written;
}

// Replaces the document's stored rows by `rows` (none: the document goes) with their stock effect.
void replaceDocument(Connection &conn, const DocumentKey &key, const QList<BillItemRow> &rows,
                     bool keepHistory, const ItemColumnsFn &columns = {})
{
    Transaction tx(conn);
    StockHomeScope home(conn);
    lockBillRows(conn, key.billNo, key.tc);
    const QList<StoredRow> stored = readStoredRows(conn, key);

    RowsStock stock;
    for (const StoredRow &s : stored) {
        if (s.sign != 0) {
            auto &d = stock.deltas[stockKey(s.icode)];
            d.first = s.icode;
            d.second.add(-s.sign, s.qty, s.qty2, s.qty3);
        }
        stock.batches << BatchChange{s.icode, s.batch, -s.sign * s.qty, key.isPurchase()};
    }

    // The items are locked before their master rows are read: a code change, a merge or a deletion on
    // another PC takes the same locks first, so what is read here holds until the commit. Every save takes
    // them in this order, after the bill's; a save that judged its stock holds them already.
    QStringList items;
    for (const StoredRow &s : stored)
        items << s.icode;
    for (const BillItemRow &r : rows)
        items << r.icode;
    lockItemStock(conn, items);

    const QHash<QString, ItemInfo> info = readItemInfo(conn, rows);
    if (const QString refused = linesRefusal(rows, info, key.tc, key.affectStock); !refused.isEmpty())
        throw AppError(ErrGeneral, refused);

    if (keepHistory) copyBilltrToHistory(conn, key.billNo, key.tc);
    const SqlPart where = key.condition();
    // Under the bill's lock no other PC adds rows to it: a document with none stored has none to delete.
    if (!stored.isEmpty())
        conn.execute(QStringLiteral("DELETE FROM billtr WHERE ") + where.sql, where.params);

    for (const BillItemRow &r : rows)
        if (!r.icode.trimmed().isEmpty()) addRowStock(stock, r, key.tc, key.affectStock, key.isPurchase());
    // The lines go in together: a 20-line bill is one round trip, not twenty.
    QList<UpdateCollection> written = rowColumns(rows, info, key, columns);
    insertRows(QStringLiteral("billtr"), written, &conn);

    moveBalancesBy(conn, stock);
    // A new purchase only adds to its batches: their rows move by it, not summed again from all their
    // history.
    if (stored.isEmpty() && key.isPurchase() && key.byNumber())
        postAddedPurchaseBatches(conn, key.billNo, *txCodeFrom(key.tc), stock.batches);
    else
        postBatchChanges(conn, stock.batches);
    tx.commit();
}

// The rows of a new sale-type bill (no purchase: its batches only move) under its save's own key.
DocumentKey aheadKey(const QList<BillItemRow> &rows)
{
    if (rows.isEmpty()) throw AppError(ErrGeneral, QStringLiteral("There are no item rows to save."));
    DocumentKey key{rows.first().billNo.trimmed(), normalizedMark(rows.first().tc), {}, {}};
    if (!key.byNumber() || key.isPurchase())
        throw AppError(ErrGeneral,
                       QStringLiteral("Only a new bill's rows are written ahead of their stock."));
    return key;
}

} // namespace

QString itemGoneText(const QString &itemCode)
{
    return QStringLiteral("Item %1 is no longer in the Item Master: it was changed on another computer since "
                          "the bill was opened")
        .arg(itemCode.trimmed());
}

QString itemsGoneRefusal(Connection &conn, const QStringList &itemCodes)
{
    QStringList codes;
    for (const QString &c : itemCodes)
        if (!stockKey(c).isEmpty()) codes << c.trimmed();
    if (codes.isEmpty()) return {};
    QSet<QString> held;
    const SqlPart in = conn.dialect().inList(QStringLiteral("code"), codes);
    SqlResult q = conn.run(QStringLiteral("SELECT code FROM item WHERE ") + in.sql, in.params);
    while (q.next())
        held.insert(stockKey(q.value(0).toString()));
    for (const QString &c : codes)
        if (!held.contains(stockKey(c))) return itemGoneText(c);
    return {};
}

QString saveBillItems(const QList<BillItemRow> &rows, bool isNewDocument, Connection *conn, bool affectStock,
                      const ItemColumnsFn &columns)
{
    if (rows.isEmpty()) throw AppError(ErrGeneral, QStringLiteral("There are no item rows to save."));
    const BillItemRow &first = rows.first();
    DocumentKey key{first.billNo.trimmed(), normalizedMark(first.tc), first.icode.trimmed(),
                    first.acode.trimmed()};
    key.affectStock = affectStock;
    replaceDocument(connOrMain(conn), key, rows, !isNewDocument, columns);
    return key.tc;
}

void writeBillItemsAhead(const QList<BillItemRow> &rows, Connection &conn)
{
    const DocumentKey key = aheadKey(rows);
    Transaction tx(conn);
    StockHomeScope home(conn);
    // Read without the items' locks: settleBillItemsStock reads the items again under them.
    const QHash<QString, ItemInfo> info = readItemInfo(conn, rows);
    if (const QString refused = linesRefusal(rows, info, key.tc, true); !refused.isEmpty())
        throw AppError(ErrGeneral, refused);
    QList<UpdateCollection> written = rowColumns(rows, info, key, {});
    insertRows(QStringLiteral("billtr"), written, &conn);
    tx.commit();
}

QString lockBillItemsStock(const QList<BillItemRow> &rows, Connection &conn)
{
    const DocumentKey key = aheadKey(rows);
    QStringList items;
    for (const BillItemRow &r : rows)
        items << r.icode;
    lockItemStock(conn, items);
    return linesRefusal(rows, readItemInfo(conn, rows), key.tc, true);
}

void settleBillItemsStock(const QList<BillItemRow> &rows, Connection &conn)
{
    const DocumentKey key = aheadKey(rows);
    Transaction tx(conn);
    StockHomeScope home(conn);
    RowsStock stock;
    for (const BillItemRow &r : rows)
        if (!r.icode.trimmed().isEmpty()) addRowStock(stock, r, key.tc, true, false);
    moveBalancesBy(conn, stock);
    postBatchChanges(conn, stock.batches);
    tx.commit();
}

void deleteBillItems(const QString &billNo, const QString &tc, const QString &itemCode, Connection *conn)
{
    const DocumentKey key{billNo.trimmed(), normalizedMark(tc), itemCode.trimmed(), {}, false};
    replaceDocument(connOrMain(conn), key, {}, false);
}

} // namespace drav
