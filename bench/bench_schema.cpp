// The login's schema check on an up-to-date SQLite database (target: well under 50 ms).
#include "core/db/Connection.h"
#include "core/schema/Schema.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

using namespace drav;

// Times upgradeSchema on SQLite files in a temporary directory, once against a schema that is
// already built and once against a new file on each pass.
static void BM_UpToDateUpgrade(benchmark::State &state)
{
    QTemporaryDir dir;
    auto conn = Connection::open({DbKind::Sqlite, dir.path() + QStringLiteral("/bench.db")});
    bench::requireDone(upgradeSchema(*conn), "upgradeSchema"); // the first login builds everything
    for (auto _ : state) {
        UpgradeStats stats;
        bench::requireDone(upgradeSchema(*conn, &stats), "upgradeSchema");
        // A single DDL statement here means the pass did more than check, so its time would no
        // longer be that of an up-to-date login.
        if (stats.ddlStatements != 0) state.SkipWithError("the second login changed the schema");
    }
}
BENCHMARK(BM_UpToDateUpgrade)->Unit(benchmark::kMillisecond);

static void BM_BlankDatabaseUpgrade(benchmark::State &state)
{
    QTemporaryDir dir;
    int n = 0;
    for (auto _ : state) {
        // The counter names a new file for each pass, blank1.db, then blank2.db, so none finds
        // tables built before it; opening the connection is inside the measured time.
        auto conn = Connection::open({DbKind::Sqlite, dir.path() + QStringLiteral("/blank%1.db").arg(++n)});
        bench::requireDone(upgradeSchema(*conn), "upgradeSchema");
    }
}
BENCHMARK(BM_BlankDatabaseUpgrade)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return drav::bench::run(argc, argv);
}
