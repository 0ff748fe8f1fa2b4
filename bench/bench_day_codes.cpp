// A busy day's sales past their 999th bill: the voucher code of the day's series then runs on into the next
// day's prefix (SA5D3999, SA5D4000). The save of the day's 1st, 1,000th and Nth sale and of the next day's
// first, each beside the plain writes of the same rows, in interleaved pairs; each prints the statements a
// save took (fewest and most over its saves), which must not grow with the day.
// Sizes: DRAV_BENCH_DAY_BILLS (the Nth sale: 5,000), 20 saves a point (DRAV_BENCH_DAY_SAVES), 4 rounds of
// pairs (DRAV_BENCH_DAY_ROUNDS).
#include "BenchData.h"
#include "BenchSupport.h"
#include "stock/KeptStockInternal.h"

#include "billing/salebill/BillSaveTransaction.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "stock/BatchDetail.h"
#include "stock/ItemBalance.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <limits>
#include <map>

using namespace drav;
using namespace drav::bench;

namespace {

constexpr int kItems = 50;
const QDate kDay(2025, 4, 3);

int dayBills()
{
    return size("DAY_BILLS", 5000, 5000);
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
        Connection &c = s->conn();
        makeItems(c, kItems);
        makeBills(c, 0, QStringLiteral("SA"), QStringLiteral("I"), QStringLiteral("CASH"),
                  QStringLiteral("SALES"));
        c.execute(
            QStringLiteral("insert into billtr (billno, tc, icode, codefld1, qty, qty2, qty3, ri, \"date\", "
                           "sno) select code, 'CO', code, 'B0', 1000000, 0, 0, 'R', ?, 1 from item"),
            {QDateTime(QDate(2024, 4, 1), QTime(0, 0))});
        ensureBatchDetailIndex(c);
        rebuildBatchDetail(&c);
        updItemBalances(true, {}, &c);
    }
    app().conn = &s->conn();
    return s->conn();
}

int &serial()
{
    static int n = 0;
    return n;
}

// A one-line cash sale on the day, a second apart.
SaleBillDraft sale(int n, const QDate &day)
{
    SaleBillDraft b;
    b.billNo = QStringLiteral("D%1").arg(n, 8, 10, QLatin1Char('0'));
    b.date = QDateTime(day, QTime(8, 0)).addSecs(n % 36000);
    b.partyCode = QStringLiteral("CASH");
    b.saleAccount = QStringLiteral("SALES");
    BillItemRow r;
    r.icode = itemCode(n % kItems);
    r.batchNo = QStringLiteral("B0");
    r.qty = 1;
    r.rate = r.amt = 12.5;
    b.lines << r;
    b.itemsTotal = b.amountAfterDiscount = b.net = r.amt;
    return b;
}

// The day's nth code as its series counts it: SA5D3001 .. SA5D3999, then SA5D4000 on.
QString dayCode(int n)
{
    return n < 1000 ? QStringLiteral("SA5D3%1").arg(n, 3, 10, QLatin1Char('0'))
                    : QStringLiteral("SA5D%1").arg(n + 3000);
}

// The day's sales up to the (n-1)th, their voucher lines written as the saves write them (the lines are all
// the code series reads), so the next save is the day's nth.
void fillDayTo(Connection &c, int n)
{
    SqlResult q =
        c.run(QStringLiteral("select count(distinct vcode) from accounts where tc = 'SA' and vdate >= ? "
                             "and vdate < ?"),
              {QDateTime(kDay, QTime(0, 0)), QDateTime(kDay.addDays(1), QTime(0, 0))});
    const int have = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    Transaction tx(c);
    for (int i = have + 1; i < n; ++i)
        for (const auto &[acode, drcr] : {std::pair{"CASH", "D"}, std::pair{"SALES", "C"}})
            c.execute(
                QStringLiteral("insert into accounts (vcode, tc, billno, acode, drcr, amt, vdate) values "
                               "(?, 'SA', ?, ?, ?, 12.5, ?)"),
                {dayCode(i), QStringLiteral("F%1").arg(i, 8, 10, QLatin1Char('0')),
                 QString::fromLatin1(acode), QString::fromLatin1(drcr), QDateTime(kDay, QTime(7, 0))});
    tx.commit();
}

