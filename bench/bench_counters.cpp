// Counters selling 20-line bills drawn from a shop of 300 items at once (DRAV_BENCH_SHOP_ITEMS and
// DRAV_BENCH_LINES; 3 items: the same three in every bill), each counter its own process with its own
// connection to one database (an SQLite file in WAL mode; the PostgreSQL server of DRAV_TEST_PG). Every
// counter saves small cash bills with numbers drawn from the shared counter for the run's length and reports
// each bill and each failed save on its standard output. Afterwards the program checks that no number was
// given twice, that every ledger's kept balance equals its accounts rows, that every item's and batch's kept
// stock equals what its rows rebuild, and that no save failed (a busy or deadlock error included); any
// failed check makes it exit non-zero.
// Full run: 8 and then 12 counters for 60 s on each kind; --short: 2 counters for 2 s.
// Then on each kind (SQLite, where each counter waits for the file's write lock by SQLite's own busy handler;
// the PostgreSQL server, durable for the headline figures: scripts/test-postgres start DIR --durable) a
// bill's save at 2, 4 and 12 counters: at a shop's pace, each counter a bill every 6 to 19 s (for
// DRAV_BENCH_PACE_SECONDS, 90 by default), and flat out (DRAV_BENCH_ROUNDS rounds, 3 by default, of
// DRAV_BENCH_WAIT_SECONDS, 10, a run): median, p95 and worst. --short: 2 counters, a bill every 60 to 190 ms
// for 2 s, then one flat-out round of 1 s. On PostgreSQL every run also samples the server's sessions of the
// counters and says what those that wait are waiting for (a series' lock, the items' stock, the books, a
// row). Sizes: DRAV_BENCH_SECONDS, DRAV_BENCH_COUNTERS (overrides every
// run's count), DRAV_BENCH_PAUSE_MS (a counter's pause between two bills in the first runs, varied by half
// either way; none by default, so every counter saves back to back and the figure is that of the saturated
// shop), DRAV_BENCH_PAST_BILLS (the sales the shop made before the run, 50,000; 200 in the short run).
#include "BenchData.h"
#include "BenchSupport.h"
#include "ShopChecks.h"

#include "billing/salebill/BillSaveTransaction.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/db/Connection.h"
#include "core/db/QueryLog.h"
#include "core/schema/Schema.h"
#include "core/startup/Counters.h"
#include "stock/BatchDetail.h"
#include "stock/BillItems.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <thread>
#include <vector>

using namespace drav;
using namespace drav::bench;

