// Saving a 20-line purchase (bill row, item rows with stock and batches, heads, voucher with balances) on a
// database of many bills, on each database kind, beside the plain inserts and updates of the same rows.
// Sizes: DRAV_BENCH_BILLS (300,000 bills, two item rows each), DRAV_BENCH_ITEMS (5,000).
#include "BenchData.h"
#include "BenchSupport.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "purchase/save/PurchaseBillSave.h"
#include "stock/BatchDetail.h"
#include "stock/BillItemColumns.h"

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
    return size("BILLS", 300000, 300);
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
        makeBills(c, bills(), QStringLiteral("PU"), QStringLiteral("R"), QStringLiteral("SUPP"),
                  QStringLiteral("PURCH"));
        ensureBatchDetailIndex(c);
        rebuildBatchDetail(&c);
        c.execute(c.isPostgresDb() ? QStringLiteral("VACUUM ANALYZE bill") : QStringLiteral("ANALYZE"));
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
    for (int i = 0; i < kLines; ++i) {
        BillItemRow r;
        r.icode = itemCode((n * kLines + i) % items());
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
    shop(kind);
    for (auto _ : state) {
        PurchaseBillDraft b = purchase(++serial());
        if (!savePurchaseBill(b).outcome.done) state.SkipWithError("the purchase was not saved");
    }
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
        int sno = 0;
        for (BillItemRow r : b.lines) {
            r.billNo = b.billNo;
            r.acode = b.partyCode;
            r.date = when;
            r.tc = QStringLiteral("PU");
            r.stockMark = QStringLiteral("R");
            const UpdateCollection cols = billItemColumns(r, r.tc, ++sno, QString(), QString());
            QStringList names, marks;
            QVariantList values;
            for (const UpdateData &d : cols.items()) {
                names << QLatin1Char('"') + d.column.toLower() + QLatin1Char('"');
                marks << QStringLiteral("?");
                values << d.value;
            }
            c.execute(QStringLiteral("insert into billtr (%1) values (%2)")
                          .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                      values);
            c.execute(QStringLiteral("update item set balance = balance + ? where code = ?"),
                      {r.qty, r.icode});
            c.execute(
                QStringLiteral("update item_Batch_Detail set qty = qty + ? where icode = ? and Batchno = ?"),
                {r.qty, r.icode, r.batchNo});
        }
        for (const auto &[acode, drcr] : {std::pair{"PURCH", "D"}, std::pair{"SUPP", "C"}}) {
            c.execute(
                QStringLiteral("insert into accounts (vcode, tc, billno, acode, drcr, amt, vdate) values "
                               "(?, 'PU', ?, ?, ?, ?, ?)"),
                {b.billNo, b.billNo, QString::fromLatin1(acode), QString::fromLatin1(drcr), b.finalAmount,
                 when});
            c.execute(QStringLiteral("update CLIENT set balance = balance + ? where code = ?"),
                      {QLatin1String(drcr) == QLatin1String("D") ? b.finalAmount : -b.finalAmount,
                       QString::fromLatin1(acode)});
        }
        tx.commit();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The short run saves one bill; the timed run enough to give a steady median.
    const bool once =
        std::any_of(argv + 1, argv + argc, [](const char *a) { return qstrcmp(a, "--short") == 0; });
    for (DbKind kind : kinds()) {
        const std::string k = "/" + kindName(kind);
        const int runs = once ? 1 : 50;
        addForKind("SavePurchase", savePurchase, kind)->Unit(benchmark::kMillisecond)->Iterations(runs);
        addForKind("RawPurchase", rawPurchase, kind)->Unit(benchmark::kMillisecond)->Iterations(runs);
        addRatio("SavePurchase" + k, "RawPurchase" + k);
    }
    const int rc = bench::run(argc, argv);
    drav::app().conn = nullptr;
    shops().clear();
    return rc;
}
