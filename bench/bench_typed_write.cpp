// A sale saved while another PC's unlocked Run Command changes the items' rows and then runs far longer
// than any limit (bench/TypedChange.h), on each kind: the time the sale took, beside the same sale with
// nothing in its way. The typed change is cut after TypedSqlSession::kWriteSeconds, so the sale's figure is
// that limit, less the moment the change took to start, plus the sale itself.
// Sizes: DRAV_BENCH_ITEMS (50); 3 rounds of one sale each (DRAV_BENCH_ROUNDS), 1 in the short mode.
#include "BenchData.h"
#include "BenchSupport.h"
#include "TypedChange.h"

#include "admin/tools/RunCommand.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <benchmark/benchmark.h>
#include <map>
#include <thread>

using namespace drav;
using namespace drav::bench;

namespace {

int items()
{
    return size("ITEMS", 50, 20);
}

std::map<DbKind, std::unique_ptr<BenchDb>> &shops()
{
    static std::map<DbKind, std::unique_ptr<BenchDb>> all;
    return all;
}

Connection &shop(DbKind kind)
{
    auto &s = shops()[kind];
    if (!s) {
        s = std::make_unique<BenchDb>(kind);
        makeItems(s->conn(), items());
        makeBills(s->conn(), 1, QStringLiteral("SA"), QStringLiteral("I"), QStringLiteral("CASH"),
                  QStringLiteral("SALES"));
        makeOpeningStock(s->conn());
    }
    app().conn = &s->conn();
    app().userName = QStringLiteral("BENCH");
    return s->conn();
}

SaleBillDraft sale(int n)
{
    SaleBillDraft b;
    b.billNo = QStringLiteral("T%1").arg(n, 8, 10, QLatin1Char('0'));
    b.date = QDateTime(QDate(2025, 4, 1), QTime(10, 0)).addSecs(n);
    b.partyCode = QStringLiteral("CASH");
    b.saleAccount = QStringLiteral("SALES");
    BillItemRow r;
    r.icode = itemCode(n % items());
    r.batchNo = QStringLiteral("B1");
    r.qty = 1;
    r.rate = r.amt = 12.5;
    b.lines << r;
    b.itemsTotal = b.amountAfterDiscount = b.net = r.amt;
    return b;
}

int &serial()
{
    static int n = 0;
    return n;
}

// The sale's own time, in seconds; the run fails when it was not saved.
double timedSale(benchmark::State &state, Connection &c)
{
    SaleBillDraft b = sale(++serial());
    QElapsedTimer clock;
    clock.start();
    const bool saved = saveSaleBill(b, &c).saved;
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (!saved) state.SkipWithError("the sale was not saved");
    return seconds;
}

void saleBehindTypedChange(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    for (auto _ : state) {
        std::atomic<bool> ended{false};
        bool cut = false;
        std::thread otherPc([&] {
            auto own = c.openSibling();
            CommandRunner runner(*own);
            runner.unlock();
            try {
                runner.run(slowTypedChange(kind));
            } catch (const AppError &) {
                cut = true;
            }
            ended = true;
        });
        const bool held = typedChangeHolds(c.connSpec(), ended);
        state.SetIterationTime(timedSale(state, c));
        otherPc.join();
        if (!held || !cut) state.SkipWithError("the typed change did not hold the rows, or was not cut");
    }
}

void saleAlone(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    for (auto _ : state)
        state.SetIterationTime(timedSale(state, c));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool once =
        std::any_of(argv + 1, argv + argc, [](const char *a) { return qstrcmp(a, "--short") == 0; });
    const int rounds = once ? 1 : std::max(1, size("ROUNDS", 3, 1));
    for (DbKind kind : kinds()) {
        const std::string k = "/" + kindName(kind);
        addForKind("SaleBehindTypedChange", saleBehindTypedChange, kind)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(rounds);
        addForKind("SaleAlone", saleAlone, kind)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(rounds);
        addRatio("SaleBehindTypedChange" + k, "SaleAlone" + k);
    }
    const int rc = bench::run(argc, argv);
    drav::app().conn = nullptr;
    shops().clear();
    return rc;
}
