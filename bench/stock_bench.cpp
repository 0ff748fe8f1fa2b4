// Saving bills on a large database, on each kind, beside plain prepared inserts of the same rows: a 20-line
// sale (its item rows with their stock effect and its voucher, one transaction, committed), its resave as
// an edit, the commit of one changed row (what the disk sync alone costs), stock as of a date for every
// item against one plain aggregate, and on PostgreSQL eight
// processes billing at once (median and 95th percentile of a bill, deadlocks).
// Sizes: DRAV_BENCH_BILL_ROWS (1,300,000 rows), DRAV_BENCH_ITEMS (5,000), DRAV_BENCH_CONCURRENT_BILLS
// (bills per process, 40).
#include "BenchData.h"
#include "BenchSupport.h"
#include "stock/KeptStockInternal.h"

#include "accounts/posting/VoucherPosting.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/settings/DefaultData.h"
#include "stock/BatchDetail.h"
#include "stock/BillItems.h"
#include "stock/ItemBalance.h"
#include "stock/StockAsOn.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

using namespace drav;
using namespace drav::bench;

namespace {

constexpr int kLines = 20;
int billRows()
{
    return size("BILL_ROWS", 1300000, 3000);
}
int items()
{
    return size("ITEMS", 5000, 200);
}
int concurrentBills()
{
    return size("CONCURRENT_BILLS", 40, 2);
}

struct Shop {
    std::unique_ptr<BenchDb> db;
    int nextBill = 0;
};

std::map<DbKind, Shop> &shops()
{
    static std::map<DbKind, Shop> all;
    return all;
}

// One shop per kind for the whole run: the default ledgers, the items and the bill rows, the kept
// balances and the batch table in step with them.
Shop &shop(DbKind kind)
{
    Shop &s = shops()[kind];
    if (!s.db) {
        s.db = std::make_unique<BenchDb>(kind);
        Connection &c = s.db->conn();
        createDefaultData(&c);
        makeItems(c, items());
        makeBillRows(c, billRows(), items());
        updItemBalances(true, QDateTime(), &c);
        rebuildBatchDetail(&c);
    }
    app().conn = &s.db->conn();
    return s;
}

QList<BillItemRow> billLines(const QString &billNo, const QList<int> &itemNumbers)
{
    QList<BillItemRow> rows;
    for (int i = 0; i < kLines; ++i) {
        BillItemRow r;
        r.billNo = billNo;
        r.tc = QStringLiteral("SA");
        r.icode = itemCode(itemNumbers.at(i));
        r.batchNo = QStringLiteral("B%1").arg(itemNumbers.at(i) % 7);
        r.stockMark = QStringLiteral("I");
        r.qty = 2;
        r.rate = 12.5;
        r.amt = 25;
        r.date = QDateTime(QDate(2025, 4, 2), QTime(11, 0));
        r.acode = QStringLiteral("CASH");
        rows << r;
    }
    return rows;
}

QList<int> spreadItems(int bill)
{
    QList<int> out;
    for (int i = 0; i < kLines; ++i)
        out << (bill * 131 + i * 37) % items();
    return out;
}

// Cash to sale and tax: 500 of goods and 25 of tax.
QList<Voucher> billVoucher(const QString &billNo)
{
    Voucher cash;
    cash.voucherCode = billNo;
    cash.billNo = billNo;
    cash.tc = QStringLiteral("SA");
    cash.voucherDate = QStringLiteral("2025-04-02 11:00:00");
    cash.desc = QStringLiteral("Sale bill");
    cash.acode = QStringLiteral("CASH");
    cash.drCr = QStringLiteral("D");
    cash.amt = 525;
    Voucher sale = cash;
    sale.acode = QStringLiteral("SALE");
    sale.drCr = QStringLiteral("C");
    sale.amt = 500;
    Voucher tax = sale;
    tax.acode = QStringLiteral("LST");
    tax.amt = 25;
    return {cash, sale, tax};
}

// The bill as the program saves it: rows, stock and voucher in one transaction.
void saveBill(Connection &c, const QString &billNo, const QList<int> &itemNumbers, bool isNew)
{
    Transaction tx(c);
    const QString tc = saveBillItems(billLines(billNo, itemNumbers), isNew, &c);
    QList<Voucher> v = billVoucher(billNo);
    (void)postVoucher(v, {}, billNo, tc, QStringLiteral("CLIENT"), &c);
    tx.commit();
}

void saveNewBill(benchmark::State &state, DbKind kind)
{
    Shop &s = shop(kind);
    const quint64 before = s.db->conn().statementCount();
    for (auto _ : state) {
        const int n = ++s.nextBill;
        saveBill(s.db->conn(), QStringLiteral("N%1").arg(n), spreadItems(n), true);
    }
    state.counters["statements"] =
        double(s.db->conn().statementCount() - before) / double(state.iterations());
}

// The same bill saved again unchanged, as an edit: its stored rows are taken back and written anew.
void resaveBill(benchmark::State &state, DbKind kind)
{
    Shop &s = shop(kind);
    const QString billNo = QStringLiteral("E%1").arg(++s.nextBill);
    saveBill(s.db->conn(), billNo, spreadItems(1), true);
    for (auto _ : state)
        saveBill(s.db->conn(), billNo, spreadItems(1), false);
}

// The same 20 rows and 3 voucher lines inserted with prepared statements, committed.
void rawBill(benchmark::State &state, DbKind kind)
{
    Shop &s = shop(kind);
    Connection &c = s.db->conn();
    const QString row = QStringLiteral("INSERT INTO billtr (billno, tc, icode, codefld1, qty, ri, rate, amt, "
                                       "\"date\", acode, sno, igrp, unit) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'G1', 'NOS')");
    const QString line =
        QStringLiteral("insert into accounts (vcode, billno, drcr, acode, amt, vdate, narr, tc, "
                       "active) values (?,?,?,?,?,?,?,?,'Y')");
    for (auto _ : state) {
        const int n = ++s.nextBill;
        const QString billNo = QStringLiteral("W%1").arg(n);
        Transaction tx(c);
        int sno = 0;
        for (const BillItemRow &r : billLines(billNo, spreadItems(n)))
            c.execute(row, {r.billNo, r.tc, r.icode, r.batchNo, r.qty, r.stockMark, r.rate, r.amt, r.date,
                            r.acode, ++sno});
        for (const Voucher &l : billVoucher(billNo))
            c.execute(line, {l.voucherCode, l.billNo, l.drCr, l.acode, l.amt, l.voucherDate, l.desc, l.tc});
        tx.commit();
    }
}

// The least a saved bill pays: one row changed and committed. On SQLite it is the disk sync of a commit
// (synchronous FULL, so a committed bill survives a power cut); the rest of a save is the work itself.
void commitOneRow(benchmark::State &state, DbKind kind)
{
    Shop &s = shop(kind);
    Connection &c = s.db->conn();
    for (auto _ : state) {
        Transaction tx(c);
        c.execute(QStringLiteral("update CLIENT set balance = balance + 1 where code = 'CASH'"));
        tx.commit();
    }
}

void stockAsOnAll(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind).db->conn();
    for (auto _ : state)
        updItemBalances(false, QDateTime(QDate(2024, 3, 31), QTime(0, 0)), &c);
}

