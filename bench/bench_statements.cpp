// The final statements over a large accounts table on each database kind: the trial balance of every ledger
// and the trading account as on the last day, beside the plain SQL aggregate of the same balances. Size:
// DRAV_BENCH_STATEMENTS_LINES (1,500,000 voucher lines over DRAV_BENCH_STATEMENTS_LEDGERS 2,000 ledgers).
#include "BenchData.h"
#include "BenchSupport.h"

#include "accounts/statements/TradingAccount.h"
#include "accounts/statements/TrialBalance.h"
#include "core/AppState.h"
#include "core/db/Connection.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <map>

using namespace drav;
using namespace drav::bench;

namespace {

// Times read-only workloads against one generated accounts database per kind, held in a static map
// so that the benchmarks of a kind share it. main registers the benchmarks kind by kind, names the
// pairs to compare, runs them and then releases the databases. Each body gets its connection from
// db() before its timed loop, so building the data on first use stays out of the figures.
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
        const int ledgers = size("STATEMENTS_LEDGERS", 2000, 50);
        makeLedgers(b->conn(), ledgers);
        makeVoucherLines(b->conn(), size("STATEMENTS_LINES", 1500000, 2000), ledgers);
    }
    // Set on every call, not just after building: a benchmark of another kind may have run in
    // between and left the shared connection on its own database.
    app().conn = &b->conn();
    return b->conn();
}

const QDate kAsOn(2020, 3, 31);

void trial(benchmark::State &state, DbKind kind)
{
    Connection &c = db(kind);
    for (auto _ : state) {
        TrialQuery q;
        q.asOn = kAsOn;
        const BalanceList l = trialBalance(q, &c);
        benchmark::DoNotOptimize(l.debitTotal);
        // Assigned, not added up, so the counter shows the last iteration's ledgers.
        state.counters["ledgers"] = double(l.lines.size());
    }
}

void rawAggregate(benchmark::State &state, DbKind kind)
{
    Connection &c = db(kind);
    for (auto _ : state) {
        // The bound is midnight after kAsOn and is exclusive, so a line dated 31 March 2020 at any
        // hour is counted.
        SqlResult r =
            c.run(QStringLiteral("select acode, sum(case when drcr = 'C' then -amt else amt end) from "
                                 "accounts where vdate < ? group by acode"),
                  {QStringLiteral("2020-04-01 00:00:00")});
        int n = 0;
        while (r.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

void trading(benchmark::State &state, DbKind kind)
{
    Connection &c = db(kind);
    for (auto _ : state) {
        StatementOptions o;
        o.asOn = kAsOn;
        o.closingBasis = QStringLiteral("Closing Stock voucher");
        const TradingAccount t = drawTradingAccount(o, &c);
        benchmark::DoNotOptimize(t.gps);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (DbKind kind : kinds()) {
        const std::string k = "/" + kindName(kind);
        // A fixed iteration count keeps the library from choosing its own number of repeats for
        // such long runs.
        benchmark::RegisterBenchmark(("TrialBalance" + k).c_str(), trial, kind)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(shortMode() ? 1 : 3);
        benchmark::RegisterBenchmark(("RawBalanceAggregate" + k).c_str(), rawAggregate, kind)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(shortMode() ? 1 : 3);
        benchmark::RegisterBenchmark(("TradingAccount" + k).c_str(), trading, kind)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(shortMode() ? 1 : 3);
        addRatio("TrialBalance" + k, "RawBalanceAggregate" + k);
        addRatio("TradingAccount" + k, "RawBalanceAggregate" + k);
    }
    const int rc = bench::run(argc, argv);
    // The local QCoreApplication hides the function app(), hence the qualified name. The shared
    // pointer is cleared before the databases it points into are destroyed.
    drav::app().conn = nullptr;
    dbs().clear();
    return rc;
}
