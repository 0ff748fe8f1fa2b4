// Saving a purchase (bill row, item rows with stock and batches, heads, voucher with balances) on a database
// of many bills, on each database kind, beside the plain inserts and updates of the same rows, in
// interleaved pairs; each save's statements are printed. Sizes: DRAV_BENCH_PURCHASE_BILLS, the bills already
// stored ("10000,100000,1300000"; two item rows each), DRAV_BENCH_PURCHASE_LINES, the lines of the bill
// saved ("5,20"), DRAV_BENCH_ITEMS (5,000); 4 rounds of pairs of 30 saves (DRAV_BENCH_PURCHASE_ROUNDS).
#include "BenchData.h"
#include "BenchSupport.h"
#include "stock/KeptStockInternal.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "purchase/save/PurchaseBillSave.h"
#include "stock/BatchDetail.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>

using namespace drav;
using namespace drav::bench;

namespace {

int g_lines = 20;

// A list of whole numbers from the environment, else the default (the short mode's own when given).
std::vector<int> numbersOf(const char *name, const char *full, const char *brief, bool once)
{
    std::vector<int> out;
    const QString set = qEnvironmentVariable(name, QString::fromLatin1(once ? brief : full));
    for (const QString &part : set.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (part.trimmed().toInt() > 0) out.push_back(part.trimmed().toInt());
    return out;
}

int items()
{
    return size("ITEMS", 5000, 50);
}

std::map<std::pair<DbKind, int>, std::unique_ptr<BenchDb>> &shops()
{
    static std::map<std::pair<DbKind, int>, std::unique_ptr<BenchDb>> all;
    return all;
}

int g_bills = 0;

// One shop per kind and size for the whole run: items, ledgers, the bills and their item rows.
Connection &shop(DbKind kind)
{
    auto &s = shops()[{kind, g_bills}];
    if (!s) {
        // One size at a time: the shop of the size before is done with.
        for (auto it = shops().begin(); it != shops().end();)
            it = it->first.first == kind && it->second ? shops().erase(it) : std::next(it);
        // Made once per size and kept (see seededDb): the full size takes minutes to fill.
        s = seededDb(kind, QStringLiteral("purchase_%1_%2").arg(g_bills).arg(items()), [](Connection &c) {
            // Filling the full size takes longer on a busy machine than a statement of the program may.
            if (c.isPostgresDb()) c.execute(QStringLiteral("SET statement_timeout = 0"));
            makeItems(c, items());
            makeBillRows(c, g_bills * 2, items());
            makeBills(c, g_bills, QStringLiteral("PU"), QStringLiteral("R"), QStringLiteral("SUPP"),
                      QStringLiteral("PURCH"));
            ensureBatchDetailIndex(c);
            rebuildBatchDetail(&c);
            c.execute(c.isPostgresDb() ? QStringLiteral("VACUUM ANALYZE bill") : QStringLiteral("ANALYZE"));
        });
    }
    app().conn = &s->conn();
    return s->conn();
}

PurchaseBillDraft purchase(int n)
{
    PurchaseBillDraft b;
    b.billNo = QStringLiteral("N%1").arg(n, 8, 10, QLatin1Char('0'));
    b.date = QDate(2025, 4, 1).addDays(n / 50);
    b.partyCode = QStringLiteral("SUPP");
    b.purchaseAccount = QStringLiteral("PURCH");
    double total = 0;
    for (int i = 0; i < g_lines; ++i) {
        BillItemRow r;
        r.icode = itemCode((n * g_lines + i) % items());
        r.batchNo = QStringLiteral("B%1").arg(i % 7);
        r.qty = 10;
        r.rate = 2.5;
        r.amt = 25;
        total += r.amt;
        b.lines << r;
    }
    b.grossAmount = b.amount = b.finalAmount = total;
    return b;
}

int &serial()
{
    static int n = 0;
    return n;
}

void savePurchase(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    quint64 most = 0;
    for (auto _ : state) {
        PurchaseBillDraft b = purchase(++serial());
        const quint64 before = c.statementCount();
        if (!savePurchaseBill(b).outcome.done) state.SkipWithError("the purchase was not saved");
        most = std::max(most, c.statementCount() - before);
    }
    state.counters["stmts"] = double(most);
}

// The same rows written by hand: the bill, its item rows with every column the save writes (through one
// prepared statement), the stock of each item and of its batch, two accounts lines and the two balances, in
// one transaction. No reads and no checks.
void rawPurchase(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    for (auto _ : state) {
        const PurchaseBillDraft b = purchase(++serial());
        const QDateTime when(b.date, QTime(0, 0));
        Transaction tx(c);
        c.execute(
            QStringLiteral("insert into bill (billno, tc, ri, acode, saleac, ramt, amt, gtot, \"date\") "
                           "values (?, 'PU', 'R', 'SUPP', 'PURCH', ?, ?, ?, ?)"),
            {b.billNo, b.finalAmount, b.finalAmount, b.finalAmount, when});
        writeRawBillLines(c, b.lines, b.billNo, b.partyCode, when, QStringLiteral("PU"), QStringLiteral("R"));
        writeRawVoucher(c, b.billNo, QStringLiteral("PU"), QStringLiteral("PURCH"), QStringLiteral("SUPP"),
                        b.finalAmount, when);
        tx.commit();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool once = readShortMode(argc, argv);
    const int runs = once ? 1 : 30;
    const int rounds = once ? 1 : std::max(1, size("PURCHASE_ROUNDS", 4, 1));
    const std::vector<int> sizes =
        numbersOf("DRAV_BENCH_PURCHASE_BILLS", "10000,100000,1300000", "300", once);
    const std::vector<int> shapes = numbersOf("DRAV_BENCH_PURCHASE_LINES", "5,20", "5,20", once);
    for (DbKind kind : kinds())
        for (int bills : sizes)
            for (int lines : shapes) {
                const std::string k = "/" + kindName(kind) + "/" + std::to_string(bills) + "-bills/" +
                                      std::to_string(lines) + "-line";
                const auto add = [&](const char *name, KindBody body) {
                    benchmark::RegisterBenchmark((name + k).c_str(),
                                                 [=](benchmark::State &s) {
                                                     g_bills = bills;
                                                     g_lines = lines;
                                                     body(s, kind);
                                                 })
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(runs);
                };
                addInterleaved(rounds, "SavePurchase" + k, "RawPurchase" + k, [&](bool work) {
                    add(work ? "SavePurchase" : "RawPurchase", work ? savePurchase : rawPurchase);
                });
            }
    const int rc = bench::run(argc, argv);
    drav::app().conn = nullptr;
    shops().clear();
    return rc;
}
