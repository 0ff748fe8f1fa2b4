// The stock in hand report and the closing stock value as on a date over a large database, on each kind,
// beside two plain statements: the signed aggregate of the same rows, and the report's own figures written
// by hand as one statement (every item's three balances by the stock rule and its live purchases, the
// masters' names joined, in the report's order), read whole. The report is measured on a young database
// (the bill rows analysed as the generator leaves them, the items and their masters never) and again with
// every item's group, generic name and maker filled in from their masters ("Named").
// Sizes: DRAV_BENCH_BILL_ROWS (1,300,000 rows), DRAV_BENCH_ITEMS (20,000).
#include "BenchData.h"
#include "BenchSupport.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "masters/stock/StockQuery.h"
#include "masters/stock/StockValuation.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>

using namespace drav;
using namespace drav::bench;

namespace {

const QDate kAsOn(2024, 3, 31);

enum class Masters { Bare, Named };

// Groups, generic names and makers for every item, spread over 40, 2,000 and 500 master rows.
void nameItems(Connection &c)
{
    Transaction tx(c);
    const bool pg = c.isPostgresDb();
    const QString series =
        pg ? QStringLiteral("generate_series(0, %1) AS n(i)")
           : QStringLiteral("(WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s "
                            "WHERE i < %1) SELECT i FROM s) n");
    const QString number = QStringLiteral("cast(substr(code, 2) as integer)");
    c.execute(QStringLiteral("insert into igroup (code, name) select 'G' || i, 'Group ' || i from %1")
                  .arg(series.arg(39)));
    c.execute(QStringLiteral("insert into GenericMast (code, name) select 'GN' || i, 'Generic ' || i from %1")
                  .arg(series.arg(1999)));
    c.execute(
        QStringLiteral("insert into DravMakeMaster (code, name) select 'MK' || i, 'Maker ' || i from %1")
            .arg(series.arg(499)));
    c.execute(
        QStringLiteral("update item set grp = 'G' || (%1 % 40), Gencode = 'GN' || (%1 % 2000), itemMake = "
                       "'MK' || (%1 % 500)")
            .arg(number));
    tx.commit();
}

std::map<std::pair<DbKind, Masters>, std::unique_ptr<BenchDb>> &shops()
{
    static std::map<std::pair<DbKind, Masters>, std::unique_ptr<BenchDb>> all;
    return all;
}

Connection &shop(DbKind kind, Masters masters)
{
    std::unique_ptr<BenchDb> &db = shops()[{kind, masters}];
    if (!db) {
        db = std::make_unique<BenchDb>(kind);
        // Young it stays for the whole run: the server's own analysis of the masters would otherwise come
        // at a moment of its choosing, and the figures with it.
        if (kind == DbKind::Postgres)
            for (const char *table : {"item", "igroup", "GenericMast", "DravMakeMaster"})
                db->conn().execute(QStringLiteral("ALTER TABLE %1 SET (autovacuum_enabled = false)")
                                       .arg(QLatin1String(table)));
        const int items = size("ITEMS", 20000, 200);
        makeItems(db->conn(), items);
        makeBillRows(db->conn(), size("BILL_ROWS", 1300000, 3000), items);
        if (masters == Masters::Named) nameItems(db->conn());
    }
    app().conn = &db->conn();
    return db->conn();
}

StockInHandOptions reportOptions()
{
    return {.asOn = kAsOn, .order = StockOrder::GroupCode, .method = StockRateMethod::AveragePurchase};
}

template <Masters M> void stockInHandAll(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind, M);
    for (auto _ : state) {
        const QList<StockLine> lines = stockInHand(reportOptions(), &c);
        benchmark::DoNotOptimize(lines.size());
    }
}

