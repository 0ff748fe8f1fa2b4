#include "stock/BillItems.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/schema/Schema.h"
#include "stock/BatchDetail.h"
#include "stock/BillItemColumns.h"
#include "stock/ItemBalance.h"
#include "stock/StockLocks.h"
#include "stock/StockSign.h"

#include <QHash>
#include <QMap>

namespace drav {

namespace {

// Which stored rows make up the document.
struct DocumentKey {
    QString billNo;
    QString tc;
    QString icode;
    QString acode;
    bool poByAccount = true; // a purchase opening is found by item and account, unless deleted by number
    bool affectStock = true; // false: the rows are replaced and no balance moves

    SqlPart condition() const
    {
        if (tc == QLatin1String("CO") || tc == QLatin1String("IO"))
            return {QStringLiteral("icode = ? AND tc = ?"), {icode, tc}};
        if (tc == QLatin1String("PO") && poByAccount)
            return {QStringLiteral("icode = ? AND acode = ? AND tc = ?"), {icode, acode, tc}};
        return {QStringLiteral("billno = ? AND tc = ?"), {billNo, tc}};
    }
    bool movesStock() const { return affectStock && tc != QLatin1String("OS"); }
    bool isPurchase() const
    {
        return tc == QLatin1String("PU") || tc == QLatin1String("CO") || tc == QLatin1String("PC");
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
        QStringLiteral("SELECT icode, codefld1, qty, qty2, qty3, ri, \"cancel\" FROM billtr WHERE ") +
            where.sql,
        where.params);
    QList<StoredRow> out;
    while (q.next()) {
        out << StoredRow{
            q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
            q.value(2).toDouble(),           q.value(3).toDouble(),
            q.value(4).toDouble(),           stockSign(q.value(5).toString(), q.value(6).toString())};
    }
    return out;
}

struct ItemInfo {
    QString grp;
    QString unit;
};

class ItemInfoCache {
public:
    explicit ItemInfoCache(Connection &conn) : m_conn(conn) {}
    ItemInfo get(const QString &code)
    {
        const QString k = stockKey(code);
        auto it = m_items.constFind(k);
        if (it != m_items.constEnd()) return *it;
        ItemInfo info;
        SqlResult q =
            m_conn.run(QStringLiteral("SELECT grp, unit FROM item WHERE code = ?"), {code.trimmed()});
        if (q.next()) info = {q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
        m_items.insert(k, info);
        return info;
    }

private:
    Connection &m_conn;
    QHash<QString, ItemInfo> m_items;
};

// Replaces the document's stored rows by `rows` (none: the document goes) with their stock effect.
void replaceDocument(Connection &conn, const DocumentKey &key, const QList<BillItemRow> &rows, bool keepHistory)
{
    Transaction tx(conn);
    lockBillRows(conn, key.billNo, key.tc);
    const QList<StoredRow> stored = readStoredRows(conn, key);
    QStringList items;
    for (const StoredRow &s : stored)
        items << s.icode;
    for (const BillItemRow &r : rows)
        items << r.icode;
    lockItemStock(conn, items);

    QMap<QString, QPair<QString, StockQty>> deltas; // by item key: code as written, net change
    QList<BatchChange> batches; // the batch table counts every row by its sign, "OS" ones too
    for (const StoredRow &s : stored) {
        if (key.movesStock() && s.sign != 0) {
            auto &d = deltas[stockKey(s.icode)];
            d.first = s.icode;
            d.second.add(-s.sign, s.qty, s.qty2, s.qty3);
        }
        batches << BatchChange{s.icode, s.batch, -s.sign * s.qty, key.isPurchase()};
    }

    if (keepHistory) copyBilltrToHistory(conn, key.billNo, key.tc);
    const SqlPart where = key.condition();
    conn.execute(QStringLiteral("DELETE FROM billtr WHERE ") + where.sql, where.params);

    ItemInfoCache info(conn);
    for (int i = 0; i < rows.size(); ++i) {
        const BillItemRow &r = rows.at(i);
        if (r.icode.trimmed().isEmpty()) continue; // its position is used up all the same
        const ItemInfo item = info.get(r.icode);
        UpdateCollection cols = billItemColumns(r, key.tc, i + 1, item.grp, item.unit);
        updatedatatable(QStringLiteral("billtr"), WriteMode::Insert, cols, {}, &conn);
        const int sign = stockSign(r.stockMark, r.cancelMark);
        if (key.movesStock() && sign != 0) {
            auto &d = deltas[stockKey(r.icode)];
            d.first = r.icode.trimmed();
            d.second.add(sign, r.qty, r.qty2, r.qty3);
        }
        batches << BatchChange{r.icode, r.batchNo, sign * r.qty, key.isPurchase()};
    }

    // A row of an item missing from the master is written but moves no stock: its update finds no row.
    for (const auto &d : deltas)
        if (!d.second.isZero()) moveItemBalance(conn, d.first, d.second);
    postBatchChanges(conn, batches);
    tx.commit();
}

} // namespace

void saveBillItems(const QList<BillItemRow> &rows, QString &transactionCode, bool isNewDocument, Connection *conn,
                   bool affectStock)
{
    if (rows.isEmpty()) throw AppError(ErrGeneral, QStringLiteral("There are no item rows to save."));
    const BillItemRow &first = rows.first();
    DocumentKey key{first.billNo.trimmed(), normalizedMark(first.tc), first.icode.trimmed(), first.acode.trimmed()};
    key.affectStock = affectStock;
    transactionCode = key.tc;
    replaceDocument(connOrMain(conn), key, rows, !isNewDocument);
}

void deleteBillItems(const QString &billNo, const QString &tc, const QString &itemCode, Connection *conn)
{
    const DocumentKey key{billNo.trimmed(), normalizedMark(tc), itemCode.trimmed(), {}, false};
    replaceDocument(connOrMain(conn), key, {}, false);
}

} // namespace drav
