// PCs working on the same bills at once, each PC its own process with its own connection to one database
// (an SQLite file in WAL mode; the PostgreSQL server of DRAV_TEST_PG). Every PC, back to back for the run's
// length, saves new sale and purchase bills, and edits, cancels and deletes bills it picks at random among
// those saved by any PC; it reports each operation. A refusal the program gives on purpose (a bill another
// PC deleted, cancelled or changed since it was loaded) counts as refused; any other failure, a deadlock
// above all, fails the run. Afterwards the program checks the books: bills against their item rows and
// postings, batch stock against its rebuild, every item's stock and every ledger's balance against their
// rows, and no number given twice; any failed check makes it exit non-zero.
// Full run: 3 PCs for 60 s on each kind; --short: 3 PCs for 3 s.
// Sizes: DRAV_BENCH_SECONDS, DRAV_BENCH_PCS.
#include "BenchSupport.h"
#include "ShopChecks.h"

#include "billing/salebill/BillSaveTransaction.h"
#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillEditGuard.h"
#include "billing/savedbills/BillNumber.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/QueryLog.h"
#include "core/numbering/TxCode.h"
#include "core/schema/Schema.h"
#include "core/startup/Counters.h"
#include "purchase/save/PurchaseBillSave.h"
#include "purchase/save/PurchaseStockChecks.h"
#include "stock/BatchDetail.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace drav;
using namespace drav::bench;

