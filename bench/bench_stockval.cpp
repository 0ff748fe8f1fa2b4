// The stock in hand report and the closing stock value as on a date over a large database, on each kind,
// beside the plain signed aggregate of the same rows: every item's three balances with the masters joined
// (the item-wise report with a valuation rate) and the valuation's total.
// Sizes: DRAV_BENCH_BILL_ROWS (1,300,000 rows), DRAV_BENCH_ITEMS (20,000).
#include "BenchData.h"
#include "BenchSupport.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "masters/stock/StockQuery.h"
#include "masters/stock/StockValuation.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <map>

using namespace drav;
using namespace drav::bench;

namespace {

const QDate kAsOn(2024, 3, 31);

std::map<DbKind, std::unique_ptr<BenchDb>> &shops()
{
    static std::map<DbKind, std::unique_ptr<BenchDb>> all;
    return all;
}

Connection &shop(DbKind kind)
{
    std::unique_ptr<BenchDb> &db = shops()[kind];
    if (!db) {
        db = std::make_unique<BenchDb>(kind);
        const int items = size("ITEMS", 20000, 200);
        makeItems(db->conn(), items);
        makeBillRows(db->conn(), size("BILL_ROWS", 1300000, 3000), items);
    }
    app().conn = &db->conn();
    return db->conn();
}

void stockInHandAll(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    for (auto _ : state) {
        const QList<StockLine> lines = stockInHand(
            {.asOn = kAsOn, .order = StockOrder::GroupCode, .method = StockRateMethod::AveragePurchase}, &c);
        benchmark::DoNotOptimize(lines.size());
    }
}

void closingStock(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    for (auto _ : state)
        benchmark::DoNotOptimize(valueStock(ValuationBasis::LastPurchase, kAsOn, &c));
}

void rawAggregate(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    for (auto _ : state) {
        SqlResult q =
            c.run(QStringLiteral("SELECT icode, SUM(qty * CASE WHEN ri IN ('R','S') THEN 1 WHEN ri = "
                                 "'I' THEN -1 ELSE 0 END) FROM billtr WHERE \"date\" < ? GROUP BY icode"),
                  {QDateTime(kAsOn.addDays(1), QTime(0, 0))});
        int n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (DbKind kind : kinds()) {
        const std::string k = "/" + kindName(kind);
        addForKind("StockInHand", stockInHandAll, kind)->Unit(benchmark::kMillisecond)->Iterations(3);
        addForKind("ClosingStockValue", closingStock, kind)->Unit(benchmark::kMillisecond)->Iterations(3);
        addForKind("RawStockAggregate", rawAggregate, kind)->Unit(benchmark::kMillisecond)->Iterations(3);
        addRatio("StockInHand" + k, "RawStockAggregate" + k);
        addRatio("ClosingStockValue" + k, "RawStockAggregate" + k);
    }
    const int rc = bench::run(argc, argv);
    drav::app().conn = nullptr;
    shops().clear();
    return rc;
}