struct Point {
    const char *name;
    int nth; // the day's sale the first save of the point is (0: the next day's first)
    bool nextDay;
};

void savePoint(benchmark::State &state, DbKind kind, const Point &p)
{
    Connection &c = shop(kind);
    if (p.nth > 1) fillDayTo(c, p.nth);
    quint64 fewest = std::numeric_limits<quint64>::max(), most = 0;
    for (auto _ : state) {
        SaleBillDraft b = sale(++serial(), p.nextDay ? kDay.addDays(1) : kDay);
        const quint64 before = c.statementCount();
        if (!saveSaleBill(b).saved) state.SkipWithError("the sale was not saved");
        const quint64 used = c.statementCount() - before;
        fewest = std::min(fewest, used);
        most = std::max(most, used);
    }
    state.counters["stmts_min"] = double(fewest);
    state.counters["stmts_max"] = double(most);
}

// The same rows written by hand: the bill, its item row, the item's and the batch's stock, two voucher
// lines and the two balances, in one transaction; no reads and no checks.
void rawPoint(benchmark::State &state, DbKind kind, const Point &p)
{
    Connection &c = shop(kind);
    for (auto _ : state) {
        const SaleBillDraft b = sale(++serial(), p.nextDay ? kDay.addDays(1) : kDay);
        const BillItemRow &r = b.lines.first();
        Transaction tx(c);
        c.execute(
            QStringLiteral("insert into bill (billno, tc, ri, acode, saleac, ramt, amt, gtot, \"date\") "
                           "values (?, 'SA', 'I', 'CASH', 'SALES', ?, ?, ?, ?)"),
            {b.billNo, b.net, b.net, b.net, b.date});
        c.execute(
            QStringLiteral("insert into billtr (billno, tc, icode, codefld1, qty, rate, amt, ri, \"date\", "
                           "sno) values (?, 'SA', ?, ?, ?, ?, ?, 'I', ?, 1)"),
            {b.billNo, r.icode, r.batchNo, r.qty, r.rate, r.amt, b.date});
        moveRawStock(c, r.icode, r.batchNo, -r.qty);
        writeRawVoucher(c, b.billNo, QStringLiteral("RW"), QStringLiteral("CASH"), QStringLiteral("SALES"),
                        b.net, b.date);
        tx.commit();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool once = readShortMode(argc, argv);
    const int saves = once ? 1 : std::max(1, size("DAY_SAVES", 20, 1));
    const int rounds = once ? 1 : std::max(1, size("DAY_ROUNDS", 4, 1));
    // The Nth sale: 1,100 in the short run, which still passes the 999th.
    const int last = once ? 1100 : dayBills();
    static const std::string nth = std::to_string(last) + "th";
    static const Point points[] = {
        {"1st", 1, false}, {"1000th", 1000, false}, {nth.c_str(), last, false}, {"NextDay1st", 0, true}};
    for (DbKind kind : kinds()) {
        const std::string k = "/" + kindName(kind);
        for (const Point &p : points) {
            const std::string save = std::string("SaveAt") + p.name, raw = std::string("RawAt") + p.name;
            addInterleaved(rounds, save + k, raw + k, [&](bool work) {
                const auto body = work ? savePoint : rawPoint;
                benchmark::RegisterBenchmark(((work ? save : raw) + k).c_str(),
                                             [body, kind, &p](benchmark::State &s) { body(s, kind, p); })
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(saves);
            });
        }
    }
    const int rc = bench::run(argc, argv);
    drav::app().conn = nullptr;
    shops().clear();
    return rc;
}
