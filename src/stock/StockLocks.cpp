#include "stock/StockLocks.h"

#include "core/AppError.h"
#include "core/db/Connection.h"

#include <QHash>
#include <QMutex>

#include <algorithm>

namespace drav {

namespace {

// Lock classes of our own; the two-number advisory locks never meet the one-number ones of the series.
constexpr int kItemLockClass = 0x53544B49;  // "STKI"
constexpr int kBillLockClass = 0x53544B42;  // "STKB"
constexpr int kWholeLockClass = 0x53544B57; // "STKW": one key, the shop's whole stock

// What a connection's open transaction holds of the shop-wide lock, so that it is taken once.
enum class Held { Nothing, Shared, Whole, Unlocked };

struct Holds {
    QMutex mutex;
    QHash<const Connection *, Held> byConnection;
};

Holds &holds()
{
    static Holds h;
    return h;
}

Held heldBy(const Connection &conn)
{
    Holds &h = holds();
    QMutexLocker lock(&h.mutex);
    return h.byConnection.value(&conn, Held::Nothing);
}

// Kept until the outermost transaction ends, when the server lets the lock go. A lock taken under a
// savepoint goes with the savepoint when that is rolled back, so only one taken outside any is noted; one
// taken under a savepoint is asked for again next time, which costs no slot more.
void noteHeld(Connection &conn, Held held)
{
    if (held != Held::Unlocked && conn.transactionDepth() > 1) return;
    Holds &h = holds();
    bool first = false;
    {
        QMutexLocker lock(&h.mutex);
        first = !h.byConnection.contains(&conn);
        h.byConnection.insert(&conn, held);
    }
    if (first)
        conn.afterTransaction([c = &conn] {
            Holds &all = holds();
            QMutexLocker lock(&all.mutex);
            all.byConnection.remove(c);
        });
}

void requireTransaction(const Connection &conn)
{
    if (!conn.inTransaction())
        throw AppError(ErrGeneral, QStringLiteral("Stock locks need an open transaction."));
}

// FNV-1a, the same value in every process.
qint32 lockHash(const QString &text)
{
    quint32 h = 2166136261u;
    for (const char c : text.toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return qint32(h);
}

void advisoryLock(Connection &conn, int lockClass, const QString &key)
{
    requireTransaction(conn);
    if (!conn.isPostgresDb()) return;
    conn.run(QStringLiteral("SELECT pg_advisory_xact_lock(?, ?)"), {lockClass, lockHash(key)}).finish();
}

} // namespace

void lockWholeStock(Connection &conn)
{
    requireTransaction(conn);
    if (!conn.isPostgresDb()) return;
    const Held held = heldBy(conn);
    if (held == Held::Whole || held == Held::Unlocked) return;
    conn.run(QStringLiteral("SELECT pg_advisory_xact_lock(?, 0)"), {kWholeLockClass}).finish();
    noteHeld(conn, Held::Whole);
}

void leaveStockUnlocked(Connection &conn)
{
    requireTransaction(conn);
    if (conn.isPostgresDb()) noteHeld(conn, Held::Unlocked);
}

void lockItemStock(Connection &conn, const QStringList &itemCodes)
{
    requireTransaction(conn);
    if (!conn.isPostgresDb()) return;
    const Held held = heldBy(conn);
    if (held == Held::Whole || held == Held::Unlocked) return;
    // Ordered by the lock's own number: every save takes its items' locks in one order, so two bills never
    // wait on each other crosswise; one statement takes them all.
    QList<qint32> hashes;
    for (const QString &c : itemCodes) {
        const QString k = stockKey(c);
        if (!k.isEmpty()) hashes << lockHash(k);
    }
    std::sort(hashes.begin(), hashes.end());
    hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
    if (hashes.isEmpty()) return;
    if (hashes.size() > kWholeStockItems) {
        lockWholeStock(conn);
        return;
    }
    QStringList numbers;
    for (const qint32 h : hashes)
        numbers << QString::number(h);
    const QString keys = QLatin1Char('{') + numbers.join(QLatin1Char(',')) + QLatin1Char('}');
    if (held == Held::Shared) {
        conn.run(QStringLiteral(
                     "SELECT pg_advisory_xact_lock(?, k) FROM (SELECT unnest(CAST(? AS integer[])) AS k "
                     "ORDER BY 1) s"),
                 {kItemLockClass, keys})
            .finish();
        return;
    }
    // The shop-wide lock shared, then the items', in the one statement: the sort reads all its input (the
    // shared lock taken with it) before the first item's lock is asked for.
    conn.run(QStringLiteral("SELECT pg_advisory_xact_lock(?, s.k) FROM (SELECT u.k FROM (SELECT "
                            "pg_advisory_xact_lock_shared(?, 0)) w(held) CROSS JOIN unnest(CAST(? AS "
                            "integer[])) AS u(k) ORDER BY u.k) s"),
             {kItemLockClass, kWholeLockClass, keys})
        .finish();
    noteHeld(conn, Held::Shared);
}

void lockBillRows(Connection &conn, const QString &billNo, const QString &tc)
{
    advisoryLock(conn, kBillLockClass, stockKey(tc) + QLatin1Char('|') + stockKey(billNo));
}

void lockBillRows(Connection &conn, const QString &billNo, TxCode tc)
{
    const QString code = txCodeText(tc);
    lockBillRows(conn, billNo, code);
}

void lockDocumentStock(Connection &conn, const QString &billNo, const QString &tc,
                       const QStringList &lineItems)
{
    requireTransaction(conn);
    if (!conn.isPostgresDb()) return;
    QStringList items = lineItems;
    if (!billNo.trimmed().isEmpty()) {
        lockBillRows(conn, billNo, tc);
        SqlResult q =
            conn.run(QStringLiteral("SELECT DISTINCT icode FROM billtr WHERE billno = ? AND tc = ?"),
                     {billNo.trimmed(), stockKey(tc)});
        while (q.next())
            items << q.value(0).toString();
    }
    lockItemStock(conn, items);
}

} // namespace drav
