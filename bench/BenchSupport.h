// What every benchmark program shares: the short mode the test command runs, sizes that can be set from
// the environment, a fresh database of either kind, and work-to-baseline ratios printed after the run.
#pragma once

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

// True when the program was started with --short: every benchmark runs once on small data, so the test
// command finds a benchmark that no longer builds or runs, without timing anything.
bool shortMode();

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
    ~BenchDb();
    BenchDb(const BenchDb &) = delete;
    BenchDb &operator=(const BenchDb &) = delete;
    Connection &conn() { return *m_conn; }
    DbKind kind() const { return m_kind; }
    // Another connection to the same database.
    std::unique_ptr<Connection> openSecond() const { return Connection::open(m_spec); }

private:
    DbKind m_kind;
    QTemporaryDir m_home;
    ConnectionSpec m_spec;
    QString m_pgDatabase;
    std::unique_ptr<Connection> m_conn;
};

// Registers `work` measured against `baseline` (both benchmark names as printed): after the run a line
// gives min, median and max of each over its repetitions and the ratio of the medians.
void addRatio(const std::string &work, const std::string &baseline);

// Runs the registered benchmarks. --short is taken off the arguments; the rest go to Google Benchmark.
// A benchmark that reports an error (SkipWithError) makes the program fail.
int run(int argc, char **argv);

} // namespace drav::bench