namespace {

constexpr const char *kWorkerFlag = "--pc";
constexpr const char *kDbVar = "DRAV_RACES_DB";
const char *const kItems[] = {"A1", "B2", "C3"};
const QString kSeedBill = QStringLiteral("P0");

// The operations, in the order the report lists them.
const QStringList kOps{QStringLiteral("sale-save"),       QStringLiteral("sale-edit"),
                       QStringLiteral("sale-cancel"),     QStringLiteral("sale-delete"),
                       QStringLiteral("purchase-save"),   QStringLiteral("purchase-edit"),
                       QStringLiteral("purchase-cancel"), QStringLiteral("purchase-delete")};
// Their shares of the work, in percent.
const int kShares[] = {24, 16, 9, 7, 18, 13, 7, 6};

QList<BillItemRow> randomLines(QRandomGenerator &rnd)
{
    QList<BillItemRow> lines;
    const int n = 1 + int(rnd.bounded(3));
    const int first = int(rnd.bounded(3));
    for (int i = 0; i < n; ++i) {
        BillItemRow r;
        r.icode = QString::fromLatin1(kItems[(first + i) % 3]);
        r.desc = QStringLiteral("Item ") + r.icode;
        r.batchNo = QStringLiteral("B1");
        r.qty = 1 + int(rnd.bounded(5));
        r.rate = 12.5;
        r.amt = r.qty * r.rate;
        lines << r;
    }
    return lines;
}

SaleBillDraft sale(QRandomGenerator &rnd)
{
    SaleBillDraft d;
    d.tc = TxCode::Sale;
    d.typeOfSale = SaleKind::Cash;
    d.date = QDateTime(QDate(2025, 4, 10), QTime(10, 30));
    d.partyCode = QStringLiteral("PARTY");
    d.partyName = QStringLiteral("Ledger PARTY");
    d.saleAccount = QStringLiteral("SALES");
    d.lines = randomLines(rnd);
    double total = 0;
    for (const BillItemRow &r : d.lines)
        total += r.amt;
    d.itemsTotal = d.amountAfterDiscount = d.net = d.grossTotal = total;
    return d;
}

PurchaseBillDraft purchase(QList<BillItemRow> lines)
{
    PurchaseBillDraft d;
    d.tc = TxCode::Purchase;
    d.date = QDate(2025, 4, 5);
    d.partyCode = QStringLiteral("SUPP");
    d.partyName = QStringLiteral("Ledger SUPP");
    d.purchaseAccount = QStringLiteral("PURCH");
    d.lines = std::move(lines);
    double total = 0;
    for (const BillItemRow &r : d.lines)
        total += r.amt;
    d.grossAmount = d.amount = d.finalAmount = total;
    return d;
}

// A live bill of the code picked at random (not the seed purchase), with its stamp as an edit loads it.
std::optional<std::pair<QString, QDateTime>> pickBill(Connection &c, const QString &tc)
{
    SqlResult q =
        c.run(QStringLiteral("SELECT billno FROM bill WHERE tc = ? AND COALESCE(CancelBill, 0) <> 1 "
                             "AND billno <> ? ORDER BY RANDOM() LIMIT 1"),
              {tc, kSeedBill});
    if (!q.next()) return std::nullopt;
    const QString no = toText(q.value(0)).trimmed();
    q.finish();
    return std::pair{no, readBillStamp(c, no, txCodeFrom(tc).value())};
}

enum class Outcome { Done, Refused, Failed };

// A refusal the program gives on purpose when another PC got to the bill first.
bool raceRefusal(const QString &text)
{
    return text.contains(QLatin1String("on another computer")) ||
           text.contains(QLatin1String("already Cancelled"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("is not found"));
}

// One PC: "op <name> done|refused|failed <ms> <messages>" for each operation.
int runPc(int seconds)
{
    RecordingPrompt prompt;
    setPromptBackend(&prompt);
    initLogPaths();
    registerSchema();
    try {
        auto conn = Connection::open(ConnectionSpec::fromLine(qEnvironmentVariable(kDbVar)));
        Connection &c = *conn;
        app().conn = conn.get();
        app().userName = QStringLiteral("PC");
        app().userLevel = UserLevel::Manager;
        app().tun.put({QStringLiteral("syusecontr"), {}, QStringLiteral("Y")});
        QRandomGenerator rnd(quint32(QCoreApplication::applicationPid()));
        QElapsedTimer run;
        run.start();
        while (run.elapsed() < qint64(seconds) * 1000) {
            int roll = int(rnd.bounded(100));
            int op = 0;
            while (roll >= kShares[op])
                roll -= kShares[op++];
            const bool ofSale = op < 4;
            const QString tc = ofSale ? QStringLiteral("SA") : QStringLiteral("PU");
            std::optional<std::pair<QString, QDateTime>> picked;
            if (op % 4 != 0) {
                picked = pickBill(c, tc);
                if (!picked) op -= op % 4; // nothing to work on yet: a new bill instead
            }
            prompt.texts.clear();
            QElapsedTimer one;
            one.start();
            bool ok = false;
            // A save refused carries its texts back instead of showing them.
            const auto took = [&](const drav::Outcome &o) {
                for (const Notice &n : o.notices)
                    prompt.texts << n.text;
                if (o.question) prompt.texts << o.question->text;
                return o.done;
            };
            try {
                switch (op) {
                case 0: {
                    SaleBillDraft d = sale(rnd);
                    const BillSaveResult r = saveSaleBill(d, &c);
                    ok = took(r.outcome) && r.saved;
                    break;
                }
                case 1: {
                    // The time an edit is open on the screen, shortened.
                    QThread::msleep(ulong(rnd.bounded(10)));
                    SaleBillDraft d = sale(rnd);
                    d.billNo = picked->first;
                    d.newBill = false;
                    d.loadedStamp = picked->second;
                    const BillSaveResult r = saveSaleBill(d, &c);
                    ok = took(r.outcome) && r.saved;
                    break;
                }
                case 2: {
                    const BillCancellation r = cancelBill({picked->first, tc}, QStringLiteral("race"), &c);
                    took(r.outcome);
                    ok = r.result == CancelOutcome::Cancelled;
                    break;
                }
                case 3:
                    ok = took(deleteBill(c, picked->first, tc));
                    break;
                case 4: {
                    PurchaseBillDraft d = purchase(randomLines(rnd));
                    ok = took(savePurchaseBill(d, &c).outcome);
                    break;
                }
                case 5: {
                    QThread::msleep(ulong(rnd.bounded(10)));
                    PurchaseBillDraft d = purchase(randomLines(rnd));
                    d.billNo = picked->first;
                    d.newBill = false;
                    d.loadedStamp = picked->second;
                    ok = took(savePurchaseBill(d, &c).outcome);
                    break;
                }
                case 6: {
                    const BillCancellation r =
                        cancelPurchaseBill(picked->first, *txCodeFrom(tc), QStringLiteral("race"), &c);
                    took(r.outcome);
                    ok = r.result == CancelOutcome::Cancelled;
                    break;
                }
                default:
                    ok = took(deletePurchaseBill(picked->first, *txCodeFrom(tc), &c));
                    break;
                }
            } catch (const AppError &e) {
                prompt.texts << e.message();
            } catch (const std::exception &e) {
                prompt.texts << QString::fromLocal8Bit(e.what());
            }
            const QString text = prompt.texts.join(QStringLiteral(" | ")).simplified();
            const Outcome outcome = ok                  ? Outcome::Done
                                    : raceRefusal(text) ? Outcome::Refused
                                                        : Outcome::Failed;
            say(QStringLiteral("op %1 %2 %3 %4")
                    .arg(kOps[op], outcome == Outcome::Done      ? QStringLiteral("done")
                                   : outcome == Outcome::Refused ? QStringLiteral("refused")
                                                                 : QStringLiteral("failed"))
                    .arg(double(one.nsecsElapsed()) / 1e6, 0, 'f', 3)
                    .arg(text));
        }
        app().conn = nullptr;
    } catch (const AppError &e) {
        say(QStringLiteral("op setup failed 0 ") + e.message().simplified());
        return 1;
    }
    setPromptBackend(nullptr);
    return 0;
}

// Three items with plenty of stock in batch B1, bought by the seed purchase, and the ledgers.
void stockShop(Connection &c)
{
    ensureBatchDetailIndex(c);
    createDefaultCounters(c);
    c.execute(QStringLiteral("INSERT INTO igroup (code, name) VALUES ('G1', 'Tablets')"));
    for (const char *code : kItems)
        c.execute(QStringLiteral("INSERT INTO item (code, name, grp, unit, balance, balance2, balance3, "
                                 "reorder) VALUES (?, ?, 'G1', 'NOS', 0, 0, 0, 5)"),
                  {QString::fromLatin1(code), QStringLiteral("Item ") + QLatin1String(code)});
    for (const char *code : {"PARTY", "SALES", "CASH", "SUPP", "PURCH"})
        c.execute(QStringLiteral("INSERT INTO CLIENT (code, name, grp, sgrp, balance) VALUES (?, ?, 'GEN', "
                                 "'SUB', 0)"),
                  {QString::fromLatin1(code), QStringLiteral("Ledger ") + QLatin1String(code)});
    QList<BillItemRow> lines;
    for (const char *code : kItems) {
        BillItemRow r;
        r.icode = QString::fromLatin1(code);
        r.batchNo = QStringLiteral("B1");
        r.qty = 10000000;
        r.rate = 5;
        r.amt = r.qty * r.rate;
        lines << r;
    }
    PurchaseBillDraft seed = purchase(lines);
    seed.billNo = kSeedBill;
    if (!savePurchaseBill(seed, &c).outcome.done)
        throw AppError(ErrGeneral, QStringLiteral("The seed purchase failed."));
}

// Bills against their item rows and postings: every row and posting belongs to a bill of its number and
// code; a live bill has rows and postings that balance at its net; a cancelled one has zeroed rows and none.
ShopCheck billsMatchRowsAndPostings(Connection &c)
{
    ShopCheck check{QStringLiteral("bills agree with their item rows and postings"), {}};
    const auto each = [&](const char *sql, const QString &what) {
        SqlResult q = c.run(QString::fromLatin1(sql));
        while (q.next())
            check.faults << what.arg(toText(q.value(0)).trimmed(), toText(q.value(1)).trimmed());
    };
    each("SELECT DISTINCT billno, tc FROM billtr t WHERE NOT EXISTS (SELECT 1 FROM bill b WHERE b.billno = "
         "t.billno AND b.tc = t.tc)",
         QStringLiteral("item rows of %1 %2 without its bill"));
    each(
        "SELECT DISTINCT billno, tc FROM accounts a WHERE a.tc IN ('SA', 'PU') AND NOT EXISTS (SELECT 1 FROM "
        "bill b WHERE b.billno = a.billno AND b.tc = a.tc AND COALESCE(b.CancelBill, 0) <> 1)",
        QStringLiteral("postings of %1 %2 without its live bill"));
    each(
        "SELECT billno, tc FROM bill b WHERE b.tc IN ('SA', 'PU') AND COALESCE(b.CancelBill, 0) <> 1 AND NOT "
        "EXISTS (SELECT 1 FROM billtr t WHERE t.billno = b.billno AND t.tc = b.tc AND t.qty <> 0)",
        QStringLiteral("live bill %1 %2 without item rows"));
    each("SELECT DISTINCT b.billno, b.tc FROM bill b JOIN billtr t ON t.billno = b.billno AND t.tc = b.tc "
         "WHERE b.CancelBill = 1 AND t.qty <> 0",
         QStringLiteral("cancelled bill %1 %2 still moves stock"));
    each(
        "SELECT b.billno, b.tc FROM bill b WHERE b.tc IN ('SA', 'PU') AND COALESCE(b.CancelBill, 0) <> 1 AND "
        "(ABS(COALESCE((SELECT SUM(amt) FROM accounts a WHERE a.billno = b.billno AND a.tc = b.tc AND "
        "a.drcr = 'D'), 0) - b.ramt) > 0.005 OR ABS(COALESCE((SELECT SUM(amt) FROM accounts a WHERE "
        "a.billno = b.billno AND a.tc = b.tc AND a.drcr = 'C'), 0) - b.ramt) > 0.005)",
        QStringLiteral("postings of %1 %2 differ from its net"));
    return check;
}

struct OpFigures {
    int done = 0, refused = 0, failed = 0, deadlocks = 0;
    std::vector<double> ms;
};

// Runs `pcs` processes for `seconds` against a fresh database of the kind and checks what they left.
bool raceAtOnce(const char *self, DbKind kind, int pcs, int seconds)
{
    BenchDb db(kind);
    Connection &c = db.conn();
    app().userName = QStringLiteral("SETUP");
    stockShop(c);

    std::vector<std::unique_ptr<QProcess>> procs = startWorkers(self, c, kDbVar, kWorkerFlag, pcs, seconds);

    ShopCheck failures{QStringLiteral("no failed operation (deadlocks included)"), {}};
    QMap<QString, OpFigures> figures;
    for (size_t i = 0; i < procs.size(); ++i) {
        QProcess &p = *procs[i];
        if (!p.waitForFinished((seconds + 300) * 1000)) {
            p.kill();
            p.waitForFinished();
            failures.faults << QStringLiteral("PC %1 did not finish").arg(i + 1);
        }
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            failures.faults << QStringLiteral("PC %1 ended with code %2").arg(i + 1).arg(p.exitCode());
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            if (!line.startsWith(QLatin1String("op "))) continue;
            const QStringList f = line.split(QLatin1Char(' '));
            OpFigures &fig = figures[f.value(1)];
            fig.ms.push_back(f.value(3).toDouble());
            const QString text = f.mid(4).join(QLatin1Char(' '));
            if (f.value(2) == QLatin1String("done")) {
                ++fig.done;
            } else if (f.value(2) == QLatin1String("refused")) {
                ++fig.refused;
            } else {
                ++fig.failed;
                if (text.contains(QLatin1String("deadlock"), Qt::CaseInsensitive)) ++fig.deadlocks;
                failures.faults << QStringLiteral("PC %1 %2: %3").arg(i + 1).arg(f.value(1), text);
            }
        }
    }

    const ShopCheck numbers = numbersOnce(c);
    const ShopCheck bills = billsMatchRowsAndPostings(c);
    const ShopCheck ledgers = ledgersMatchRows(c);
    const ShopCheck items = itemsMatchRows(c);
    const ShopCheck batches = batchesMatchRebuild(c);

    int total = 0;
    int deadlocks = 0;
    for (const OpFigures &f : figures) {
        total += f.done + f.refused + f.failed;
        deadlocks += f.deadlocks;
    }
    say(QStringLiteral("%1, %2 PCs, %3 s: %4 operations (%5 a second), %6 deadlocks")
            .arg(QString::fromStdString(kindName(kind)))
            .arg(pcs)
            .arg(seconds)
            .arg(total)
            .arg(double(total) / seconds, 0, 'f', 1)
            .arg(deadlocks));
    for (const QString &op : kOps) {
        const OpFigures f = figures.value(op);
        say(QStringLiteral("  %1: %2 done, %3 refused (another PC first), %4 failed, %5 deadlocks; median %6 "
                           "ms, p95 %7 ms")
                .arg(op, -16)
                .arg(f.done)
                .arg(f.refused)
                .arg(f.failed)
                .arg(f.deadlocks)
                .arg(percentile(f.ms, 0.5), 0, 'f', 1)
                .arg(percentile(f.ms, 0.95), 0, 'f', 1));
    }
    bool ok = total > 0 && figures.value(QStringLiteral("sale-save")).done > 0 &&
              figures.value(QStringLiteral("purchase-save")).done > 0;
    if (!ok) say(QStringLiteral("  FAILED: the PCs saved nothing"));
    return reportChecks({&failures, &numbers, &bills, &ledgers, &items, &batches}) && ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], kWorkerFlag) == 0) return runPc(std::atoi(argv[2]));

    const bool once =
        std::any_of(argv + 1, argv + argc, [](const char *a) { return std::strcmp(a, "--short") == 0; });
    const int seconds = envSize("SECONDS", once ? 3 : 60);
    bool ok = true;
    for (DbKind kind : kinds())
        ok = raceAtOnce(argv[0], kind, envSize("PCS", 3), seconds) && ok;
    say(ok ? QStringLiteral("all checks passed") : QStringLiteral("some checks FAILED"));
    return ok ? 0 : 1;
}
