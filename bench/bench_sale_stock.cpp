// How long a 20-line sale's save, its lines drawn at random from a shop of 300 items (DRAV_BENCH_SHOP_ITEMS),
// holds its locks while it judges each batch's stock again and writes, when every batch has a long history
// (47, 2,000 and 10,000 rows a batch), beside the raw rows' save of the same bill (writeRawSale: no reads, no
// checks), on each kind. The measure is the time a bill's transaction held what it took
// (Connection::lastTransactionNanos: on SQLite the write lock, on PostgreSQL the stock and row locks), median
// over the bills: at a shop's pace (one counter, a bill every 200 to 600 ms, save and raw in turn) and flat
// out (DRAV_BENCH_CHECK_COUNTERS counters, 4 by default, each its own process saving back to back for
// DRAV_BENCH_CHECK_SECONDS, 10 by default, first the saves and then the raw rows). The goal: the save
// within 1.5 times the raw save at each size. DRAV_BENCH_PACE_BILLS (20) bills of each at a shop's pace.
// DRAV_BENCH_HISTORIES ("47,2000,10000") the rows a batch of each shop; DRAV_BENCH_PAST_BILLS (50,000) the
// sales the shop made before (makePastSales). --short: 47 and 300 rows a batch, a past of 200 sales, two
// bills of each a few ms apart, two counters for one second.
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

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <cstring>
#include <vector>

using namespace drav;
using namespace drav::bench;

namespace {

constexpr int kLines = 20;
// The shop's items (DRAV_BENCH_SHOP_ITEMS, 300 by default), of which every bill sells kLines at random.
int shopSize()
{
    return std::max(kLines, envSize("SHOP_ITEMS", 300));
}
constexpr const char *kWorkerFlag = "--sale-counter";
constexpr const char *kDbVar = "DRAV_SALE_STOCK_DB";
// "raw" in a worker's environment: it writes the raw rows instead of saving.
constexpr const char *kRawVar = "DRAV_SALE_STOCK_RAW";

// The settings a counter saves under: both stock checks on, numbers from the counter.
void counterSettings()
{
    for (const char *code : {"syisqtbal", "sysbatvalid", "syusecontr"})
        app().tun.put({QString::fromLatin1(code), {}, QStringLiteral("Y")});
}

// The shop's items, of which every bill sells kLines at random.
QStringList shopItems()
{
    QStringList out;
    for (int i = 0; i < shopSize(); ++i)
        out << itemCode(i);
    return out;
}

// A cash sale of one of each of kLines items drawn at random from the shop, batch B1; a raw bill carries
// `rawNo`, a save draws its number.
SaleBillDraft sale(QRandomGenerator &pick, const QString &rawNo = {})
{
    SaleBillDraft b =
        oneUnitSale(drawnItems(shopItems(), kLines, pick), QDateTime(QDate(2024, 4, 10), QTime(10, 30)));
    b.billNo = rawNo;
    return b;
}

// One bill saved or written raw: how long its transaction held its locks, in ms; a refused save throws.
double oneBill(Connection &c, bool raw, const QString &rawNo, RecordingPrompt &prompt, QRandomGenerator &pick)
{
    SaleBillDraft b = sale(pick, raw ? rawNo : QString());
    if (raw) {
        writeRawSale(c, b);
    } else {
        prompt.texts.clear();
        const BillSaveResult saved = saveSaleBill(b, &c);
        if (!saved.saved) {
            QStringList why = prompt.texts;
            for (const Notice &n : saved.outcome.notices)
                why << n.text;
            throw AppError(ErrGeneral,
                           QStringLiteral("the sale was not saved: ") + why.join(QStringLiteral(" | ")));
        }
    }
    return double(c.lastTransactionNanos()) / 1e6;
}

// One counter: "held <ms>" for each bill until `seconds` have passed, "failed <text>" on a failure.
int runCounter(int seconds)
{
    RecordingPrompt prompt;
    setPromptBackend(&prompt);
    initLogPaths();
    registerSchema();
    int rc = 0;
    try {
        auto conn = Connection::open(ConnectionSpec::fromLine(qEnvironmentVariable(kDbVar)));
        app().conn = conn.get();
        app().userName = QStringLiteral("COUNTER");
        // The shop's manager, who holds every right the save judges.
        app().userLevel = UserLevel::Manager;
        counterSettings();
        const bool raw = qEnvironmentVariable(kRawVar) == QLatin1String("raw");
        const int own = int(QCoreApplication::applicationPid() % 10000);
        QRandomGenerator pick(quint32(QCoreApplication::applicationPid()));
        QElapsedTimer run;
        run.start();
        for (int n = 0; run.elapsed() < qint64(seconds) * 1000; ++n)
            say(QStringLiteral("held %1").arg(
                oneBill(
                    *conn, raw,
                    QStringLiteral("R%1%2").arg(own, 4, 10, QLatin1Char('0')).arg(n, 5, 10, QLatin1Char('0')),
                    prompt, pick),
                0, 'f', 3));
        app().conn = nullptr;
    } catch (const AppError &e) {
        say(QStringLiteral("failed ") + e.message().simplified());
        rc = 1;
    }
    setPromptBackend(nullptr);
    return rc;
}

// Every "held" figure of `counters` workers of the kind, saving or raw.
std::vector<double> flatOut(const char *self, Connection &c, int counters, int seconds, bool raw, bool &ok)
{
    qputenv(kRawVar, raw ? QByteArray("raw") : QByteArray("save"));
    std::vector<std::unique_ptr<QProcess>> procs =
        startWorkers(self, c, kDbVar, kWorkerFlag, counters, seconds);
    std::vector<double> held;
    for (auto &p : procs) {
        if (!p->waitForFinished((seconds + 300) * 1000)) {
            p->kill();
            p->waitForFinished();
            ok = false;
        }
        ok = ok && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
        for (const QString &line : QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("held ")))
                held.push_back(line.mid(5).toDouble());
            else if (line.startsWith(QLatin1String("failed "))) {
                say(QStringLiteral("  a counter failed: ") + line.mid(7));
                ok = false;
            }
        }
    }
    qunsetenv(kRawVar);
    return held;
}