namespace {

constexpr const char *kWorkerFlag = "--counter";
constexpr const char *kDbVar = "DRAV_COUNTER_DB";
// "<least> <most>": the counter pauses between these many milliseconds before each bill, a shop's pace.
constexpr const char *kPaceVar = "DRAV_COUNTER_PACE";
const char *const kItems[] = {"A1", "B2", "C3"};

// The shop's items: DRAV_BENCH_SHOP_ITEMS of them (300 by default, "I0001", ...), of which each bill sells
// DRAV_BENCH_LINES (20) at random, as counters of a pharmacy sell; with 3 or fewer, A1, B2 and C3, which
// every bill sells.
QStringList shopItems()
{
    const int n = envSize("SHOP_ITEMS", 300);
    QStringList out;
    if (n <= 3) {
        for (const char *code : kItems)
            out << QString::fromLatin1(code);
        return out;
    }
    for (int i = 1; i <= n; ++i)
        out << QStringLiteral("I%1").arg(i, 4, 10, QLatin1Char('0'));
    return out;
}

SaleBillDraft counterSale(const QStringList &items, QRandomGenerator &pick)
{
    return oneUnitSale(drawnItems(items, envSize("LINES", 20), pick),
                       QDateTime(QDate(2025, 4, 10), QTime(10, 30)));
}

// One counter: "saved <number> <ms>" for each bill, "failed <text>" for each save that failed.
int runCounter(int seconds)
{
    RecordingPrompt prompt;
    setPromptBackend(&prompt);
    initLogPaths();
    registerSchema();
    try {
        auto conn = Connection::open(ConnectionSpec::fromLine(qEnvironmentVariable(kDbVar)));
        app().conn = conn.get();
        app().userName = QStringLiteral("COUNTER");
        app().userLevel = UserLevel::Manager;
        app().tun.put({QStringLiteral("syusecontr"), {}, QStringLiteral("Y")});
        const int pause = envSize("PAUSE_MS", 0);
        const QStringList pace = qEnvironmentVariable(kPaceVar).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const int least = pace.value(0).toInt();
        const int most = std::max(least, pace.value(1).toInt());
        QRandomGenerator jitter(quint32(QCoreApplication::applicationPid()));
        const QStringList items = shopItems();
        QElapsedTimer run;
        run.start();
        while (run.elapsed() < qint64(seconds) * 1000) {
            if (most > 0)
                QThread::msleep(ulong(least + int(jitter.bounded(most - least + 1))));
            else if (pause > 0)
                QThread::msleep(ulong(pause / 2 + int(jitter.bounded(pause + 1))));
            SaleBillDraft bill = counterSale(items, jitter);
            prompt.texts.clear();
            QElapsedTimer one;
            one.start();
            const BillSaveResult r = saveSaleBill(bill, conn.get());
            const double ms = double(one.nsecsElapsed()) / 1e6;
            if (r.saved)
                say(QStringLiteral("saved %1 %2").arg(r.billNo).arg(ms, 0, 'f', 3));
            else
                say(QStringLiteral("failed ") + prompt.texts.join(QStringLiteral(" | ")).simplified());
        }
        app().conn = nullptr;
    } catch (const AppError &e) {
        say(QStringLiteral("failed ") + e.message().simplified());
        return 1;
    } catch (const std::exception &e) {
        say(QStringLiteral("failed ") + QString::fromLocal8Bit(e.what()).simplified());
        return 1;
    }
    setPromptBackend(nullptr);
    return 0;
}

// The sales the shop made before the run (makePastSales): DRAV_BENCH_PAST_BILLS, 50,000 by default, 200 in
// the short run.
int g_pastBills = 0;

// The shop's items with plenty of stock in batch B1, the ledgers a cash sale posts to and its past sales.
void stockShop(Connection &c)
{
    ensureBatchDetailIndex(c);
    createDefaultCounters(c);
    c.execute(QStringLiteral("INSERT INTO igroup (code, name) VALUES ('G1', 'Tablets')"));
    QList<BillItemRow> bought;
    for (const QString &code : shopItems()) {
        c.execute(QStringLiteral("INSERT INTO item (code, name, grp, unit, balance, balance2, balance3, "
                                 "reorder) VALUES (?, ?, 'G1', 'NOS', 0, 0, 0, 5)"),
                  {code, QStringLiteral("Item ") + code});
        BillItemRow r;
        r.billNo = QStringLiteral("P1");
        r.tc = QStringLiteral("PU");
        r.icode = code;
        r.batchNo = QStringLiteral("B1");
        r.stockMark = QStringLiteral("R");
        r.qty = 10000000;
        r.rate = 5;
        r.amt = r.qty * r.rate;
        r.date = QDateTime(QDate(2025, 4, 1), QTime(9, 0));
        r.acode = QStringLiteral("SUPP");
        bought << r;
    }
    saveBillItems(bought, true);
    for (const char *code : {"PARTY", "SALES", "CASH", "SUPP"})
        c.execute(QStringLiteral("INSERT INTO CLIENT (code, name, grp, sgrp, balance) VALUES (?, ?, 'GEN', "
                                 "'SUB', 0)"),
                  {QString::fromLatin1(code), QStringLiteral("Ledger ") + QLatin1String(code)});
    makePastSales(c, g_pastBills);
}

// What the counters' server sessions were doing, sampled while they save: how many samples found a session
// waiting, and for which lock.
struct WaitSamples {
    int sessions = 0;
    std::map<QString, int> waiting;
};

// The lock a waiting session asks for, named by the program's own lock keys (core/numbering/SeriesLock,
// stock/StockLocks, accounts/posting/PostingCommon); `billSeries` is whether a series' lock is the one the
// cash sale's number is drawn under (else a voucher's or a receipt's).
QString lockName(const QString &type, qint64 classId, int subId, bool billSeries)
{
    if (type == QLatin1String("advisory")) {
        if (subId == 1)
            return billSeries ? QStringLiteral("the bill number's series") : QStringLiteral("another series");
        switch (classId) {
        case 0x53544B49:
            return QStringLiteral("the items' stock");
        case 0x53544B42:
            return QStringLiteral("a bill's lock");
        case 0x424F4F4B:
            return QStringLiteral("the books");
        default:
            return QStringLiteral("another advisory lock");
        }
    }
    if (type == QLatin1String("transactionid") || type == QLatin1String("tuple"))
        return QStringLiteral("a row");
    return type;
}

// Samples the other sessions of the database every 20 ms on a connection of its own until stopped.
class WaitSampler {
public:
    explicit WaitSampler(const ConnectionSpec &spec)
        : m_thread([this, spec] {
              auto conn = Connection::open(spec);
              while (!m_stop) {
                  // A one-number advisory key is the series' hash widened to 64 bits: its low half is objid.
                  SqlResult q = conn->run(QStringLiteral(
                      "SELECT a.pid, l.locktype, l.classid::bigint, l.objsubid, "
                      "l.objid::bigint = (hashtext('drav.COUNTER:CAS')::bigint & 4294967295) "
                      "FROM pg_stat_activity a LEFT JOIN pg_locks l ON l.pid = a.pid AND NOT l.granted "
                      "WHERE a.datname = current_database() AND a.pid <> pg_backend_pid() "
                      "AND a.backend_type = 'client backend'"));
                  while (q.next()) {
                      ++m_samples.sessions;
                      if (!q.value(1).isNull())
                          ++m_samples.waiting[lockName(q.value(1).toString(), q.value(2).toLongLong(),
                                                       q.value(3).toInt(), q.value(4).toBool())];
                  }
                  q.finish();
                  QThread::msleep(20);
              }
          })
    {
    }
    WaitSamples stop()
    {
        m_stop = true;
        m_thread.join();
        return m_samples;
    }

private:
    std::atomic<bool> m_stop{false};
    WaitSamples m_samples;
    std::thread m_thread;
};

QString waitsText(const WaitSamples &s)
{
    int waiting = 0;
    QStringList parts;
    for (const auto &[lock, n] : s.waiting) {
        waiting += n;
        parts << QStringLiteral("%1 on %2").arg(n).arg(lock);
    }
    return QStringLiteral("  sampled server sessions: %1 of %2 waiting%3")
        .arg(waiting)
        .arg(s.sessions)
        .arg(parts.isEmpty() ? QString()
                             : QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

// Runs `counters` processes for `seconds` against a fresh database of the kind and checks what they left;
// each bill's time to save is added to `all`.
bool sellAtOnce(const char *self, DbKind kind, int counters, int seconds, std::vector<double> &all)
{
    BenchDb db(kind);
    Connection &c = db.conn();
    stockShop(c);

    std::vector<std::unique_ptr<QProcess>> procs =
        startWorkers(self, c, kDbVar, kWorkerFlag, counters, seconds);
    std::optional<WaitSampler> sampler;
    if (kind == DbKind::Postgres) sampler.emplace(c.connSpec());

    ShopCheck numbers{QStringLiteral("no number given twice"), {}};
    ShopCheck failures{QStringLiteral("no failed save (busy or deadlock included)"), {}};

    const size_t before = all.size();
    QSet<QString> seen;
    int saved = 0;
    for (size_t i = 0; i < procs.size(); ++i) {
        QProcess &p = *procs[i];
        if (!p.waitForFinished((seconds + 300) * 1000)) {
            p.kill();
            p.waitForFinished();
            failures.faults << QStringLiteral("counter %1 did not finish").arg(i + 1);
        }
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            failures.faults << QStringLiteral("counter %1 ended with code %2").arg(i + 1).arg(p.exitCode());
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("saved "))) {
                const QStringList f = line.split(QLatin1Char(' '));
                ++saved;
                all.push_back(f.value(2).toDouble());
                if (seen.contains(f.value(1)))
                    numbers.faults << QStringLiteral("bill %1 reported twice").arg(f.value(1));
                seen.insert(f.value(1));
            } else if (line.startsWith(QLatin1String("failed "))) {
                failures.faults << QStringLiteral("counter %1: %2").arg(i + 1).arg(line.mid(7));
            }
        }
    }

