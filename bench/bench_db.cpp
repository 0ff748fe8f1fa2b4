// Cost per call of the row writer and of openRecordset beside raw QSqlQuery doing the same on SQLite.
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/db/TableBuilder.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

using namespace drav;

namespace {

// A fresh SQLite database in a temporary folder, built anew by each run of a benchmark function,
// before its timed loop. The connection is declared after the folder, so it is destroyed first and
// the file is closed before the folder is removed.
struct Db {
    QTemporaryDir dir;
    std::unique_ptr<Connection> conn;
    Db()
    {
        qputenv("DRAVOLIN_HOME", dir.path().toUtf8());
        initLogPaths();
        conn = Connection::open({DbKind::Sqlite, dir.path() + QStringLiteral("/bench.db")});
        // writeTableRow and openRecordset are called below without a connection, so the app's
        // current one has to be this database.
        app().conn = conn.get();
        // Registered first, because ensureTable is handed the registry's entry for this name.
        SchemaRegistry::instance().addTable(tableFromSpecs(
            QStringLiteral("bench_rows"),
            {QStringLiteral("code,code char(10) not null"), QStringLiteral("name,name varchar(40)"),
             QStringLiteral("amt,amt decimal(20,3)"), QStringLiteral("dt,dt datetime")}));
        ensureTable(*conn, *SchemaRegistry::instance().table(QStringLiteral("bench_rows")));
        // Lets each read by code find its row without scanning all 10,000; both insert benchmarks
        // pay equally for its upkeep.
        conn->execute(QStringLiteral("create index bench_rows_code on bench_rows(code)"));
    }
    ~Db() { app().conn = nullptr; }
};

constexpr int kRows = 10000;

void BM_RowWriterInsert(benchmark::State &state)
{
    Db db;
    const QDateTime when = QDateTime::currentDateTime();
    for (auto _ : state) {
        Transaction tx(*db.conn);
        for (int i = 0; i < kRows; ++i) {
            UpdateCollection cols;
            addUpdCol(cols, QStringLiteral("code"), QStringLiteral("C%1").arg(i));
            addUpdCol(cols, QStringLiteral("name"), QStringLiteral("Name %1").arg(i));
            addUpdCol(cols, QStringLiteral("amt"), i * 1.5);
            addUpdCol(cols, QStringLiteral("dt"), when);
            writeTableRow(QStringLiteral("bench_rows"), WriteMode::Insert, cols);
        }
        // Undoing the rows gives every iteration the same empty table, and keeps the cost of a
        // commit out of the figure.
        tx.rollback();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawInsert(benchmark::State &state)
{
    Db db;
    // Formatted once, outside the loop, so the raw figure holds no date conversion per row.
    const QString when = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (auto _ : state) {
        Transaction tx(*db.conn);
        QSqlQuery q(db.conn->database());
        // Prepared once per iteration; each row then only binds and executes.
        q.prepare(QStringLiteral("insert into bench_rows (code,name,amt,dt) values (?,?,?,?)"));
        for (int i = 0; i < kRows; ++i) {
            q.bindValue(0, QStringLiteral("C%1").arg(i));
            q.bindValue(1, QStringLiteral("Name %1").arg(i));
            q.bindValue(2, i * 1.5);
            q.bindValue(3, when);
            q.exec();
        }
        // Leaves no statement active when the transaction is rolled back.
        q.finish();
        tx.rollback();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Writes the codes C0 to C9999 that both read benchmarks look up, so each lookup finds one row: C3
// has the amount 4.5. The date stays null, as neither read selects it.
void fill(Db &db)
{
    Transaction tx(*db.conn);
    for (int i = 0; i < kRows; ++i)
        db.conn->execute(QStringLiteral("insert into bench_rows (code,name,amt) values (?,?,?)"),
                         {QStringLiteral("C%1").arg(i), QStringLiteral("Name %1").arg(i), i * 1.5});
    tx.commit();
}

void BM_OpenRecSetRead(benchmark::State &state)
{
    Db db;
    fill(db);
    for (auto _ : state) {
        for (int i = 0; i < kRows; ++i) {
            // The statement text is passed anew for every row, while the raw read prepares it
            // once.
            Recordset rs = openRecordset(QStringLiteral("select name, amt from bench_rows where code = ?"),
                                         {QStringLiteral("C%1").arg(i)});
            benchmark::DoNotOptimize(rs.number(QStringLiteral("amt")));
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawRead(benchmark::State &state)
{
    Db db;
    fill(db);
    for (auto _ : state) {
        QSqlQuery q(db.conn->database());
        // Has to be set before the query is executed to take effect.
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("select name, amt from bench_rows where code = ?"));
        for (int i = 0; i < kRows; ++i) {
            q.bindValue(0, QStringLiteral("C%1").arg(i));
            q.exec();
            // A result starts before its first row, so without this step there is no value to
            // read.
            q.next();
            benchmark::DoNotOptimize(q.value(1).toDouble());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

// The times are for a whole pass of 10,000 rows: 20 ms means 2 microseconds a row.
BENCHMARK(BM_RowWriterInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenRecSetRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Qt needs the application object before it can load its SQL drivers.
    QCoreApplication app(argc, argv);
    return drav::bench::run(argc, argv);
}
