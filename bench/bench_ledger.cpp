// The ledger account of one account with many lines, on each database kind: loading its entries with the
// opening balance, running balance and cheque texts and writing the rows its grid shows, beside the plain SQL
// that reads the same lines. Size: DRAV_BENCH_LEDGER_LINES (72,000 lines of one account).
#include "BenchSupport.h"

#include "accounts/ledger/LedgerLines.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <map>

using namespace drav;
using namespace drav::bench;

namespace {

int lines()
{
    return size("LEDGER_LINES", 72000, 300);
}

std::map<DbKind, std::unique_ptr<BenchDb>> &books()
{
    static std::map<DbKind, std::unique_ptr<BenchDb>> all;
    return all;
}

// One account with its lines spread over a year, a few minutes apart, every tenth with a cheque.
void fill(Connection &c)
{
    c.execute(QStringLiteral(
        "insert into CLIENT (code, name, grp, sgrp, balance) values ('L1','Ledger One','GEN','SUB',0)"));
    Transaction t(c);
    const int n = lines();
    const int batch = 500;
    const QDateTime start(QDate(2019, 4, 1), QTime(9, 0));
    for (int first = 0; first < n; first += batch) {
        QStringList rows;
        QVariantList params;
        for (int i = first; i < std::min(n, first + batch); ++i) {
            rows << QStringLiteral("(?,?,?,?,?,?,?,?,?,?)");
            const bool cheque = i % 10 == 0;
            params << QStringLiteral("L1") << isoDateTime(start.addSecs(60LL * 7 * i))
                   << (i % 3 == 0 ? QStringLiteral("C") : QStringLiteral("D")) << 100.0 + i % 97
                   << QStringLiteral("V%1").arg(i, 6, 10, QLatin1Char('0'))
                   << (cheque ? QStringLiteral("BR") : QStringLiteral("JV"))
                   << QStringLiteral("Counter account") << QStringLiteral("Bench narration")
                   << (cheque ? QVariant(QStringLiteral("CHQ%1").arg(i)) : QVariant())
                   << (cheque ? QVariant(QStringLiteral("SBI")) : QVariant());
        }
        c.execute(QStringLiteral("insert into accounts (acode, vdate, drcr, amt, vcode, tc, narr2, narr, "
                                 "chqno, bank) values ") +
                      rows.join(','),
                  params);
    }
    t.commit();
}

Connection &book(DbKind kind)
{
    auto &b = books()[kind];
    if (!b) {
        b = std::make_unique<BenchDb>(kind);
        fill(b->conn());
    }
    app().conn = &b->conn();
    return b->conn();
}

LedgerQuery yearQuery()
{
    LedgerQuery q;
    q.acode = QStringLiteral("L1");
    q.from = QDate(2019, 4, 1);
    q.to = QDate(2021, 3, 31);
    return q;
}

// What the window does before the grid draws: the entries, the balances and the grid's rows.
void ledgerOnScreen(benchmark::State &state, DbKind kind)
{
    Connection &c = book(kind);
    for (auto _ : state) {
        const LedgerAccount led = loadLedger(yearQuery(), &c);
        const Recordset rows = ledgerGridRows(led, ledgerFigures(led, 1), false);
        benchmark::DoNotOptimize(rows.recordCount());
        state.counters["entries"] = double(led.entries.size());
    }
}

void rawLedger(benchmark::State &state, DbKind kind)
{
    Connection &c = book(kind);
    for (auto _ : state) {
        Recordset rs = Recordset::fromQuery(
            c,
            QStringLiteral(
                "select vdate, narr2, narr, vcode, tc, cacode, billno, amt, drcr, chqno, chqdt, bank from "
                "accounts where acode = ? and vdate >= ? and vdate < ? order by vdate, billno, vcode, tc"),
            {QStringLiteral("L1"), QStringLiteral("2019-04-01 00:00:00"),
             QStringLiteral("2021-04-01 00:00:00")});
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (DbKind kind : kinds()) {
        const std::string k = "/" + kindName(kind);
        benchmark::RegisterBenchmark(("LedgerOnScreen" + k).c_str(), ledgerOnScreen, kind)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(shortMode() ? 1 : 3);
        benchmark::RegisterBenchmark(("RawLedgerLines" + k).c_str(), rawLedger, kind)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(shortMode() ? 1 : 3);
        addRatio("LedgerOnScreen" + k, "RawLedgerLines" + k);
    }
    const int rc = bench::run(argc, argv);
    drav::app().conn = nullptr;
    books().clear();
    return rc;
}
