// The balance report of credit bills over many credit bills, on each database kind, beside the plain SQL of
// the same grouped query. Sizes: DRAV_BENCH_CREDIT_BILLS (5,000 bills, each with a sale and a part payment
// posting).
#include "BenchSupport.h"

#include "accounts/receipts/ReceiptReports.h"
#include "core/AppState.h"
#include "core/db/Connection.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <map>

using namespace drav;
using namespace drav::bench;

namespace {

// Times a balance report per patient against one hand-written grouped SELECT over the same
// generated bills. For each database kind, book() fills a database on first use, keeps it in
// books() and points app().conn at it. Both timed functions call book() before their loop, so the
// filling stays out of the measured time. main registers the pair for each kind, asks for their
// ratio, runs them and then drops the databases.
int bills()
{
    return size("CREDIT_BILLS", 5000, 200);
}

std::map<DbKind, std::unique_ptr<BenchDb>> &books()
{
    static std::map<DbKind, std::unique_ptr<BenchDb>> all;
    return all;
}

// Credit bills of 50 patients over a month, each posted in full and paid in part.
Connection &book(DbKind kind)
{
    // The first call for a kind puts a null pointer in the map; assigning through this reference
    // stores the database there, so later calls skip the inserts.
    auto &b = books()[kind];
    if (!b) {
        b = std::make_unique<BenchDb>(kind);
        Connection &c = b->conn();
        Transaction tx(c);
        const QString date = c.dialect().quoteIdent(QStringLiteral("date"));
        for (int i = 0; i < bills(); ++i) {
            const QString no = QStringLiteral("CB%1").arg(i, 6, 10, QLatin1Char('0'));
            const QString party = QStringLiteral("PAT%1").arg(i % 50);
            const QDateTime when(QDate(2019, 4, 1 + i % 28), QTime(10, 0));
            c.execute(QStringLiteral("insert into bill (billno, tc, billtype, ramt, %1, acode, partyname, "
                                     "patientcode) values (?, 'SA', 'R', ?, ?, ?, 'NAME', ?)")
                          .arg(date),
                      {no, 100 + i % 7, when, party, party});
            c.execute(
                QStringLiteral("insert into accounts (vcode, tc, acode, drcr, amt, refno, vdate) values "
                               "(?, 'SA', ?, 'D', ?, ?, ?)"),
                {no, party, 100 + i % 7, no, when});
            // Every third bill is paid in full and the others get 40: bill 3 owes 103 - 103 = 0,
            // bill 4 owes 104 - 40 = 64.
            c.execute(
                QStringLiteral("insert into accounts (vcode, tc, acode, drcr, amt, refno, vdate) values "
                               "(?, 'MP', ?, 'C', ?, ?, ?)"),
                {QStringLiteral("MP%1").arg(i), party, i % 3 == 0 ? 100 + i % 7 : 40, no, when});
        }
        tx.commit();
    }
    app().conn = &b->conn();
    return b->conn();
}

const BalanceReportQuery kQuery{QDate(2019, 4, 1),     QDate(2019, 4, 30),      TxCode::Sale, false,
                                BalanceLevel::Summary, BalanceGrouping::Patient};

void report(benchmark::State &state, DbKind kind)
{
    Connection &c = book(kind);
    for (auto _ : state)
        benchmark::DoNotOptimize(creditBalanceReport(kQuery, &c).size());
}

void rawReport(benchmark::State &state, DbKind kind)
{
    Connection &c = book(kind);
    const QString date = c.dialect().quoteIdent(QStringLiteral("date"));
    // The inner select folds a bill's postings into one row before the join. Joined unfolded, the
    // sale and the payment would each bring the bill's ramt, and the sum would count it twice. The
    // 0.005 limit drops paid bills even if the sum leaves a rounding remainder.
    const QString sql =
        QStringLiteral(
            "select b.patientcode, sum(b.ramt), sum(a.bal) from bill b join (select acode, refno, "
            "sum(case when drcr = 'C' then -amt else amt end) as bal from accounts group by acode, "
            "refno) a on a.acode = b.acode and a.refno = b.billno where b.tc = 'SA' and b.billtype = "
            "'R' and b.%1 >= ? and b.%1 < ? and a.bal > 0.005 group by b.patientcode")
            .arg(date);
    for (auto _ : state) {
        // The upper bound is exclusive, so the whole of 30 April is inside the range.
        SqlResult q = c.run(
            sql, {QDateTime(QDate(2019, 4, 1), QTime(0, 0)), QDateTime(QDate(2019, 5, 1), QTime(0, 0))});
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
        benchmark::RegisterBenchmark(("CreditBalanceReport" + k).c_str(), report, kind)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("RawCreditBalances" + k).c_str(), rawReport, kind)
            ->Unit(benchmark::kMillisecond);
        addRatio("CreditBalanceReport" + k, "RawCreditBalances" + k);
    }
    const int rc = bench::run(argc, argv);
    // The local app hides drav::app here, hence the qualified name. The pointer is cleared first
    // because books() owns the connection it points at.
    drav::app().conn = nullptr;
    books().clear();
    return rc;
}
