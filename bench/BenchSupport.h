// What every benchmark program shares: the short mode the test command runs, sizes that can be set from
// the environment, a fresh database of either kind, and work-to-baseline ratios printed after the run.
#pragma once

#include "core/Outcome.h"
#include "core/db/Connection.h"
#include "core/db/DbKind.h"

#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace drav::bench {

// Stops the program with what it told when a step that prepares or is measured (an upgrade, a registration,
// a rebuild) was refused: the figures of a refused step measure nothing.
void requireDone(const Outcome &step, const char *what);

// True when the program was started with --short: every benchmark runs once on small data, so the test
// command finds a benchmark that no longer builds or runs, without timing anything.
bool shortMode();
// For a program that times its own rounds: reads --short from the arguments before anything is made, so
// shortMode() and size() hold from the start.
bool readShortMode(int argc, char **argv);

// A data size: DRAV_BENCH_<NAME> when set, else the short or the full default.
int size(const char *name, int full, int shortSize);

// SQLite always; PostgreSQL when DRAV_TEST_PG names a server (a libpq conninfo without dbname).
std::vector<DbKind> kinds();
std::string kindName(DbKind kind);

// Registers a benchmark of one database kind under "name/kind".
using KindBody = void (*)(benchmark::State &, DbKind);
benchmark::internal::Benchmark *addForKind(const char *name, KindBody body, DbKind kind);

// A fresh database of the kind, with DRAVOLIN_HOME and the logs in a temporary folder, the program's schema
// built and the connection made the shared one. A PostgreSQL database is made from the server's
// "drav_template" and dropped at the end.
class BenchDb {
public:
    explicit BenchDb(DbKind kind);
    // A copy of a seed made by seededDb: an SQLite file, or a PostgreSQL database used as template.
    BenchDb(DbKind kind, const QString &seed);
    ~BenchDb();
    BenchDb(const BenchDb &) = delete;
    BenchDb &operator=(const BenchDb &) = delete;
    Connection &conn() { return *m_conn; }
    DbKind kind() const { return m_kind; }
    // Another connection to the same database.
    std::unique_ptr<Connection> openSecond() const { return Connection::open(m_spec); }
    const ConnectionSpec &connSpec() const { return m_spec; }

private:
    DbKind m_kind;
    QTemporaryDir m_home;
    ConnectionSpec m_spec;
    QString m_pgDatabase;
    std::unique_ptr<Connection> m_conn;
};

// A database of the kind filled by `fill` once per `key` (letters, digits and '_') and copied for each use,
// so a large data set is generated once: in the full mode an SQLite file under the cache folder
// (DRAV_BENCH_CACHE, else bench-cache beside the program) kept between runs, and a database of the
// PostgreSQL server kept while the server runs. The short mode fills a fresh database every time.
std::unique_ptr<BenchDb> seededDb(DbKind kind, const QString &key,
                                  const std::function<void(Connection &)> &fill);

// The private memory of this process while it lives: anonymous pages (heap, SQLite's page cache and sort
// space), not the mapped database file nor shared libraries, sampled every 10 ms from
// /proc/self/status. Freed heap is handed back to the system first, so the start is what is kept.
class PrivateMemory {
public:
    PrivateMemory();
    ~PrivateMemory();
    PrivateMemory(const PrivateMemory &) = delete;
    PrivateMemory &operator=(const PrivateMemory &) = delete;
    double startMb() const { return m_start; }
    double peakMb() const;
    // Sets the counters "priv_MB" (the peak) and "rise_MB" (the peak less the start).
    void report(benchmark::State &state) const;

private:
    struct Sampler;
    double m_start = 0;
    std::unique_ptr<Sampler> m_sampler;
};

// This process's anonymous resident memory now, in MB.
double privateMb();

// Registers `work` measured against `baseline` (both benchmark names as printed): after the run a line
// gives min, median and max of each over its repetitions and the ratio of the medians; for runs registered
// in interleaved pairs (as many of each), also the spread of the ratios of the pairs.
void addRatio(const std::string &work, const std::string &baseline);

// Registers `rounds` interleaved pairs of `work` and its `baseline` (names as printed) and their ratio: each
// round calls `add` for the work and then its baseline (true, then false), or the other way round in every
// other round, so both meet the same load and the first round's warming up is one of several.
void addInterleaved(int rounds, const std::string &work, const std::string &baseline,
                    const std::function<void(bool work)> &add);

// Registers an absolute goal for `work` beside its floor `baseline` (work the benchmark cannot avoid): after
// the run a line gives the medians' difference and whether it is at most `marginMs`.
void addMargin(const std::string &work, const std::string &baseline, double marginMs);

// Runs the registered benchmarks. --short is taken off the arguments; the rest go to Google Benchmark.
// A benchmark that reports an error (SkipWithError) makes the program fail.
int run(int argc, char **argv);

} // namespace drav::bench
