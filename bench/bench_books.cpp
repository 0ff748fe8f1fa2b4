// The ledger analysis over a large accounts table on each database kind: every ledger's opening, debits,
// credits and closing for the last half of the year, beside the plain SQL of the same sums. Size:
// DRAV_BENCH_BOOKS_LINES (1,500,000 voucher lines over DRAV_BENCH_BOOKS_LEDGERS 2,000 ledgers).
#include "BenchData.h"
#include "BenchSupport.h"

#include "accounts/books/LedgerAnalysis.h"
#include "core/AppState.h"
#include "core/db/Connection.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <map>

using namespace drav;
using namespace drav::bench;

namespace {

// Keeps each kind's filled database for both benchmarks, so the costly voucher lines are made once
// per kind; main empties it before returning.
std::map<DbKind, std::unique_ptr<BenchDb>> &dbs()
{
    static std::map<DbKind, std::unique_ptr<BenchDb>> all;
    return all;
}

Connection &db(DbKind kind)
{
    auto &b = dbs()[kind];
    if (!b) {
        b = std::make_unique<BenchDb>(kind);
        const int ledgers = size("BOOKS_LEDGERS", 2000, 50);
        // The same ledger count goes to both calls, to keep the voucher lines in step with the
        // ledgers made.
        makeLedgers(b->conn(), ledgers);
        makeVoucherLines(b->conn(), size("BOOKS_LINES", 1500000, 2000), ledgers);
    }
    app().conn = &b->conn();
    return b->conn();
}

// The last day is 31 March 2020; rawSums covers the same days with vdate below 1 April.
LedgerAnalysisQuery halfYear()
{
    LedgerAnalysisQuery q;
    q.from = QDate(2019, 10, 1);
    q.to = QDate(2020, 3, 31);
    return q;
}

void ledgerAnalysis(benchmark::State &state, DbKind kind)
{
    Connection &c = db(kind);
    for (auto _ : state) {
        const LedgerAnalysis a = analyseLedgers(halfYear(), &c);
        benchmark::DoNotOptimize(a.totalClosing);
        // Reports how many ledgers the analysis returned, as left by the last iteration.
        state.counters["ledgers"] = double(a.rows.size());
    }
}

// Gets four sums per ledger in one pass: debits and credits within the period, then those before
// it. A debit of 30 September 2019 falls in the third sum, one of 1 October in the first, and one
// of 1 April 2020 in none. Opening and closing are not worked out here.
void rawSums(benchmark::State &state, DbKind kind)
{
    Connection &c = db(kind);
    for (auto _ : state) {
        SqlResult r = c.run(
            QStringLiteral(
                "select acode, sum(case when drcr = 'D' and vdate >= ? then amt else 0 end), sum(case "
                "when drcr = 'C' and vdate >= ? then amt else 0 end), sum(case when drcr = 'D' and "
                "vdate < ? then amt else 0 end), sum(case when drcr = 'C' and vdate < ? then amt else 0 "
                "end) from accounts where vdate < ? group by acode"),
            {QStringLiteral("2019-10-01 00:00:00"), QStringLiteral("2019-10-01 00:00:00"),
             QStringLiteral("2019-10-01 00:00:00"), QStringLiteral("2019-10-01 00:00:00"),
             QStringLiteral("2020-04-01 00:00:00")});
        int n = 0;
        while (r.next())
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
        // The iteration count is fixed at 3, or 1 in short mode, instead of being left to the
        // library to choose.
        benchmark::RegisterBenchmark(("LedgerAnalysis" + k).c_str(), ledgerAnalysis, kind)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(shortMode() ? 1 : 3);
        benchmark::RegisterBenchmark(("RawLedgerSums" + k).c_str(), rawSums, kind)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(shortMode() ? 1 : 3);
        addRatio("LedgerAnalysis" + k, "RawLedgerSums" + k);
    }
    const int rc = bench::run(argc, argv);
    // Cleared first, as it points at a connection owned by the map emptied next.
    drav::app().conn = nullptr;
    dbs().clear();
    return rc;
}
