// The ledger account of one account with many lines, on each database kind: loading its entries with the
// opening balance, running balance and cheque texts and writing the rows its grid shows, beside the plain SQL
// that reads the same lines. Every fifth line is a purchase whose supplier's bill number the ledger shows.
// Size: DRAV_BENCH_LEDGER_LINES (72,000 lines of one account); DRAV_BENCH_LEDGER_ROUNDS interleaved pairs
// (7).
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

bool isPurchase(int line)
{
    return line % 5 == 1;
}

// One account with its lines spread over a year, a few minutes apart, every tenth with a cheque, every
// fifth a purchase with its bill.
void fill(Connection &c)
{
    c.execute(QStringLiteral(
        "insert into CLIENT (code, name, grp, sgrp, balance) values ('L1','Ledger One','GEN','SUB',0)"));
    Transaction t(c);
    const int n = lines();
    const int batch = 500;
    const QDateTime start(QDate(2019, 4, 1), QTime(9, 0));
    for (int first = 0; first < n; first += batch) {
        QStringList rows, bills;
        QVariantList params, billParams;
        for (int i = first; i < std::min(n, first + batch); ++i) {
            rows << QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?)");
            const bool cheque = i % 10 == 0;
            const QString billNo = QStringLiteral("B%1").arg(i, 6, 10, QLatin1Char('0'));
            params << QStringLiteral("L1") << isoDateTime(start.addSecs(60LL * 7 * i))
                   << (i % 3 == 0 ? QStringLiteral("C") : QStringLiteral("D")) << 100.0 + i % 97
                   << QStringLiteral("V%1").arg(i, 6, 10, QLatin1Char('0'))
                   << (cheque          ? QStringLiteral("BR")
                       : isPurchase(i) ? QStringLiteral("PU")
                                       : QStringLiteral("JV"))
                   << QStringLiteral("Counter account") << QStringLiteral("Bench narration")
                   << (cheque ? QVariant(QStringLiteral("CHQ%1").arg(i)) : QVariant())
                   << (cheque ? QVariant(QStringLiteral("SBI")) : QVariant()) << billNo;
            if (isPurchase(i)) {
                bills << QStringLiteral("(?,'PU',?)");
                billParams << billNo << QStringLiteral("SUP-%1").arg(i);
            }
        }
        c.execute(QStringLiteral("insert into accounts (acode, vdate, drcr, amt, vcode, tc, narr2, narr, "
                                 "chqno, bank, billno) values ") +
                      rows.join(','),
                  params);
        if (!bills.isEmpty())
            c.execute(QStringLiteral("insert into bill (billno, tc, pbillno) values ") + bills.join(','),
                      billParams);
    }
    t.commit();
    // A shop's tables carry their statistics (autovacuum); without them PostgreSQL reads the party bills
    // through the challan index, a pass over every purchase for each batch of bills.
    c.execute(c.isPostgresDb() ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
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
        const LedgerGrid grid(led, ledgerFigures(led, 1), false);
        // The window formats the rows it shows: a screenful of every column.
        for (int r = 0; r < std::min(grid.rowCount(), 50); ++r)
            for (int col = 0; col < LedgerGrid::ColumnCount; ++col)
                benchmark::DoNotOptimize(grid.text(r, col));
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
                "select a.vdate, a.narr2, a.narr, a.vcode, a.tc, a.cacode, a.billno, a.amt, a.drcr, "
                "a.chqno, a.chqdt, a.bank, b.pbillno from accounts a left outer join bill b on "
                "b.billno = a.billno and b.tc = a.tc and a.tc in ('PU','SR') where a.acode = ? and "
                "a.vdate >= ? and a.vdate < ? order by a.vdate, a.billno, a.vcode, a.tc"),
            {QStringLiteral("L1"), QStringLiteral("2019-04-01 00:00:00"),
             QStringLiteral("2021-04-01 00:00:00")});
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool once = readShortMode(argc, argv);
    // Interleaved pairs: the ledger and then its plain SQL, or the other way round in every other round, so
    // both meet the same load on a shared machine.
    const int rounds = once ? 1 : std::max(1, size("LEDGER_ROUNDS", 7, 1));
    for (DbKind kind : kinds()) {
        const std::string k = "/" + kindName(kind);
        addInterleaved(rounds, "LedgerOnScreen" + k, "RawLedgerLines" + k, [&](bool work) {
            addForKind(work ? "LedgerOnScreen" : "RawLedgerLines", work ? ledgerOnScreen : rawLedger, kind)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        });
    }
    const int rc = bench::run(argc, argv);
    drav::app().conn = nullptr;
    books().clear();
    return rc;
}