// The report's figures as a person would write them in one statement, every value read.
template <Masters M> void rawStockInHand(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind, M);
    const QString rule = QStringLiteral("CASE WHEN \"cancel\" = 'Y' OR tc = 'OS' OR "
                                        "COALESCE(notIncludeinStockHand, 0) <> 0 THEN 0 WHEN ri IN "
                                        "('R', 'S') THEN 1 WHEN ri = 'I' THEN -1 ELSE 0 END");
    const QString live = QStringLiteral("tc = 'PU' AND COALESCE(\"cancel\", '') <> 'Y'");
    const QString sql =
        QStringLiteral(
            "SELECT t.icode, item.grp, igroup.name, item.name, t.q1, t.q2, t.q3, item.reorder, "
            "item.minlavel, "
            "item.maxlavel, GenericMast.name, DravMakeMaster.name, item.prate, item.rate, t.pamt, t.pqty "
            "FROM "
            "(SELECT icode, %1 AS q1, %2 AS q2, %3 AS q3, SUM(CASE WHEN %4 AND qty <> 0 THEN amt ELSE 0 END) "
            "AS pamt, SUM(CASE WHEN %4 THEN qty ELSE 0 END) AS pqty FROM billtr WHERE \"date\" < ? GROUP BY "
            "icode) t LEFT JOIN item ON item.code = t.icode LEFT JOIN igroup ON igroup.code = item.grp LEFT "
            "JOIN DravMakeMaster ON DravMakeMaster.code = item.itemMake LEFT JOIN GenericMast ON "
            "GenericMast.code = item.Gencode WHERE NOT (t.q1 = 0 AND t.q2 = 0 AND t.q3 = 0) ORDER BY "
            "item.grp "
            "ASC NULLS FIRST, t.icode ASC NULLS FIRST")
            .arg(c.dialect().numFmt(QStringLiteral("SUM(qty * %1)").arg(rule), 3, {}),
                 c.dialect().numFmt(QStringLiteral("SUM(qty2 * %1)").arg(rule), 3, {}),
                 c.dialect().numFmt(QStringLiteral("SUM(qty3 * %1)").arg(rule), 3, {}), live);
    for (auto _ : state) {
        SqlResult q = c.run(sql, {QDateTime(kAsOn.addDays(1), QTime(0, 0))});
        int n = 0;
        while (q.next()) {
            for (int i = 0; i < 16; ++i)
                benchmark::DoNotOptimize(q.value(i));
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
}

void closingStock(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind, Masters::Bare);
    for (auto _ : state)
        benchmark::DoNotOptimize(valueStock(ValuationBasis::LastPurchase, kAsOn, &c));
}

void rawAggregate(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind, Masters::Bare);
    for (auto _ : state) {
        SqlResult q =
            c.run(QStringLiteral("SELECT icode, SUM(qty * CASE WHEN ri IN ('R','S') THEN 1 WHEN ri = "
                                 "'I' THEN -1 ELSE 0 END) FROM billtr WHERE \"date\" < ? GROUP BY icode"),
                  {QDateTime(kAsOn.addDays(1), QTime(0, 0))});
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
    // The report and its hand-written statement in interleaved pairs: both meet the same load.
    const bool once =
        std::any_of(argv + 1, argv + argc, [](const char *a) { return qstrcmp(a, "--short") == 0; });
    const int rounds = once ? 1 : std::max(1, size("ROUNDS", 3, 1));
    for (DbKind kind : kinds()) {
        const std::string k = "/" + kindName(kind);
        addInterleaved(rounds, "StockInHand" + k, "RawStockInHand" + k, [&](bool work) {
            addForKind(work ? "StockInHand" : "RawStockInHand",
                       work ? stockInHandAll<Masters::Bare> : rawStockInHand<Masters::Bare>, kind)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        });
        addInterleaved(rounds, "StockInHandNamed" + k, "RawStockInHandNamed" + k, [&](bool work) {
            addForKind(work ? "StockInHandNamed" : "RawStockInHandNamed",
                       work ? stockInHandAll<Masters::Named> : rawStockInHand<Masters::Named>, kind)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        });
        addForKind("ClosingStockValue", closingStock, kind)->Unit(benchmark::kMillisecond)->Iterations(3);
        addForKind("RawStockAggregate", rawAggregate, kind)->Unit(benchmark::kMillisecond)->Iterations(3);
        addRatio("ClosingStockValue" + k, "RawStockAggregate" + k);
    }
    const int rc = bench::run(argc, argv);
    drav::app().conn = nullptr;
    shops().clear();
    return rc;
}
