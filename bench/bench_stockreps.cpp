// The item summary of a quarter over every item and the stock ledger of one busy item, on each kind, beside
// the plain SQL of the same work: the signed aggregate per item, and the item's rows in date order.
// Sizes: DRAV_BENCH_BILL_ROWS (1,300,000 rows), DRAV_BENCH_ITEMS (20,000), DRAV_BENCH_LEDGER_ROWS (50,000
// rows of the one item).
#include "BenchData.h"
#include "BenchSupport.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "reports/stock/ItemLedger.h"
#include "reports/stock/ItemSummary.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <map>

using namespace drav;
using namespace drav::bench;

namespace {

// Compares two stock reports with hand-written queries over generated bill rows, using one
// database per kind that is built on first use and kept until main clears the map. These dates
// bound the summary's quarter, while the ledger benchmarks start earlier and share only the end
// date. Each body calls shop() before its loop, which leaves both the returned connection and the
// application's shared one on the right database.
const QDate kFrom(2024, 1, 1);
const QDate kTo(2024, 3, 31);
const QString kBusy = QStringLiteral("LEDG1");

std::map<DbKind, std::unique_ptr<BenchDb>> &shops()
{
    static std::map<DbKind, std::unique_ptr<BenchDb>> all;
    return all;
}

Connection &shop(DbKind kind)
{
    // A reference into the map, so the database made below is stored in place and found by the
    // next call.
    std::unique_ptr<BenchDb> &db = shops()[kind];
    if (!db) {
        db = std::make_unique<BenchDb>(kind);
        Connection &c = db->conn();
        const int items = size("ITEMS", 20000, 200);
        makeItems(c, items);
        makeBillRows(c, size("BILL_ROWS", 1300000, 3000), items);
        // One item with many rows: a copy of the first rows under its own code.
        Transaction tx(c);
        c.execute(QStringLiteral("INSERT INTO item (code, name, grp) VALUES (?, 'Busy item', 'G1')"),
                  {kBusy});
        // The limit counts rows, but the copy takes whole bill numbers: if the 500th row is the
        // second of five under its number, the other three come too and the item gets 503 rows.
        c.execute(
            QStringLiteral("INSERT INTO billtr (billno, tc, icode, codefld1, qty, qty2, qty3, ri, \"date\", "
                           "sno, rate, amt, MRP, acode) SELECT billno, tc, ?, codefld1, qty, qty2, qty3, ri, "
                           "\"date\", sno, rate, amt, MRP, acode FROM billtr WHERE billno IN (SELECT billno "
                           "FROM billtr ORDER BY billno LIMIT ?)"),
            {kBusy, size("LEDGER_ROWS", 50000, 500)});
        // PostgreSQL refuses VACUUM inside a transaction block, so the commit has to come first.
        tx.commit();
        // Refreshes the planner's statistics after the bulk load, so that the timed queries are
        // planned for the table as it now stands.
        c.execute(c.isPostgresDb() ? QStringLiteral("VACUUM ANALYZE billtr") : QStringLiteral("ANALYZE"));
    }
    app().conn = &db->conn();
    return db->conn();
}

void itemSummary(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    const ItemSummaryOptions o{.from = kFrom, .to = kTo, .valuation = SummaryValuation::PurchaseRate};
    for (auto _ : state) {
        // Both steps are timed: running the summary and turning its result into rows.
        const QList<ItemSummaryRow> rows = itemSummaryRows(runItemSummary(o, &c), o);
        benchmark::DoNotOptimize(rows.size());
    }
}

void rawSummary(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    for (auto _ : state) {
        // There is no lower date, so each sum is the balance since the first row, not the
        // quarter's movement. Receipts of 10 (R) and 1 (S) and an issue of 4 (I) give 7; any other
        // ri counts as 0.
        SqlResult q =
            c.run(QStringLiteral("SELECT icode, SUM(qty * CASE WHEN ri IN ('R','S') THEN 1 WHEN ri = 'I' "
                                 "THEN -1 ELSE 0 END) FROM billtr WHERE \"date\" < ? GROUP BY icode"),
                  {QDateTime(kTo.addDays(1), QTime(0, 0))});
        int n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

void itemLedger(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    for (auto _ : state) {
        // Starts on 1 April 2023 instead of kFrom, so the ledger spans a full year. rawLedger
        // repeats this start and must change with it.
        const ItemLedger l = loadItemLedger({.icode = kBusy, .from = QDate(2023, 4, 1), .to = kTo}, &c);
        benchmark::DoNotOptimize(l.closing);
    }
}

void rawLedger(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    for (auto _ : state) {
        // The start is inclusive and the end is midnight after kTo, exclusive, which keeps rows of
        // the last day that carry a time.
        SqlResult q =
            c.run(QStringLiteral("SELECT \"date\", ri, qty, tc, billno FROM billtr WHERE icode = ? AND "
                                 "\"date\" >= ? AND \"date\" < ? ORDER BY \"date\""),
                  {kBusy, QDateTime(QDate(2023, 4, 1), QTime(0, 0)), QDateTime(kTo.addDays(1), QTime(0, 0))});
        int n = 0;
        while (q.next())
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
        addForKind("ItemSummary", itemSummary, kind)->Unit(benchmark::kMillisecond)->Iterations(3);
        addForKind("RawSummary", rawSummary, kind)->Unit(benchmark::kMillisecond)->Iterations(3);
        addForKind("ItemLedger", itemLedger, kind)->Unit(benchmark::kMillisecond)->Iterations(5);
        addForKind("RawLedger", rawLedger, kind)->Unit(benchmark::kMillisecond)->Iterations(5);
        addRatio("ItemSummary" + k, "RawSummary" + k);
        addRatio("ItemLedger" + k, "RawLedger" + k);
    }
    const int rc = bench::run(argc, argv);
    // The shared pointer goes first, since it points into a database that the next line destroys.
    drav::app().conn = nullptr;
    shops().clear();
    return rc;
}
