// The accounts on a large book, on each database kind, each beside the plain SQL that does the same work:
// posting two-line vouchers, every ledger's balance (trial balance), the group trial, and the ledger
// rebuild. Sizes: DRAV_BENCH_LINES (1,500,000 voucher lines), DRAV_BENCH_LEDGERS (500),
// DRAV_BENCH_VOUCHERS (10,000 posted per run).
#include "BenchData.h"
#include "BenchSupport.h"

#include "accounts/posting/Balances.h"
#include "accounts/posting/LedgerRebuild.h"
#include "accounts/posting/VoucherPosting.h"
#include "core/AppState.h"
#include "core/db/Connection.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <map>

using namespace drav;
using namespace drav::bench;

namespace {

int lines()
{
    return size("LINES", 1500000, 2000);
}
int ledgers()
{
    return size("LEDGERS", 500, 50);
}
int vouchers()
{
    return size("VOUCHERS", 10000, 20);
}
const QDateTime kYearEnd(QDate(2020, 3, 31), QTime(0, 0));

std::map<DbKind, std::unique_ptr<BenchDb>> &books()
{
    static std::map<DbKind, std::unique_ptr<BenchDb>> all;
    return all;
}

// One book per kind for the whole run, made at its first use.
Connection &book(DbKind kind)
{
    auto &b = books()[kind];
    if (!b) {
        b = std::make_unique<BenchDb>(kind);
        makeLedgers(b->conn(), ledgers());
        makeVoucherLines(b->conn(), lines(), ledgers());
    }
    app().conn = &b->conn();
    return b->conn();
}

QList<Voucher> voucher(int i)
{
    Voucher dr;
    dr.voucherCode = QStringLiteral("BV%1").arg(i, 6, 10, QLatin1Char('0'));
    dr.tc = QStringLiteral("JV");
    // A voucher a minute, as a day's vouchers come: each carries its own time.
    dr.voucherDate = QDateTime(QDate(2019, 4, 15), QTime(10, 0))
                         .addSecs(60LL * i)
                         .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    dr.amt = 100 + i % 50;
    dr.acode = ledgerCode(i % ledgers());
    dr.drCr = QStringLiteral("D");
    dr.desc = QStringLiteral("Bench voucher");
    Voucher cr = dr;
    cr.acode = ledgerCode((i + 1) % ledgers());
    cr.drCr = QStringLiteral("C");
    return {dr, cr};
}

// Posted inside one transaction that is rolled back, so every run starts from the same book.
void postVouchers(benchmark::State &state, DbKind kind)
{
    Connection &c = book(kind);
    for (auto _ : state) {
        Transaction tx(c);
        for (int i = 0; i < vouchers(); ++i) {
            auto v = voucher(i);
            (void)postVoucher(v, {}, QString(), QString(), QStringLiteral("CLIENT"), &c);
        }
        tx.rollback();
    }
}

// The same rows (every column the posting writes, with the same values) and balance moves, one prepared
// statement each, no checks and no reads: the ledger's name and groups are known beforehand.
void rawVouchers(benchmark::State &state, DbKind kind)
{
    Connection &c = book(kind);
    const QString ins = QStringLiteral(
        "insert into accounts (vcode, drcr, acode, amt, vdate, narr, tc, active, vfit, billno, chqno, chqdt, "
        "bank, rectno, cacode, narr2, grp, sgrp, username, refno, patientcode) "
        "values (?,?,?,?,?,?,?,'Y',?,?,?,?,?,?,?,?,?,?,?,?,?)");
    const QString bal = QStringLiteral("update CLIENT set balance = balance + ? where code = ?");
    const QVariant noDate(QMetaType::fromType<QString>());
    for (auto _ : state) {
        Transaction tx(c);
        for (int i = 0; i < vouchers(); ++i) {
            const QList<Voucher> lines = voucher(i);
            for (int side = 0; side < 2; ++side) {
                const Voucher &l = lines[side];
                const int ledger = (i + side) % ledgers();
                const int contra = (i + 1 - side) % ledgers();
                const QString group = ledgerGroup(ledger);
                c.execute(ins, {l.voucherCode,
                                l.drCr,
                                l.acode,
                                l.amt,
                                l.voucherDate,
                                l.desc,
                                l.tc,
                                QString(),
                                QString(),
                                QString(),
                                noDate,
                                QString(),
                                QString(),
                                ledgerCode(contra),
                                QStringLiteral("Ledger %1").arg(contra),
                                group,
                                group,
                                app().userName,
                                QString(),
                                QString()});
                c.execute(bal, {l.drCr == QLatin1String("D") ? l.amt : -l.amt, l.acode});
            }
        }
        tx.rollback();
    }
}

int drain(SqlResult q)
{
    int n = 0;
    while (q.next())
        ++n;
    return n;
}

void allBalances(benchmark::State &state, DbKind kind)
{
    Connection &c = book(kind);
    for (auto _ : state) {
        QString order = QStringLiteral("ACODE");
        Recordset rs = closingBalSql(kYearEnd, true, {}, {}, order, QStringLiteral("ASC"), {}, {}, &c);
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

// One plain query up to the year's end, its rows read.
void timeQuery(benchmark::State &state, DbKind kind, const QString &sql)
{
    Connection &c = book(kind);
    for (auto _ : state)
        benchmark::DoNotOptimize(drain(c.run(sql, {QStringLiteral("2020-04-01 00:00:00")})));
}

void rawBalances(benchmark::State &state, DbKind kind)
{
    timeQuery(state, kind,
              QStringLiteral("select acode, sum(CASE WHEN drcr='C' THEN -amt ELSE amt END) from accounts "
                             "where vdate < ? group by acode"));
}

void groupTrial(benchmark::State &state, DbKind kind)
{
    Connection &c = book(kind);
    for (auto _ : state) {
        Recordset rs = fillGroupTrial({}, kYearEnd, true, QStringLiteral("code"), {}, {}, &c);
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

// The bare aggregate: each ledger's lines summed, the ledgers' sums per group.
void rawGroupTrial(benchmark::State &state, DbKind kind)
{
    timeQuery(
        state, kind,
        QStringLiteral("select client.grp, sum(t.bal) from (select acode, sum(CASE WHEN drcr='C' THEN "
                       "-amt ELSE amt END) as bal from accounts where vdate < ? group by acode) t inner "
                       "join client on client.code = t.acode group by client.grp"));
}

// The rebuild on a settled book: every figure read, nothing left to correct.
void rebuildLedgers(benchmark::State &state, DbKind kind)
{
    Connection &c = book(kind);
    for (auto _ : state)
        requireDone(updLedgerBalances(QStringLiteral("CLIENT"), true, &c), "updLedgerBalances");
}

// The balances alone recomputed by one plain statement.
void rawRebuild(benchmark::State &state, DbKind kind)
{
    Connection &c = book(kind);
    for (auto _ : state) {
        Transaction tx(c);
        c.execute(QStringLiteral(
            "update CLIENT set balance = COALESCE((select round(sum(CASE WHEN drcr = 'D' "
            "THEN amt ELSE -amt END), 3) from accounts where accounts.acode = CLIENT.code), 0)"));
        tx.commit();
    }
}

void oneBalance(benchmark::State &state, DbKind kind)
{
    Connection &c = book(kind);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(getLedgerBal(ledgerCode(i++ % ledgers()), kYearEnd, false, {}, &c));
}

using Body = void (*)(benchmark::State &, DbKind);

void pair(const char *work, Body w, const char *base, Body b, DbKind kind, benchmark::TimeUnit unit)
{
    const std::string k = "/" + kindName(kind);
    benchmark::RegisterBenchmark((work + k).c_str(), w, kind)->Unit(unit)->Iterations(1);
    benchmark::RegisterBenchmark((base + k).c_str(), b, kind)->Unit(unit)->Iterations(1);
    addRatio(work + k, base + k);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (DbKind kind : kinds()) {
        pair("PostVouchers", postVouchers, "RawVouchers", rawVouchers, kind, benchmark::kMillisecond);
        pair("AllLedgerBalances", allBalances, "RawBalances", rawBalances, kind, benchmark::kMillisecond);
        pair("GroupTrial", groupTrial, "RawGroupTrial", rawGroupTrial, kind, benchmark::kMillisecond);
        pair("UpdLedgerBalances", rebuildLedgers, "RawBalanceRebuild", rawRebuild, kind,
             benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("OneLedgerBalance/" + kindName(kind)).c_str(), oneBalance, kind)
            ->Unit(benchmark::kMicrosecond);
    }
    const int rc = bench::run(argc, argv);
    drav::app().conn = nullptr;
    books().clear();
    return rc;
}
