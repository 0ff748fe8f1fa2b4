// Stock posting on SQLite beside the raw cost of the same work: saving a 20-line bill's rows with their
// stock effect against plain inserts of the same rows, and stock as of a date for 5,000 items over
// 500,000 rows against one plain aggregate query.
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/schema/Schema.h"
#include "stock/BatchDetail.h"
#include "stock/BillItems.h"
#include "stock/ItemBalance.h"
#include "stock/StockAsOn.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace drav;

namespace {

constexpr int kItems = 5000;
constexpr int kRows = 500000;
constexpr int kLines = 20;
const QDateTime kStart(QDate(2023, 4, 1), QTime(9, 0));

QString itemCode(int i)
{
    return QStringLiteral("I%1").arg(i, 5, 10, QLatin1Char('0'));
}

// One database for the whole run: 5,000 items and 500,000 rows over two years.
struct Db {
    QTemporaryDir dir;
    std::unique_ptr<Connection> conn;
    int nextBill = 0;
    Db()
    {
        qputenv("DRAVOLIN_HOME", dir.path().toUtf8());
        initLogPaths();
        conn = Connection::open({DbKind::Sqlite, dir.path() + QStringLiteral("/stock.db")});
        app().conn = conn.get();
        app().userName = QStringLiteral("BENCH");
        registerSchema();
        upgradeSchema(*conn);
        ensureBatchDetailIndex(*conn);
        Transaction tx(*conn);
        for (int i = 0; i < kItems; ++i)
            conn->execute(
                QStringLiteral(
                    "INSERT INTO item (code, name, grp, unit, balance) VALUES (?, ?, 'G1', 'NOS', 0)"),
                {itemCode(i), QStringLiteral("Item %1").arg(i)});
        const char *ris[] = {"R", "I", "I", "I", "S", "X"};
        for (int r = 0; r < kRows; ++r) {
            conn->execute(
                QStringLiteral("INSERT INTO billtr (billno, tc, icode, codefld1, qty, ri, \"date\", sno) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, 1)"),
                {QStringLiteral("H%1").arg(r), r % 6 == 0 ? QStringLiteral("PU") : QStringLiteral("SA"),
                 itemCode(r % kItems), QStringLiteral("B%1").arg(r % 7), 1 + r % 5,
                 QString::fromLatin1(ris[r % 6]), kStart.addSecs(qint64(r) * 120)});
        }
        tx.commit();
        conn->execute(QStringLiteral("ANALYZE"));
    }
};

Db &db()
{
    static Db d;
    return d;
}

QList<BillItemRow> bill(const QString &billNo)
{
    QList<BillItemRow> rows;
    for (int i = 0; i < kLines; ++i) {
        BillItemRow r;
        r.billNo = billNo;
        r.tc = QStringLiteral("SA");
        r.icode = itemCode(i * 37 % kItems);
        r.batchNo = QStringLiteral("B%1").arg(i % 7);
        r.stockMark = QStringLiteral("I");
        r.qty = 2;
        r.rate = 12.5;
        r.amt = 25;
        r.date = QDateTime(QDate(2025, 4, 2), QTime(11, 0));
        r.acode = QStringLiteral("CASH");
        rows << r;
    }
    return rows;
}

// A new 20-line sale: its rows, the item balances and the batch table, committed.
void BM_SaveBillItems20(benchmark::State &state)
{
    Db &d = db();
    for (auto _ : state) {
        QString tc;
        saveBillItems(bill(QStringLiteral("N%1").arg(++d.nextBill)), tc, true, d.conn.get());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The same 20 rows inserted with no stock work, committed.
void BM_RawInsert20(benchmark::State &state)
{
    Db &d = db();
    for (auto _ : state) {
        Transaction tx(*d.conn);
        const QString billNo = QStringLiteral("W%1").arg(++d.nextBill);
        for (const BillItemRow &r : bill(billNo))
            d.conn->execute(
                QStringLiteral("INSERT INTO billtr (billno, tc, icode, codefld1, qty, ri, rate, amt, "
                               "\"date\", acode, sno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                {r.billNo, r.tc, r.icode, r.batchNo, r.qty, r.stockMark, r.rate, r.amt, r.date, r.acode});
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The same bill saved again unchanged, as an edit: its stored rows are taken back and written anew.
void BM_ResaveBillItems20(benchmark::State &state)
{
    Db &d = db();
    const QList<BillItemRow> rows = bill(QStringLiteral("E1"));
    QString tc;
    saveBillItems(rows, tc, true, d.conn.get());
    for (auto _ : state)
        saveBillItems(rows, tc, false, d.conn.get());
    state.SetItemsProcessed(state.iterations() * kLines);
}

// Every item's balance as of a date into this connection's work table.
void BM_StockAsOnAllItems(benchmark::State &state)
{
    Db &d = db();
    for (auto _ : state)
        updItemBalances(false, QDateTime(QDate(2024, 3, 31), QTime(0, 0)), d.conn.get());
    state.SetItemsProcessed(state.iterations() * kItems);
}

// One plain aggregate over the same rows.
void BM_RawAggregate(benchmark::State &state)
{
    Db &d = db();
    for (auto _ : state) {
        SqlResult q = d.conn->run(
            QStringLiteral("SELECT icode, SUM(qty * CASE WHEN ri IN ('R','S') THEN 1 WHEN ri = 'I' "
                           "THEN -1 ELSE 0 END) FROM billtr WHERE \"date\" < ? GROUP BY icode"),
            {QDateTime(QDate(2024, 4, 1), QTime(0, 0))});
        int n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

// One item's stock as of a date, as the sale grid asks for it.
void BM_StockAsOnOneItem(benchmark::State &state)
{
    Db &d = db();
    int i = 0;
    for (auto _ : state) {
        StockAsOnQuery q;
        q.icode = itemCode(++i % kItems);
        q.asOn = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
        benchmark::DoNotOptimize(getStockAsOn(q, d.conn.get()).qty);
    }
}

} // namespace

BENCHMARK(BM_SaveBillItems20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResaveBillItems20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawInsert20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockAsOnAllItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawAggregate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockAsOnOneItem)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
