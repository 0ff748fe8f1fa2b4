// The year closing's opening-stock step over a large database, on each kind: every item's and batch's stock
// at the closing day read from the current database and written into a new one as "CO" rows, with the batch
// table rebuilt there; beside the plain SQL of the same work (the grouped stock read and one prepared insert
// per row in one transaction).
// Sizes: DRAV_BENCH_BILL_ROWS (1,300,000 rows), DRAV_BENCH_ITEMS (20,000).
#include "BenchData.h"
#include "BenchSupport.h"

#include "admin/yearend/YearClosing.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "stock/StockSign.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <map>

using namespace drav;
using namespace drav::bench;

namespace {

const QDate kClosing(2024, 3, 31);

struct Pair {
    std::unique_ptr<BenchDb> next; // the new year's database
    std::unique_ptr<BenchDb> current;
};

std::map<DbKind, Pair> &pairs()
{
    static std::map<DbKind, Pair> all;
    return all;
}

Pair &pair(DbKind kind)
{
    Pair &p = pairs()[kind];
    if (!p.current) {
        p.next = std::make_unique<BenchDb>(kind);
        p.current = std::make_unique<BenchDb>(kind); // made last: its connection is the shared one
        const int items = size("ITEMS", 20000, 200);
        makeItems(p.current->conn(), items);
        makeBillRows(p.current->conn(), size("BILL_ROWS", 1300000, 3000), items);
    }
    app().conn = &p.current->conn();
    return p;
}

void emptyNew(Connection &next)
{
    next.execute(QStringLiteral("DELETE FROM billtr"));
    next.execute(QStringLiteral("DELETE FROM item_Batch_Detail"));
}

void openingStock(benchmark::State &state, DbKind kind)
{
    Pair &p = pair(kind);
    YearClosing closing(p.current->conn(), p.next->conn());
    for (auto _ : state) {
        state.PauseTiming();
        emptyNew(p.next->conn());
        state.ResumeTiming();
        benchmark::DoNotOptimize(closing.carryStock(kClosing));
    }
}

void rawOpeningStock(benchmark::State &state, DbKind kind)
{
    Pair &p = pair(kind);
    Connection &next = p.next->conn();
    for (auto _ : state) {
        state.PauseTiming();
        emptyNew(next);
        state.ResumeTiming();
        SqlResult q = p.current->conn().run(
            QStringLiteral(
                "SELECT icode, COALESCE(codefld1, ''), ROUND(SUM(qty * %1), 3) FROM billtr WHERE "
                "\"date\" < ? GROUP BY icode, COALESCE(codefld1, '') HAVING ROUND(SUM(qty * %1), 3) "
                "<> 0")
                .arg(stockSignSql()),
            {QDateTime(kClosing.addDays(1), QTime(0, 0))});
        Transaction tx(next);
        int n = 0;
        while (q.next()) {
            next.execute(
                QStringLiteral("INSERT INTO billtr (billno, icode, codefld1, qty, tc, RI, \"date\") "
                               "VALUES (?, ?, ?, ?, 'CO', 'R', ?)"),
                {q.value(0), q.value(0), q.value(1), q.value(2), QDateTime(QDate(1900, 1, 1), QTime(0, 0))});
            ++n;
        }
        tx.commit();
        benchmark::DoNotOptimize(n);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (DbKind kind : kinds()) {
        const std::string k = "/" + kindName(kind);
        addForKind("ClosingOpeningStock", openingStock, kind)->Unit(benchmark::kMillisecond)->Iterations(2);
        addForKind("RawOpeningStock", rawOpeningStock, kind)->Unit(benchmark::kMillisecond)->Iterations(2);
        addRatio("ClosingOpeningStock" + k, "RawOpeningStock" + k);
    }
    const int rc = bench::run(argc, argv);
    drav::app().conn = nullptr;
    pairs().clear();
    return rc;
}
