// The item-wise profit of one month over a large billtr (sales and purchases over two years) and the
// expired batches of a month, on each database kind, beside the plain SQL of the same grouped sums. Sizes:
// DRAV_BENCH_ITEMREPS_ROWS (1,300,000 item rows) over DRAV_BENCH_ITEMREPS_ITEMS (2,000 items).
#include "BenchData.h"
#include "BenchSupport.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "reports/items/ExpiredItems.h"
#include "reports/items/ItemProfit.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <map>

using namespace drav;
using namespace drav::bench;

namespace {

int rows()
{
    return size("ITEMREPS_ROWS", 1300000, 3000);
}

int items()
{
    return size("ITEMREPS_ITEMS", 2000, 50);
}

std::map<DbKind, std::unique_ptr<BenchDb>> &books()
{
    static std::map<DbKind, std::unique_ptr<BenchDb>> all;
    return all;
}

Connection &book(DbKind kind)
{
    auto &b = books()[kind];
    if (!b) {
        b = std::make_unique<BenchDb>(kind);
        makeItems(b->conn(), items());
        makeBillRows(b->conn(), rows(), items());
        // Purchases carry expiries spread over the next two years.
        b->conn().execute(
            kind == DbKind::Postgres
                ? QStringLiteral("update billtr set expdt = \"date\" + interval '300 days' where tc = 'PU'")
                : QStringLiteral(
                      "update billtr set expdt = datetime(\"date\", '+300 days') where tc = 'PU'"));
    }
    app().conn = &b->conn();
    return b->conn();
}

// April 2023, the first month of the rows: about a twentieth of them (the generator spreads them over two
// years), and the short run's few rows all.
ProfitOptions month()
{
    ProfitOptions o;
    o.from = QDateTime(QDate(2023, 4, 1), QTime(0, 0));
    o.to = QDateTime(QDate(2023, 4, 30), QTime(0, 0));
    return o;
}

void itemProfit(benchmark::State &state, DbKind kind)
{
    Connection &c = book(kind);
    for (auto _ : state) {
        const ProfitRun r = runProfitReport(month(), &c);
        if (r.rows.empty()) state.SkipWithError("no profit rows");
        benchmark::DoNotOptimize(r.totals.profit);
    }
}

void rawProfit(benchmark::State &state, DbKind kind)
{
    Connection &c = book(kind);
    const QString sql = QStringLiteral(
        "select s.icode, s.codefld1, s.q, s.v, p.pq, p.pa from (select icode, codefld1, sum(qty) as q, "
        "sum(amt) "
        "as v from billtr where tc in ('SA','SR','ST') and \"date\" >= ? and \"date\" < ? group by icode, "
        "codefld1) s left outer join (select icode, codefld1, sum(qty) as pq, sum(amt) as pa from billtr "
        "where tc "
        "= 'PU' group by icode, codefld1) p on p.icode = s.icode and p.codefld1 = s.codefld1 order by "
        "s.icode");
    for (auto _ : state) {
        SqlResult q = c.run(
            sql, {QDateTime(QDate(2023, 4, 1), QTime(0, 0)), QDateTime(QDate(2023, 5, 1), QTime(0, 0))});
        int n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

void expiredItems(benchmark::State &state, DbKind kind)
{
    Connection &c = book(kind);
    for (auto _ : state) {
        const ExpiredItemsRun r =
            runExpiredItems({QDate(2023, 1, 1), QDate(2026, 12, 31), 0, ExpiredOrder::VendorWise}, &c);
        benchmark::DoNotOptimize(r.rows.size());
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (DbKind kind : kinds()) {
        const std::string k = "/" + kindName(kind);
        addForKind("ItemProfitMonth", itemProfit, kind)->Unit(benchmark::kMillisecond)->Iterations(3);
        addForKind("RawProfitMonth", rawProfit, kind)->Unit(benchmark::kMillisecond)->Iterations(3);
        addForKind("ExpiredItems", expiredItems, kind)->Unit(benchmark::kMillisecond)->Iterations(1);
        addRatio("ItemProfitMonth" + k, "RawProfitMonth" + k);
    }
    const int rc = bench::run(argc, argv);
    drav::app().conn = nullptr;
    books().clear();
    return rc;
}