    const std::optional<WaitSamples> waits =
        sampler ? std::optional<WaitSamples>(sampler->stop()) : std::nullopt;
    numbers.faults << numbersOnce(c).faults;
    SqlResult stored = c.run(QStringLiteral("SELECT COUNT(*) FROM bill WHERE tc = 'SA'"));
    if (stored.next() && stored.value(0).toInt() - g_pastBills != saved)
        numbers.faults << QStringLiteral("%1 bills stored, %2 reported saved")
                              .arg(stored.value(0).toInt() - g_pastBills)
                              .arg(saved);
    const ShopCheck ledgers = ledgersMatchRows(c);
    const ShopCheck items = itemsMatchRows(c);
    const ShopCheck batches = batchesMatchRebuild(c);

    const std::vector<double> run(all.begin() + std::ptrdiff_t(before), all.end());
    say(QStringLiteral(
            "%1, %2 counters%9, %3 s: %4 bills saved (%5 a second), per bill median %6 ms, p95 %7 ms, "
            "max %8 ms")
            .arg(QString::fromStdString(kindName(kind)))
            .arg(counters)
            .arg(seconds)
            .arg(saved)
            .arg(double(saved) / seconds, 0, 'f', 1)
            .arg(percentile(run, 0.5), 0, 'f', 1)
            .arg(percentile(run, 0.95), 0, 'f', 1)
            .arg(percentile(run, 1.0), 0, 'f', 1)
            .arg(envSize("PAUSE_MS", 0) > 0
                     ? QStringLiteral(" pausing about %1 ms").arg(envSize("PAUSE_MS", 0))
                     : QString()));
    if (waits) say(waitsText(*waits));
    // The goal of a shop's server (durable, see scripts/test-postgres --durable) at the counters' pace.
    say(QStringLiteral("  goal median <= 100 ms a bill: %1")
            .arg(percentile(run, 0.5) <= 100 ? QStringLiteral("met") : QStringLiteral("MISSED")));
    bool ok = saved > 0;
    if (!ok) say(QStringLiteral("  FAILED: no bill was saved"));
    return reportChecks({&numbers, &failures, &ledgers, &items, &batches}) && ok;
}

