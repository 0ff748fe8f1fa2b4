/*
 * Gives the benchmarks their databases and sizes, runs them, and prints how each work compares
 * with its baseline. A BenchDb makes a private database and installs it in the application's
 * state; seededDb fills one once, caches it and hands out copies. During the run a reporter keeps
 * the times, loads and memory peaks by benchmark name, and `run` looks them up there for the
 * ratios and margins registered beforehand. Short mode is process-wide state, so readShortMode has
 * to come before registration code that asks for a size.
 */
#include "BenchSupport.h"

#include "core/AppState.h"
#include "core/db/QueryLog.h"
#include "core/schema/Schema.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <map>
#include <thread>
#include <unistd.h>

namespace drav::bench {

namespace {

bool g_short = false;
// Together with the process number it makes each server database's name unique, also between runs
// at the same time.
int g_serial = 0;
std::vector<std::pair<std::string, std::string>> g_ratios;
// A goal: the median of `work` may exceed that of `baseline` by at most `ms` milliseconds.
struct Margin {
    std::string work, baseline;
    double ms;
};
std::vector<Margin> g_margins;

// The machine's load average over the last minute, as uptime shows it.
double loadAverage()
{
    // An unreadable file counts as a load of 0 and does not stop the run.
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readLine().split(' ').value(0).toDouble();
}

// Keeps the per-iteration real time of every run (each repetition) while printing as usual.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.error_occurred) failed = true;
            // Leaves out the library's own aggregates such as mean and median, which would
            // otherwise be counted as further runs.
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            const std::string name =
                r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            // The adjusted time is per iteration in the run's own unit, and the multiplier is that
            // unit's count in a second: 2500 microseconds become 2500 * 1e3 / 1e6 = 2.5 ms.
            times[name].push_back(r.GetAdjustedRealTime() * 1e3 /
                                  benchmark::GetTimeUnitMultiplier(r.time_unit));
            loads[name].push_back(loadAverage());
            // The counter's name has to stay the one PrivateMemory::report writes; benchmarks
            // without it get no memory line.
            const auto priv = r.counters.find("priv_MB");
            if (priv != r.counters.end()) peakMb[name] = std::max(peakMb[name], double(priv->second.value));
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> times; // name -> milliseconds per iteration
    std::map<std::string, std::vector<double>> loads; // name -> the machine's load as each run ended
    std::map<std::string, double> peakMb;             // name -> the most private memory of its runs
    bool failed = false;
};

struct Spread {
    double min = 0, median = 0, max = 0;
};

// Sorts its own copy, so the caller's times keep the order of the runs, which the pairing in `run`
// relies on. `v` must not be empty. An even count takes the mean of the middle two: 1, 2, 4, 9 has
// the median 3.
Spread spread(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return {v.front(), n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.back()};
}

// An empty value means that no server is there and PostgreSQL is left out. The text gets a dbname
// appended, so it has to be in keyword=value form and name no database itself.
QString pgServer()
{
    return qEnvironmentVariable("DRAV_TEST_PG");
}

} // namespace

// Ends the process when a step of the preparation was refused, after printing its notices, so that
// no time is taken on a half-prepared database.
void requireDone(const Outcome &step, const char *what)
{
    if (step.done) return;
    std::fprintf(stderr, "%s was refused:\n", what);
    for (const Notice &n : step.notices)
        std::fprintf(stderr, "  %s\n", qPrintable(n.text));
    std::abort();
}

bool shortMode()
{
    return g_short;
}

// Only looks at the arguments and leaves them in place; `run` removes the flag later. Once set,
// the mode stays set.
bool readShortMode(int argc, char **argv)
{
    g_short = g_short ||
              std::any_of(argv + 1, argv + argc, [](const char *a) { return qstrcmp(a, "--short") == 0; });
    return g_short;
}

int size(const char *name, int full, int shortSize)
{
    // A positive number in the environment wins even in short mode: for the name ROWS it is read
    // from DRAV_BENCH_ROWS. Text that is no int, zero or a negative number falls back to the given
    // sizes.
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
    // The kind becomes part of the benchmark's name, as in save/sqlite, and addRatio and addMargin
    // have to be given that full name to find its times.
    return benchmark::RegisterBenchmark((name + ("/" + kindName(kind))).c_str(), body, kind);
}

std::string kindName(DbKind kind)
{
    return kind == DbKind::Sqlite ? "sqlite" : "postgres";
}

BenchDb::BenchDb(DbKind kind) : BenchDb(kind, QString()) {}

