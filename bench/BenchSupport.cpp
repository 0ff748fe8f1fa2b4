#include "BenchSupport.h"

#include "core/AppState.h"
#include "core/db/QueryLog.h"
#include "core/schema/Schema.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <unistd.h>

namespace drav::bench {

namespace {

bool g_short = false;
int g_serial = 0;
std::vector<std::pair<std::string, std::string>> g_ratios;

// Keeps the per-iteration real time of every run (each repetition) while printing as usual.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.error_occurred) failed = true;
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            times[r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args)]
                .push_back(r.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(r.time_unit));
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> times; // name -> milliseconds per iteration
    bool failed = false;
};

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread spread(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return {v.front(), n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.back()};
}

QString pgServer()
{
    return qEnvironmentVariable("DRAV_TEST_PG");
}

} // namespace

bool shortMode()
{
    return g_short;
}

int size(const char *name, int full, int shortSize)
{
    const QByteArray v = qgetenv((QByteArray("DRAV_BENCH_") + name).constData());
    bool ok = false;
    const int n = v.toInt(&ok);
    if (ok && n > 0) return n;
    return g_short ? shortSize : full;
}

std::vector<DbKind> kinds()
{
    std::vector<DbKind> out{DbKind::Sqlite};
    if (!pgServer().isEmpty()) out.push_back(DbKind::Postgres);
    return out;
}

benchmark::internal::Benchmark *addForKind(const char *name, KindBody body, DbKind kind)
{
    return benchmark::RegisterBenchmark((name + ("/" + kindName(kind))).c_str(), body, kind);
}

std::string kindName(DbKind kind)
{
    return kind == DbKind::Sqlite ? "sqlite" : "postgres";
}

BenchDb::BenchDb(DbKind kind) : m_kind(kind)
{
    qputenv("DRAVOLIN_HOME", m_home.path().toUtf8());
    initLogPaths();
    if (kind == DbKind::Sqlite) {
        m_spec = {DbKind::Sqlite, m_home.path() + QStringLiteral("/bench.db")};
    } else {
        m_pgDatabase = QStringLiteral("drav_b_%1_%2").arg(::getpid()).arg(++g_serial);
        auto admin = Connection::open({DbKind::Postgres, pgServer() + QStringLiteral(" dbname=postgres")});
        admin->execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE drav_template").arg(m_pgDatabase));
        m_spec = {DbKind::Postgres, pgServer() + QStringLiteral(" dbname=") + m_pgDatabase};
    }
    m_conn = Connection::open(m_spec);
    app().conn = m_conn.get();
    app().userName = QStringLiteral("BENCH");
    registerSchema();
    upgradeSchema(*m_conn);
}

BenchDb::~BenchDb()
{
    if (app().conn == m_conn.get()) app().conn = nullptr;
    m_conn.reset();
    closeErrorReportConnections();
    if (m_pgDatabase.isEmpty()) return;
    try {
        auto admin = Connection::open({DbKind::Postgres, pgServer() + QStringLiteral(" dbname=postgres")});
        admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase));
    } catch (...) {
    }
}

void addRatio(const std::string &work, const std::string &baseline)
{
    g_ratios.emplace_back(work, baseline);
}

int run(int argc, char **argv)
{
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0)
            g_short = true;
        else
            args.push_back(argv[i]);
    }
    // Short: each benchmark once, however fast it is.
    static char oneIteration[] = "--benchmark_min_time=0.000001";
    if (g_short) args.push_back(oneIteration);
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto &[work, base] : g_ratios) {
        const auto w = reporter.times.find(work), b = reporter.times.find(base);
        if (w == reporter.times.end() || b == reporter.times.end()) continue;
        const Spread sw = spread(w->second), sb = spread(b->second);
        std::printf(
            "ratio %s / %s: %.2f  (ms min/median/max: %.3f/%.3f/%.3f against %.3f/%.3f/%.3f, %zu runs)\n",
            work.c_str(), base.c_str(), sw.median / sb.median, sw.min, sw.median, sw.max, sb.min, sb.median,
            sb.max, w->second.size());
    }
    std::fflush(stdout);
    return reporter.failed ? 1 : 0;
}

} // namespace drav::bench