void rawStockAggregate(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind).db->conn();
    for (auto _ : state) {
        SqlResult q =
            c.run(QStringLiteral("SELECT icode, SUM(qty * CASE WHEN ri IN ('R','S') THEN 1 WHEN ri = 'I' "
                                 "THEN -1 ELSE 0 END) FROM billtr WHERE \"date\" < ? GROUP BY icode"),
                  {QDateTime(QDate(2024, 4, 1), QTime(0, 0))});
        int n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

// Eight processes each saving bills of items drawn from a shared pool of 200 (so they meet on items and
// always on CASH, SALE and the tax ledger). Reports the median and 95th percentile of one bill and the
// deadlocks seen.
void eightCounters(benchmark::State &state, DbKind kind)
{
    constexpr int kProcesses = 8;
    Shop &s = shop(kind);
    const ConnectionSpec target = s.db->conn().connSpec();
    for (auto _ : state) {
        const int base = s.nextBill += 1000000;
        int pipes[kProcesses][2];
        pid_t children[kProcesses];
        for (int p = 0; p < kProcesses; ++p) {
            if (pipe(pipes[p]) != 0) state.SkipWithError("no pipe");
            children[p] = fork();
            if (children[p] == 0) {
                close(pipes[p][0]);
                QList<double> times;
                int deadlocks = 0;
                try {
                    auto conn = Connection::open(target);
                    app().conn = conn.get();
                    QRandomGenerator rng(quint32(p + 1));
                    for (int b = 0; b < concurrentBills(); ++b) {
                        QList<int> picked;
                        for (int i = 0; i < kLines; ++i)
                            picked << int(rng.bounded(std::min(200, items())));
                        QElapsedTimer t;
                        t.start();
                        try {
                            saveBill(*conn, QStringLiteral("C%1").arg(base + p * 1000 + b), picked, true);
                        } catch (const AppError &e) {
                            // The posting layers rewrap the driver's error; its text still says what it was.
                            if (!e.message().contains(QLatin1String("deadlock"), Qt::CaseInsensitive)) throw;
                            ++deadlocks;
                        }
                        times << t.nsecsElapsed() / 1e6;
                    }
                } catch (...) {
                    _exit(2);
                }
                QByteArray out = QByteArray::number(deadlocks);
                for (double t : times)
                    out += ' ' + QByteArray::number(t, 'f', 3);
                [[maybe_unused]] const auto w = write(pipes[p][1], out.constData(), size_t(out.size()));
                close(pipes[p][1]);
                _exit(0);
            }
            close(pipes[p][1]);
        }
        std::vector<double> all;
        int deadlocks = 0;
        bool failed = false;
        for (int p = 0; p < kProcesses; ++p) {
            QByteArray text;
            char buf[4096];
            ssize_t n;
            while ((n = read(pipes[p][0], buf, sizeof buf)) > 0)
                text.append(buf, n);
            close(pipes[p][0]);
            int status = 0;
            waitpid(children[p], &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
            const QList<QByteArray> parts = text.split(' ');
            if (!parts.isEmpty()) deadlocks += parts.first().toInt();
            for (qsizetype i = 1; i < parts.size(); ++i)
                all.push_back(parts.at(i).toDouble());
        }
        if (failed || all.empty()) {
            state.SkipWithError("a billing process failed");
            break;
        }
        std::sort(all.begin(), all.end());
        state.counters["median_ms"] = all[all.size() / 2];
        state.counters["p95_ms"] = all[std::min(all.size() - 1, size_t(all.size() * 0.95))];
        state.counters["deadlocks"] = deadlocks;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (DbKind kind : kinds()) {
        const std::string k = "/" + kindName(kind);
        addForKind("SaveBill20", saveNewBill, kind)->Unit(benchmark::kMillisecond);
        addForKind("ResaveBill20", resaveBill, kind)->Unit(benchmark::kMillisecond);
        addForKind("RawBill20", rawBill, kind)->Unit(benchmark::kMillisecond);
        addRatio("SaveBill20" + k, "RawBill20" + k);
        addRatio("ResaveBill20" + k, "RawBill20" + k);
        addForKind("CommitOneRow", commitOneRow, kind)->Unit(benchmark::kMillisecond);
        addRatio("SaveBill20" + k, "CommitOneRow" + k);
        addForKind("StockAsOnAllItems", stockAsOnAll, kind)->Unit(benchmark::kMillisecond)->Iterations(1);
        addForKind("RawStockAggregate", rawStockAggregate, kind)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        addRatio("StockAsOnAllItems" + k, "RawStockAggregate" + k);
        if (kind == DbKind::Postgres)
            addForKind("EightCounters", eightCounters, kind)->Unit(benchmark::kMillisecond)->Iterations(1);
    }
    const int rc = bench::run(argc, argv);
    drav::app().conn = nullptr;
    shops().clear();
    return rc;
}
