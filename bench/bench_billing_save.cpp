// Saving a 20-line sale (bill row, item rows with stock and batches, heads, voucher with balances) on a
// database of many bills, on each database kind, beside the plain inserts and updates of the same rows.
// Sizes: DRAV_BENCH_BILLS (1,300,000 bills, two item rows each), DRAV_BENCH_ITEMS (5,000); 6 rounds of
// interleaved pairs of 50 saves each (DRAV_BENCH_SAVE_ROUNDS), medians compared.
#include "BenchData.h"
#include "BenchSupport.h"

#include "billing/salebill/BillSaveTransaction.h"
#include "core/AppState.h"
#include "core/db/Connection.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>

using namespace drav;
using namespace drav::bench;

namespace {

constexpr int kLines = 20;

int bills()
{
    return size("BILLS", 1300000, 300);
}
int items()
{
    return size("ITEMS", 5000, 50);
}

std::map<DbKind, std::unique_ptr<BenchDb>> &shops()
{
    static std::map<DbKind, std::unique_ptr<BenchDb>> all;
    return all;
}

// One shop per kind for the whole run: items, ledgers, the bills and their item rows.
Connection &shop(DbKind kind)
{
    auto &s = shops()[kind];
    if (!s) {
        s = std::make_unique<BenchDb>(kind);
        Connection &c = s->conn();
        makeItems(c, items());
        makeBillRows(c, bills() * 2, items());
        makeBills(c, bills(), QStringLiteral("SA"), QStringLiteral("I"), QStringLiteral("CASH"),
                  QStringLiteral("SALES"));
        // Opening stock in every batch the sales take from: the save judges each batch's stock again and
        // refuses a sale it cannot cover.
        makeOpeningStock(c);
        c.execute(c.isPostgresDb() ? QStringLiteral("VACUUM ANALYZE bill") : QStringLiteral("ANALYZE"));
        // The made rows copied out of SQLite's log now: else whichever save came first would pay for it.
        if (c.isSqliteDb()) c.run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).finish();
    }
    app().conn = &s->conn();
    return s->conn();
}

SaleBillDraft sale(int n)
{
    SaleBillDraft b;
    b.billNo = QStringLiteral("N%1").arg(n, 8, 10, QLatin1Char('0'));
    // A few hundred bills a day, as a busy counter makes them.
    b.date = QDateTime(QDate(2025, 4, 1).addDays(n / 300), QTime(10, 0)).addSecs(n % 300);
    b.partyCode = QStringLiteral("CASH");
    b.saleAccount = QStringLiteral("SALES");
    double total = 0;
    for (int i = 0; i < kLines; ++i) {
        BillItemRow r;
        r.icode = itemCode((n * kLines + i) % items());
        r.batchNo = QStringLiteral("B%1").arg(i % 7);
        r.qty = 1;
        r.rate = 12.5;
        r.amt = 12.5;
        total += r.amt;
        b.lines << r;
    }
    b.itemsTotal = b.amountAfterDiscount = b.net = total;
    return b;
}

int &serial()
{
    static int n = 0;
    return n;
}

void saveSale(benchmark::State &state, DbKind kind)
{
    shop(kind);
    for (auto _ : state) {
        SaleBillDraft b = sale(++serial());
        if (!saveSaleBill(b).saved) state.SkipWithError("the sale was not saved");
    }
}

// The same rows written by hand (writeRawSale): no reads and no checks.
void rawSale(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    for (auto _ : state)
        writeRawSale(c, sale(++serial()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The short run saves one bill; the timed run enough to give a steady median.
    const bool once =
        std::any_of(argv + 1, argv + argc, [](const char *a) { return qstrcmp(a, "--short") == 0; });
    const int runs = once ? 1 : 50;
    // Interleaved pairs: each round saves its bills and then writes as many by hand, or the other way round
    // in every other round, so both meet the same load and the first round's warming up is one of several.
    const int rounds = once ? 1 : std::max(1, size("SAVE_ROUNDS", 6, 1));
    for (DbKind kind : kinds()) {
        const std::string k = "/" + kindName(kind);
        addInterleaved(rounds, "SaveSale" + k, "RawSale" + k, [&](bool work) {
            addForKind(work ? "SaveSale" : "RawSale", work ? saveSale : rawSale, kind)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(runs);
        });
    }
    const int rc = bench::run(argc, argv);
    drav::app().conn = nullptr;
    shops().clear();
    return rc;
}