QString versus(const QString &what, const std::vector<double> &save, const std::vector<double> &raw,
               bool &met)
{
    const double s = percentile(save, 0.5);
    const double r = percentile(raw, 0.5);
    const double ratio = r > 0 ? s / r : 0;
    met = met && ratio <= 1.5;
    return QStringLiteral("%1 %2 ms against the raw rows' %3 ms (%4x, %5 and %6 bills)")
        .arg(what)
        .arg(s, 0, 'f', 2)
        .arg(r, 0, 'f', 2)
        .arg(ratio, 0, 'f', 2)
        .arg(save.size())
        .arg(raw.size());
}

// One shop of the kind whose every batch holds `history` rows: both measures and the goal.
bool measure(const char *self, DbKind kind, int history, bool once)
{
    BenchDb db(kind);
    Connection &c = db.conn();
    createDefaultCounters(c);
    c.execute(QStringLiteral("INSERT INTO igroup (code, name) VALUES ('G1', 'Tablets')"));
    for (const char *code : {"PARTY", "SALES", "CASH"})
        c.execute(QStringLiteral("INSERT INTO CLIENT (code, name, grp, sgrp, balance) VALUES (?, ?, 'GEN', "
                                 "'SUB', 0)"),
                  {QString::fromLatin1(code), QStringLiteral("Ledger ") + QLatin1String(code)});
    makeBatchHistory(c, shopSize(), history);
    makePastSales(c, once ? 200 : envSize("PAST_BILLS", 50000));
    if (c.isSqliteDb()) c.run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).finish();
    app().userName = QStringLiteral("COUNTER");
    counterSettings();

    RecordingPrompt prompt;
    setPromptBackend(&prompt);
    bool ok = true;
    std::vector<double> paceSave, paceRaw;
    try {
        // Save and raw in turn, the raw first in every other pair, with a clerk's pause after each.
        QRandomGenerator pause(1);
        QRandomGenerator pick(2);
        const int bills = once ? 2 : envSize("PACE_BILLS", 20);
        for (int n = 0; n < bills; ++n)
            for (const bool raw : {n % 2 == 1, n % 2 == 0}) {
                QThread::msleep(ulong(once ? 5 : 200 + int(pause.bounded(401))));
                (raw ? paceRaw : paceSave)
                    .push_back(oneBill(c, raw, QStringLiteral("P%1").arg(n), prompt, pick));
            }
    } catch (const AppError &e) {
        say(QStringLiteral("  FAILED: ") + e.message());
        ok = false;
    }
    setPromptBackend(nullptr);
    const int counters = once ? 2 : envSize("CHECK_COUNTERS", 4);
    const int seconds = once ? 1 : envSize("CHECK_SECONDS", 10);
    const std::vector<double> flatSave = flatOut(self, c, counters, seconds, false, ok);
    const std::vector<double> flatRaw = flatOut(self, c, counters, seconds, true, ok);
    bool met = true;
    say(QStringLiteral("%1, %2 rows a batch, a %3-line sale of %4 items' locks held:")
            .arg(QString::fromStdString(kindName(kind)))
            .arg(history)
            .arg(kLines)
            .arg(shopSize()));
    say(QStringLiteral("  ") + versus(QStringLiteral("at a shop's pace"), paceSave, paceRaw, met));
    say(QStringLiteral("  ") +
        versus(QStringLiteral("flat out at %1 counters").arg(counters), flatSave, flatRaw, met));
    say(QStringLiteral("  goal within 1.5x the raw rows' save: %1")
            .arg(met ? QStringLiteral("met") : QStringLiteral("MISSED")));
    app().conn = nullptr;
    return ok && !paceSave.empty() && !flatSave.empty() && !flatRaw.empty();
}

// The rows a batch of each shop measured: DRAV_BENCH_HISTORIES (a comma list), else 47, 2,000 and 10,000
// (47 and 300 in the short mode).
std::vector<int> histories(bool once)
{
    std::vector<int> out;
    for (const QString &n :
         qEnvironmentVariable("DRAV_BENCH_HISTORIES").split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (n.trimmed().toInt() > 0) out.push_back(n.trimmed().toInt());
    if (!out.empty()) return out;
    return once ? std::vector<int>{47, 300} : std::vector<int>{47, 2000, 10000};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], kWorkerFlag) == 0) return runCounter(std::atoi(argv[2]));
    const bool once = readShortMode(argc, argv);
    bool ok = true;
    for (DbKind kind : kinds())
        for (int history : histories(once))
            ok = measure(argv[0], kind, history, once) && ok;
    say(ok ? QStringLiteral("all saves done") : QStringLiteral("some saves FAILED"));
    return ok ? 0 : 1;
}
