// A month's sale register (one row per bill with its rate pairs, day totals, grand total, break-up and
// recovery) on each database kind, beside the plain SQL of the same grouped query. Sizes:
// DRAV_BENCH_REGISTER_BILLS (30,000 bills of three lines at three rates).
#include "BenchSupport.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "reports/registers/SaleRegister.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <map>

using namespace drav;
using namespace drav::bench;

namespace {

// Times a month's sale register against a plain join of bills and their lines, grouped by bill and
// tax rate. book() fills one database per kind on first use and makes its connection the current
// one; the timed functions fetch it before their loop, so only the queries are measured. main
// registers both for each kind under the names it then gives to addRatio, and frees the databases
// after the run.
int bills()
{
    return size("REGISTER_BILLS", 30000, 300);
}

std::map<DbKind, std::unique_ptr<BenchDb>> &books()
{
    static std::map<DbKind, std::unique_ptr<BenchDb>> all;
    return all;
}

// Bills spread over March, cash and credit, sales and a few returns, of 200 ledgers.
Connection &book(DbKind kind)
{
    auto &b = books()[kind];
    if (!b) {
        b = std::make_unique<BenchDb>(kind);
        Connection &c = b->conn();
        Transaction tx(c);
        const QString date = c.dialect().quoteIdent(QStringLiteral("date"));
        const double rates[] = {5, 12, 18};
        for (int i = 0; i < bills(); ++i) {
            const QString no = QStringLiteral("B%1").arg(i, 7, 10, QLatin1Char('0'));
            // Every twentieth bill is a return. The cash or credit choice below goes by threes, so
            // both types occur among the returns: bill 0 is R, bill 20 is C.
            const QString tc = i % 20 == 0 ? QStringLiteral("SR") : QStringLiteral("SA");
            // Days cover 1 to 31 and hours 8 to 19: bill 30 falls on 31 March at 14:30.
            const QDateTime when(QDate(2019, 3, 1 + i % 31), QTime(8 + i % 12, i % 60));
            c.execute(
                QStringLiteral("insert into bill (billno, tc, billtype, ramt, gtot, amt, staxamt, %1, acode, "
                               "partyname, billusername, saleac) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 'NAME', "
                               "'CLERK', 'SALE')")
                    .arg(date),
                {no, tc, i % 3 == 0 ? QStringLiteral("R") : QStringLiteral("C"), 350, 350, 350, 35, when,
                 QStringLiteral("L%1").arg(i % 200)});
            // The loop's rate is bound to taxp, while the rate column stays 50, so each line's amt
            // is 2 x 50 = 100. The tax on the three lines is 5 + 12 + 18 = 35, the bill's staxamt.
            for (double rate : rates)
                c.execute(
                    QStringLiteral("insert into billtr (billno, tc, icode, amt, taxp, rate, qty, discp) "
                                   "values (?, ?, 'ITEM', 100, ?, 50, 2, 1)"),
                    {no, tc, rate});
        }
        tx.commit();
    }
    app().conn = &b->conn();
    return b->conn();
}

SaleRegisterOptions month()
{
    SaleRegisterOptions o;
    o.from = QDateTime(QDate(2019, 3, 1), QTime(0, 0));
    o.to = QDateTime(QDate(2019, 3, 31), QTime(0, 0));
    o.withTime = false;
    return o;
}

void saleRegister(benchmark::State &state, DbKind kind)
{
    Connection &c = book(kind);
    for (auto _ : state)
        benchmark::DoNotOptimize(runSaleRegister(month(), &c)->table.rows().size());
}

void rawSaleRegister(benchmark::State &state, DbKind kind)
{
    Connection &c = book(kind);
    const QString date = c.dialect().quoteIdent(QStringLiteral("date"));
    // A bill's ramt repeats on each of its three joined lines, so max takes it once where sum
    // would give 1050. Grouping by taxp keeps the rates apart: 30,000 bills come back as 90,000
    // rows. arg() replaces every %1 with the quoted date column.
    const QString sql =
        QStringLiteral(
            "select bill.billno, bill.tc, bill.%1, max(bill.ramt), billtr.taxp, sum(billtr.amt) from "
            "billtr inner join bill on billtr.billno = bill.billno and billtr.tc = bill.tc where "
            "bill.%1 >= ? and bill.%1 < ? group by bill.billno, bill.tc, billtr.taxp, bill.%1 order by "
            "bill.%1, bill.tc, bill.billno")
            .arg(date);
    for (auto _ : state) {
        // Bills carry a time of day, so the range ends before 1 April; ending at midnight on the
        // 31st would lose that day's bills.
        SqlResult q = c.run(
            sql, {QDateTime(QDate(2019, 3, 1), QTime(0, 0)), QDateTime(QDate(2019, 4, 1), QTime(0, 0))});
        int n = 0;
        // Reading to the last row puts the fetching of the whole result into the measured time.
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
        benchmark::RegisterBenchmark(("SaleRegisterMonth" + k).c_str(), saleRegister, kind)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("RawSaleRegisterMonth" + k).c_str(), rawSaleRegister, kind)
            ->Unit(benchmark::kMillisecond);
        addRatio("SaleRegisterMonth" + k, "RawSaleRegisterMonth" + k);
    }
    const int rc = bench::run(argc, argv);
    drav::app().conn = nullptr;
    books().clear();
    return rc;
}
