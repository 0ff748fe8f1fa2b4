// Posting vouchers and computing every ledger's balance on SQLite, beside raw inserts and a raw aggregate.
#include "accounts/posting/Balances.h"
#include "accounts/posting/VoucherPosting.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/schema/Schema.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace drav;

namespace {

constexpr int kVouchers = 10000;
constexpr int kLedgers = 500;
constexpr int kLines = 1000000;

struct Books {
    QTemporaryDir dir;
    std::unique_ptr<Connection> conn;
    Books()
    {
        qputenv("DRAVOLIN_HOME", dir.path().toUtf8());
        initLogPaths();
        conn = Connection::open({DbKind::Sqlite, dir.path() + QStringLiteral("/books.db")});
        app().conn = conn.get();
        app().userName = QStringLiteral("BENCH");
        // The program's schema, with the indexes it gives `accounts`.
        registerSchema();
        upgradeSchema(*conn);
        Transaction tx(*conn);
        for (int i = 0; i < kLedgers; ++i)
            conn->execute(
                QStringLiteral("insert into CLIENT (code, name, grp, balance) values (?,?,'GEN',0)"),
                {ledger(i), QStringLiteral("Ledger %1").arg(i)});
        tx.commit();
    }
    ~Books() { app().conn = nullptr; }
    static QString ledger(int i) { return QStringLiteral("L%1").arg(i % kLedgers, 4, 10, QLatin1Char('0')); }
    // One million lines written raw, half debits and half credits, over a year.
    void fillLines()
    {
        Transaction tx(*conn);
        QSqlQuery q(conn->database());
        q.prepare(QStringLiteral(
            "insert into accounts (drcr, acode, amt, vdate, vcode, tc) values (?,?,?,?,?,'JV')"));
        for (int i = 0; i < kLines; ++i) {
            q.bindValue(0, i % 2 ? QStringLiteral("C") : QStringLiteral("D"));
            q.bindValue(1, ledger(i * 7));
            q.bindValue(2, 10.0 + i % 97);
            q.bindValue(
                3,
                QDateTime(QDate(2019, 4, 1).addDays(i % 365), QTime(10, 0)).toString("yyyy-MM-dd HH:mm:ss"));
            q.bindValue(4, QStringLiteral("V%1").arg(i / 2));
            q.exec();
        }
        tx.commit();
    }
};

QList<Voucher> voucher(int i)
{
    Voucher dr;
    dr.voucherCode = QStringLiteral("JV%1").arg(i, 6, 10, QLatin1Char('0'));
    dr.tc = QStringLiteral("JV");
    dr.voucherDate = QStringLiteral("2019-04-15 10:00:00");
    dr.amt = 100 + i % 50;
    dr.acode = Books::ledger(i);
    dr.drCr = QStringLiteral("D");
    dr.desc = QStringLiteral("Bench voucher");
    Voucher cr = dr;
    cr.acode = Books::ledger(i + 1);
    cr.drCr = QStringLiteral("C");
    return {dr, cr};
}

void BM_PostVouchers(benchmark::State &state)
{
    Books books;
    for (auto _ : state) {
        Transaction tx(*books.conn);
        for (int i = 0; i < kVouchers; ++i) {
            auto lines = voucher(i);
            postVoucher(lines, {}, QString(), QString());
        }
        tx.rollback();
    }
    state.SetItemsProcessed(state.iterations() * kVouchers);
}

// The same rows and balance moves written with one prepared statement each, no checks.
void BM_RawVoucherInsert(benchmark::State &state)
{
    Books books;
    for (auto _ : state) {
        Transaction tx(*books.conn);
        QSqlQuery ins(books.conn->database());
        ins.prepare(QStringLiteral("insert into accounts (vcode, drcr, acode, amt, vdate, narr, tc, active) "
                                   "values (?,?,?,?,?,?,?,'Y')"));
        QSqlQuery bal(books.conn->database());
        bal.prepare(QStringLiteral("update CLIENT set balance = balance + ? where code = ?"));
        for (int i = 0; i < kVouchers; ++i)
            for (const Voucher &l : voucher(i)) {
                const QVariantList v{l.voucherCode, l.drCr, l.acode, l.amt, l.voucherDate, l.desc, l.tc};
                for (int k = 0; k < v.size(); ++k)
                    ins.bindValue(k, v[k]);
                ins.exec();
                bal.bindValue(0, l.drCr == QLatin1String("D") ? l.amt : -l.amt);
                bal.bindValue(1, l.acode);
                bal.exec();
            }
        tx.rollback();
    }
    state.SetItemsProcessed(state.iterations() * kVouchers);
}

Books &millionLines()
{
    static Books *books = [] {
        auto *b = new Books;
        b->fillLines();
        return b;
    }();
    app().conn = books->conn.get();
    return *books;
}

void BM_AllLedgerBalances(benchmark::State &state)
{
    millionLines();
    for (auto _ : state) {
        QString order = QStringLiteral("ACODE");
        Recordset rs = closingBalSql(QDateTime(QDate(2020, 3, 31), QTime(0, 0)), true, {}, {}, order, "ASC");
        benchmark::DoNotOptimize(rs.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_RawAggregate(benchmark::State &state)
{
    Books &books = millionLines();
    for (auto _ : state) {
        QSqlQuery q(books.conn->database());
        q.setForwardOnly(true);
        q.exec(QStringLiteral(
            "select acode, sum(CASE WHEN drcr='C' THEN -amt ELSE amt END) from accounts group by acode"));
        int n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_OneLedgerBalance(benchmark::State &state)
{
    millionLines();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            getLedgerBal(Books::ledger(i++), QDateTime(QDate(2020, 3, 31), QTime(0, 0))));
}

} // namespace

BENCHMARK(BM_PostVouchers)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RawVoucherInsert)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_AllLedgerBalances)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawAggregate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OneLedgerBalance)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