// One run on the kind, at the pace given ("" flat out); its bills' times added to `times`.
bool savesAtPace(const char *self, DbKind kind, int counters, int seconds, const QByteArray &pace,
                 std::vector<double> &times)
{
    if (!pace.isEmpty()) qputenv(kPaceVar, pace);
    const bool ok = sellAtOnce(self, kind, counters, seconds, times);
    qunsetenv(kPaceVar);
    return ok;
}

// What a counter waits for on the kind, as its headline says.
QString waitName(DbKind kind)
{
    return kind == DbKind::Sqlite ? QStringLiteral("SQLite's own wait")
                                  : QStringLiteral("PostgreSQL's locks");
}

// A bill's save on the kind at each count of counters, at a shop's pace (a bill every `least` to `most` ms
// each, for `paceSeconds`) and flat out (`rounds` runs of `seconds`), every run's bills together; false when
// a run's checks failed.
bool waitsOf(const char *self, DbKind kind, int least, int most, int paceSeconds, int rounds, int seconds,
             const std::vector<int> &counts)
{
    const auto figures = [](const std::vector<double> &v) {
        return QStringLiteral("%1 / %2 / %3 (%4 bills, %5 over 1 s)")
            .arg(percentile(v, 0.5), 0, 'f', 1)
            .arg(percentile(v, 0.95), 0, 'f', 1)
            .arg(percentile(v, 1.0), 0, 'f', 1)
            .arg(v.size())
            .arg(std::count_if(v.begin(), v.end(), [](double ms) { return ms > 1000; }));
    };
    const QByteArray pace = QByteArray::number(least) + ' ' + QByteArray::number(most);
    std::map<int, std::vector<double>> atPace, flatOut;
    bool ok = true;
    for (int counters : counts) {
        say(QStringLiteral("%1, a bill every %2 to %3 ms a counter:")
                .arg(waitName(kind))
                .arg(least)
                .arg(most));
        ok = savesAtPace(self, kind, counters, paceSeconds, pace, atPace[counters]) && ok;
    }
    for (int round = 0; round < rounds; ++round)
        for (int counters : counts) {
            say(QStringLiteral("%1, flat out, round %2:").arg(waitName(kind)).arg(round + 1));
            ok = savesAtPace(self, kind, counters, seconds, {}, flatOut[counters]) && ok;
        }
    say(kind == DbKind::Sqlite
            ? QStringLiteral(
                  "SQLite's write lock by its own busy handler: a bill's save in ms, median / p95 / "
                  "worst")
            : QStringLiteral("PostgreSQL: a bill's save in ms, median / p95 / worst"));
    for (int counters : counts)
        say(QStringLiteral("  %1 counters: at a shop's pace %2; flat out %3; goal median <= 100 ms: %4")
                .arg(counters, 2)
                .arg(figures(atPace[counters]))
                .arg(figures(flatOut[counters]))
                .arg(percentile(atPace[counters], 0.5) <= 100 && percentile(flatOut[counters], 0.5) <= 100
                         ? QStringLiteral("met")
                         : QStringLiteral("MISSED")));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], kWorkerFlag) == 0) return runCounter(std::atoi(argv[2]));

    const bool once =
        std::any_of(argv + 1, argv + argc, [](const char *a) { return std::strcmp(a, "--short") == 0; });
    const int seconds = envSize("SECONDS", once ? 2 : 60);
    g_pastBills = once ? 200 : envSize("PAST_BILLS", 50000);
    bool ok = true;
    for (DbKind kind : kinds()) {
        std::vector<int> runs = once ? std::vector<int>{2} : std::vector<int>{8};
        // Twelve counters on one SQLite file show how fairly the waits for its write lock are shared.
        if (!once) runs.push_back(12);
        for (int counters : runs) {
            std::vector<double> times;
            ok = sellAtOnce(argv[0], kind, envSize("COUNTERS", counters), seconds, times) && ok;
        }
    }
    // A shop's pace scaled down a hundredfold in the short run, so that it still sees waits.
    const int scale = once ? 100 : 1;
    for (DbKind kind : kinds())
        ok = waitsOf(argv[0], kind, 6000 / scale, 19000 / scale, envSize("PACE_SECONDS", once ? 2 : 90),
                     envSize("ROUNDS", once ? 1 : 3), envSize("WAIT_SECONDS", once ? 1 : 10),
                     once ? std::vector<int>{2} : std::vector<int>{2, 4, 12}) &&
             ok;
    say(ok ? QStringLiteral("all checks passed") : QStringLiteral("some checks FAILED"));
    return ok ? 0 : 1;
}