BenchDb::BenchDb(DbKind kind, const QString &seed) : m_kind(kind)
{
    // Set before initLogPaths, so that the paths are worked out with this database's own directory
    // in place.
    qputenv("DRAVOLIN_HOME", m_home.path().toUtf8());
    initLogPaths();
    if (kind == DbKind::Sqlite) {
        m_spec = {DbKind::Sqlite, m_home.path() + QStringLiteral("/bench.db")};
        if (!seed.isEmpty() && !QFile::copy(seed, m_spec.text))
            qFatal("cannot copy the seed database %s", qPrintable(seed));
        // A large copy still being written out would slow whichever benchmark runs first.
        if (!seed.isEmpty()) ::sync();
    } else {
        // `seed` is a file path for SQLite but a database name here, which the server copies as a
        // template. The copying is done from the postgres database, because PostgreSQL refuses to
        // copy a template that other sessions are connected to.
        m_pgDatabase = QStringLiteral("drav_b_%1_%2").arg(::getpid()).arg(++g_serial);
        auto admin = Connection::open({DbKind::Postgres, pgServer() + QStringLiteral(" dbname=postgres")});
        admin->execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                           .arg(m_pgDatabase, seed.isEmpty() ? QStringLiteral("drav_template") : seed));
        m_spec = {DbKind::Postgres, pgServer() + QStringLiteral(" dbname=") + m_pgDatabase};
    }
    m_conn = Connection::open(m_spec);
    // The application state holds a bare pointer to the connection, and the latest BenchDb takes
    // it over.
    app().conn = m_conn.get();
    app().userName = QStringLiteral("BENCH");
    // The shop's manager, who holds every right the saves judge.
    app().userLevel = UserLevel::Manager;
    registerSchema();
    requireDone(upgradeSchema(*m_conn), "upgradeSchema");
}

BenchDb::~BenchDb()
{
    // Clears the pointer only if it is still this object's, as a later BenchDb may have replaced
    // it. The connections are closed before the database is dropped.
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

namespace {

QString cacheDir()
{
    const QString set = qEnvironmentVariable("DRAV_BENCH_CACHE");
    return set.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/bench-cache") : set;
}

} // namespace

// A seed is found by its key alone, and `fill` does not run again while it exists. After a change
// to what `fill` writes or to its sizes, the key has to change too, or the old rows are measured.
std::unique_ptr<BenchDb> seededDb(DbKind kind, const QString &key,
                                  const std::function<void(Connection &)> &fill)
{
    // The key becomes a file and a database name.
    if (!QRegularExpression(QStringLiteral("^[a-z0-9_]+$")).match(key).hasMatch())
        qFatal("bad seed key %s", qPrintable(key));
    // Short mode fills a fresh database each time and neither reads nor writes the cache, so its
    // small data never becomes a seed.
    if (g_short) {
        auto db = std::make_unique<BenchDb>(kind);
        fill(db->conn());
        return db;
    }
    if (kind == DbKind::Sqlite) {
        const QString file = cacheDir() + QLatin1Char('/') + key + QStringLiteral(".db");
        if (!QFile::exists(file)) {
            QDir().mkpath(cacheDir());
            {
                BenchDb made(kind);
                fill(made.conn());
                // Only the main file is copied below, so rows still in the write-ahead log have to
                // be moved into it first.
                made.conn().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
                // Written under another name first: a run stopped half-way leaves no broken seed. The name is
                // the process's own, and a seed another run finished first is as good as ours.
                const QString part = file + QStringLiteral(".part%1").arg(::getpid());
                QFile::remove(part);
                // QFile::rename does not overwrite, so it fails when another run has put its seed
                // there meanwhile; the check below accepts that file.
                const bool written = QFile::copy(made.connSpec().text, part) && QFile::rename(part, file);
                QFile::remove(part);
                if (!written && !QFile::exists(file))
                    qFatal("cannot write the seed database %s", qPrintable(file));
            }
        }
        // Works on a copy, so what a benchmark writes does not reach the seed.
        return std::make_unique<BenchDb>(kind, file);
    }
    const QString name = QStringLiteral("drav_seed_") + key;
    // Filled under another name and renamed when complete: a failed fill leaves no broken seed.
    const QString part = name + QStringLiteral("_part");
    auto admin = Connection::open({DbKind::Postgres, pgServer() + QStringLiteral(" dbname=postgres")});
    SqlResult r = admin->run(QStringLiteral("select 1 from pg_database where datname = ?"), {name});
    const bool present = r.next();
    r.finish();
    if (!present) {
        // Clears what a fill that stopped half-way left behind, since creating the database would
        // fail on an existing name.
        admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(part));
        admin->execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE drav_template").arg(part));
        {
            auto conn = Connection::open({DbKind::Postgres, pgServer() + QStringLiteral(" dbname=") + part});
            // The schema step and `fill` run with this connection as the application's own. The
            // former one is put back before `conn` closes at the end of the block, which also has
            // to happen before the renaming: PostgreSQL refuses to rename a database in use.
            Connection *before = app().conn;
            app().conn = conn.get();
            registerSchema();
            requireDone(upgradeSchema(*conn), "upgradeSchema");
            fill(*conn);
            app().conn = before;
        }
        admin->execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(part, name));
    }
    return std::make_unique<BenchDb>(kind, name);
}

double privateMb()
{
    // Read without allocating: the sampler thread must not contend with the measured work for the heap.
    static const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    // pread from offset 0 gets fresh figures on each call and moves no shared file position, so
    // the sampler and the measuring thread can use the one descriptor. A byte is kept free for the
    // closing zero.
    char text[4096];
    const ssize_t n = fd < 0 ? -1 : ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    text[n] = '\0';
    const char *at = std::strstr(text, "RssAnon:");
    // Skips the eight characters of the label; the kernel gives kB, so 204800 reads as 200 MB.
    return at ? std::strtod(at + 8, nullptr) / 1024.0 : 0;
}

struct PrivateMemory::Sampler {
    std::atomic<bool> stop{false};
    std::atomic<double> peak{0};
    std::thread thread;
};

PrivateMemory::PrivateMemory() : m_sampler(std::make_unique<Sampler>())
{
    // Hands freed heap back to the system first, so that memory left by earlier benchmarks weighs
    // less in the starting figure.
    malloc_trim(0);
    m_start = privateMb();
    m_sampler->peak = m_start;
    Sampler *s = m_sampler.get();
    s->thread = std::thread([s] {
        while (!s->stop) {
            const double now = privateMb();
            // Reading and then storing needs no stronger step, because after the start this thread
            // is the only writer of the peak. A rise and fall between two samples 10 ms apart can
            // go unseen.
            if (now > s->peak) s->peak = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

PrivateMemory::~PrivateMemory()
{
    // The thread uses the sampler through a bare pointer, so it has to be joined before the
    // sampler is freed.
    m_sampler->stop = true;
    m_sampler->thread.join();
}

double PrivateMemory::peakMb() const
{
    // Reads once more at the call, so growth since the last sample counts as well.
    return std::max(double(m_sampler->peak), privateMb());
}

void PrivateMemory::report(benchmark::State &state) const
{
    const double peak = peakMb();
    state.counters["priv_MB"] = peak;
    state.counters["rise_MB"] = peak - m_start;
}

void addMargin(const std::string &work, const std::string &baseline, double marginMs)
{
    g_margins.push_back({work, baseline, marginMs});
}

void addRatio(const std::string &work, const std::string &baseline)
{
    g_ratios.emplace_back(work, baseline);
}

void addInterleaved(int rounds, const std::string &work, const std::string &baseline,
                    const std::function<void(bool work)> &add)
{
    for (int round = 0; round < rounds; ++round) {
        // The order turns round each time: three rounds register work, baseline, baseline, work,
        // work, baseline. Neither side always goes first, and the nth runs of both stay
        // neighbours.
        add(round % 2 == 0);
        add(round % 2 != 0);
    }
    addRatio(work, baseline);
}

int run(int argc, char **argv)
{
    // As the program does (app/main.cpp): the zone is read once, not looked up on every conversion.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    // The library gets the arguments without --short, which is this program's own flag.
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
        // A pair with a side that did not run, for instance because of a filter, is passed over.
        if (w == reporter.times.end() || b == reporter.times.end()) continue;
        const Spread sw = spread(w->second), sb = spread(b->second);
        // The ratio is median over median: 6 ms against 4 ms prints 1.50, and below 1 the work is
        // the faster one.
        std::printf(
            "ratio %s / %s: %.2f  (ms min/median/max: %.3f/%.3f/%.3f against %.3f/%.3f/%.3f, %zu runs)\n",
            work.c_str(), base.c_str(), sw.median / sb.median, sw.min, sw.median, sw.max, sb.min, sb.median,
            sb.max, w->second.size());
        // The runs in the order they ran: the nth run of the work beside the nth of its baseline met the same
        // load, so the ratio of each such pair is the figure a shared machine does not skew.
        if (w->second.size() == b->second.size() && w->second.size() > 1) {
            std::vector<double> pairs;
            for (size_t i = 0; i < w->second.size(); ++i)
                pairs.push_back(w->second[i] / b->second[i]);
            const Spread sp = spread(pairs);
            std::printf("  interleaved pairs: ratio min/median/max %.2f/%.2f/%.2f\n", sp.min, sp.median,
                        sp.max);
        }
        std::vector<double> load = reporter.loads[work];
        load.insert(load.end(), reporter.loads[base].begin(), reporter.loads[base].end());
        const Spread sl = spread(load);
        std::printf("  load (1 min) at the runs: min/median/max %.1f/%.1f/%.1f\n", sl.min, sl.median, sl.max);
        const auto pw = reporter.peakMb.find(work), pb = reporter.peakMb.find(base);
        if (pw != reporter.peakMb.end() && pb != reporter.peakMb.end())
            std::printf("  private memory peak %s: %.0f MB, %s: %.0f MB\n", work.c_str(), pw->second,
                        base.c_str(), pb->second);
    }
    for (const Margin &m : g_margins) {
        const auto w = reporter.times.find(m.work), b = reporter.times.find(m.baseline);
        if (w == reporter.times.end() || b == reporter.times.end()) continue;
        // Medians of 12.4 and 9.9 ms differ by 2.5 ms, which meets a goal of 3 ms.
        const double extra = spread(w->second).median - spread(b->second).median;
        std::printf("goal %s - %s <= %.0f ms: %.1f ms, %s\n", m.work.c_str(), m.baseline.c_str(), m.ms, extra,
                    extra <= m.ms ? "met" : "MISSED");
    }
    std::fflush(stdout);
    // The exit code tells only of benchmarks that reported an error; a missed goal is printed but
    // does not change it.
    return reporter.failed ? 1 : 0;
}

} // namespace drav::bench
