// A bill keyed for an item that another PC then renamed or deleted is refused at its save in words, with
// nothing written, whatever saves it; a merged item stays in the master (its code is kept there) and its line
// is saved under it. Saves racing renames on other PCs leave the kept stock equal to the rows, and no
// server's deadlock text reaches a clerk. Both kinds.
#include "PurchaseSaveFixture.h"

#include "admin/maintenance/CodeChange.h"
#include "billing/counter/RunningBill.h"
#include "billing/refunds/RefundEngine.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "billing/salebill/DraftLines.h"
#include "billing/salebill/SaleBillChecks.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "masters/stock/StockAdjustment.h"
#include "purchase/save/PurchaseBillSave.h"
#include "stock/BillItems.h"
#include "stock/StockRows.h"
#include "support/WaitUntil.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <future>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace drav;
using namespace drav::test;

namespace {

QString told(const Outcome &o)
{
    QStringList out;
    for (const Notice &n : o.notices)
        out << n.text;
    return out.join(QLatin1Char('|'));
}

// One saver of the program, saving a new document of one line of `icode` (batch B1) on `c`.
struct Saver {
    const char *name;
    std::function<Outcome(Connection &c, const QString &no, const QString &icode)> save;
};

const QList<Saver> &savers()
{
    static const QList<Saver> all{
        {"purchase",
         [](Connection &c, const QString &no, const QString &icode) {
             PurchaseBillDraft d =
                 testPurchase(QStringLiteral("P") + no, {{icode, QStringLiteral("B1"), 5, 4}});
             return savePurchaseBill(d, &c).outcome;
         }},
        {"sale",
         [](Connection &c, const QString &no, const QString &icode) {
             SaleBillDraft d = testSaleBill(QStringLiteral("S") + no, {{icode, QStringLiteral("B1"), 1, 10}});
             return saveSaleBill(d, &c).outcome;
         }},
        {"stock adjustment",
         [](Connection &c, const QString &no, const QString &icode) {
             return saveTestAdjustment(c, QStringLiteral("SZ") + no, icode, QStringLiteral("R"), 3);
         }},
    };
    return all;
}

class ItemGone : public PurchaseSaveTest {};

} // namespace

TEST_P(ItemGone, ALineOfAnItemTheMasterNoLongerHoldsIsRefusedWithNothingWritten)
{
    // D4 is a new item with no bill yet, so the item master may delete it.
    rows::item(QStringLiteral("D4")).name(QStringLiteral("Item D4")).insert(conn());
    const struct {
        const char *change;
        QString icode; // the code the bill was keyed with
        std::function<void(Connection &other)> run;
    } changes[] = {
        {"renamed on another PC", QStringLiteral("A1"),
         [](Connection &other) {
             changeCode(other, CodeKind::Item, QStringLiteral("A1"), QStringLiteral("A1X"));
         }},
        {"deleted on another PC", QStringLiteral("D4"),
         [](Connection &other) {
             // As the item master's Delete leaves an item without bills: its row gone.
             other.execute(QStringLiteral("delete from item where code = 'D4'"));
         }},
        {"never in the master", QStringLiteral("NOPE"), [](Connection &) {}},
    };
    int n = 0;
    for (const auto &c : changes) {
        auto other = openSecond();
        c.run(*other);
        for (const Saver &s : savers()) {
            SCOPED_TRACE(std::string(c.change) + ", " + s.name);
            const std::string before = books();
            const Outcome o = s.save(conn(), QStringLiteral("9%1").arg(++n), c.icode);
            EXPECT_FALSE(o.done);
            EXPECT_TRUE(told(o).contains(itemGoneText(c.icode))) << told(o).toStdString();
            EXPECT_EQ(books(), before) << "something was written";
        }
    }
    EXPECT_EQ(
        itemGoneText(QStringLiteral(" I2 ")),
        QStringLiteral("Item I2 is no longer in the Item Master: it was changed on another computer since "
                       "the bill was opened"));
}

// Every writer that judges stock asks first whether the lines' items are still in the master, at OK as in the
// save under the stock locks: keyed for A1 before another PC renamed it A1X (its stock going with its rows),
// each is refused as the item gone, never in the words of the stock its old code no longer holds, nothing
// written. The sale and the counter run their OK checks as their windows do, then their saves.
TEST_P(ItemGone, AWriterToldOfAnItemGoneSaysSoBeforeItsStock)
{
    setTun(QStringLiteral("syisqtbal"), QStringLiteral("Y"));
    setTun(QStringLiteral("sysbatvalid"), QStringLiteral("Y"));
    // Keyed before the rename: a sale of A1 to refund, and an open running bill (of B2) that A1 is added to.
    SaleBillDraft sold =
        testSaleBill(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 4, 10}});
    sold.partyCode = QStringLiteral("CASH");
    sold.saleAccount = QStringLiteral("SALES");
    ASSERT_TRUE(saveSaleBill(sold).saved);
    SaleBillDraft running =
        testSaleBill(QStringLiteral("R1"), {{QStringLiteral("B2"), QStringLiteral("B1"), 1, 10}});
    running.typeOfSale = SaleKind::Cash;
    running.payChoice = PayChoice::Cash;
    running.runningBill = true;
    ASSERT_TRUE(saveSaleBill(running).saved);
    const LoadedSaleBill refunded = loadSaleBillForRefund(QStringLiteral("S1"), RefundKind::Sale, {}, {}, {});
    ASSERT_TRUE(refunded.ok);

    // The running bill R1 as the counter holds it: its saved line of B2 and a line of A1 added now.
    const auto counterDraft = [] {
        SaleBillDraft d =
            testSaleBill(QStringLiteral("R1"), {{QStringLiteral("B2"), QStringLiteral("B1"), 1, 10},
                                                {QStringLiteral("A1"), QStringLiteral("B1"), 2, 10}});
        d.newBill = false;
        d.runningBill = true;
        d.keptLines = 1;
        d.typeOfSale = SaleKind::Cash;
        return d;
    };
    const auto saveCounter = [](SaleBillDraft &d, Connection &c) {
        return saveRunningBill(d, false, runningBillStamp(QStringLiteral("R1"), &c), &c).outcome;
    };
    const auto okThenSave = [](const FinalCheckResult &checked, const std::function<Outcome()> &save) {
        return checked.passed ? save() : checked.outcome;
    };
    const struct {
        const char *writer;
        std::function<Outcome(Connection &c)> save;
    } writers[] = {
        {"cash sale",
         [&](Connection &c) {
             SaleBillDraft d =
                 testSaleBill(QStringLiteral("S2"), {{QStringLiteral("A1"), QStringLiteral("B1"), 2, 10}});
             return okThenSave(finalCheckSaleBill(d, {}, c), [&] { return saveSaleBill(d, &c).outcome; });
         }},
        {"counter sale",
         [&](Connection &c) {
             SaleBillDraft d = counterDraft();
             return okThenSave(finalCheckRunningBill(d, DraftLines(d), c), [&] { return saveCounter(d, c); });
         }},
        // Renamed between the counter's OK and its save: the save asks again under the stock locks.
        {"counter sale's save",
         [&](Connection &c) {
             SaleBillDraft d = counterDraft();
             return saveCounter(d, c);
         }},
        {"refund",
         [&](Connection &c) {
             RefundDraft r;
             r.date = QDateTime(QDate(2024, 4, 12), QTime(11, 0));
             r.billNo = QStringLiteral("RF1");
             r.partyCode = QStringLiteral("CASH");
             r.saleAccount = QStringLiteral("SALES");
             r.againstBills << QStringLiteral("S1");
             r.lines = refunded.lines;
             for (RefundLine &l : r.lines)
                 l.qty = 1;
             return saveRefund(r, &c).outcome;
         }},
        {"purchase return",
         [](Connection &c) {
             PurchaseBillDraft d =
                 testPurchase(QStringLiteral("PR1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 2, 4}},
                              TxCode::PurchaseReturn);
             return savePurchaseBill(d, &c).outcome;
         }},
        {"stock adjustment",
         [](Connection &c) {
             return saveTestAdjustment(c, QStringLiteral("SZ1"), QStringLiteral("A1"), QStringLiteral("I"),
                                       2);
         }},
    };
    changeCode(*openSecond(), CodeKind::Item, QStringLiteral("A1"), QStringLiteral("A1X"));
    for (const auto &w : writers) {
        SCOPED_TRACE(w.writer);
        const std::string before = books();
        const Outcome o = w.save(conn());
        EXPECT_FALSE(o.done);
        EXPECT_EQ(told(o).toStdString(), itemGoneText(QStringLiteral("A1")).toStdString());
        EXPECT_EQ(books(), before) << "something was written";
    }
}

// The item merged into another keeps its master row (its code stays in the lists): a line keyed for it
// before the merge is its own, and its stock counts under it alone; the stock it had went with its rows.
TEST_P(ItemGone, ALineOfAMergedItemIsSavedUnderItsOwnCode)
{
    auto other = openSecond();
    mergeItemCode(*other, QStringLiteral("C3"), QStringLiteral("B2"));
    EXPECT_EQ(itemBalance(QStringLiteral("B2")), 20);
    EXPECT_EQ(itemBalance(QStringLiteral("C3")), 0);
    int n = 0;
    for (const Saver &s : savers()) {
        SCOPED_TRACE(s.name);
        const Outcome o = s.save(conn(), QStringLiteral("8%1").arg(++n), QStringLiteral("C3"));
        EXPECT_TRUE(o.done) << told(o).toStdString();
    }
    EXPECT_EQ(itemBalance(QStringLiteral("C3")), 5 - 1 + 3);
    EXPECT_EQ(itemBalance(QStringLiteral("B2")), 20);
    EXPECT_TRUE(keptStockApart(conn()).isEmpty());
}

// Two PCs save purchases, sales and adjustments of A1 and B2 while a third renames A1 back and forth. Each
// save is saved or refused in the program's words (the item gone, or another PC's change at the same moment);
// the renamer is never stopped by the server's words either; afterwards the kept figures equal the rows.
TEST_P(ItemGone, SavesRacingRenamesKeepTheStockEqualToItsRows)
{
    enum End { Done = 0, OtherWords = 3, Failed = 4, LineOfNoItem = 5 };
    constexpr int kRounds = 20;
    // The renamer goes on until both saving PCs are done (a busy machine's bound aside), and after each
    // change waits for a save to be tried under it, so every code meets saves; it stops with A1 named A1.
    const QString stop = home() + QStringLiteral("/saves-done");
    const QString tried = home() + QStringLiteral("/saves-tried");        // a byte a save tried
    const QString renamed = home() + QStringLiteral("/codes-changed");    // a byte a change made
    const QString renamerDone = home() + QStringLiteral("/renamer-done"); // the renamer stopped
    const auto triedSoFar = [tried] { return QFileInfo(tried).size(); };
    const auto note = [](const QString &path) {
        QFile f(path);
        if (f.open(QIODevice::Append)) f.write("x", 1);
    };
    const auto start = [this](const std::function<int(Connection &)> &work) {
        const pid_t child = fork();
        if (child != 0) return child;
        int rc = Failed;
        try {
            auto own = Connection::open(connSpec());
            app().conn = own.get();
            rc = work(*own);
        } catch (const std::exception &e) {
            fprintf(stderr, "stopped: %s\n", e.what());
        }
        _exit(rc);
    };
    const auto renamer = [stop, triedSoFar, note, renamed](Connection &c) {
        QElapsedTimer bound;
        bound.start();
        while (!QFile::exists(stop) && bound.elapsed() < kBusyMachineMs)
            for (const auto &[from, to] : {std::pair{"A1", "A1X"}, std::pair{"A1X", "A1"}}) {
                // Told in the program's words that another PC changed the items at the same moment, the
                // manager does it again.
                for (bool done = false; !done;) {
                    try {
                        const qint64 before = triedSoFar();
                        changeCode(c, CodeKind::Item, QString::fromLatin1(from), QString::fromLatin1(to));
                        note(renamed);
                        done = true;
                        waitUntil([&] { return triedSoFar() > before || QFile::exists(stop); });
                        // What the saves under the new code committed: no line of a code the master lacks.
                        SqlResult q =
                            c.run(QStringLiteral("SELECT count(*) FROM billtr WHERE NOT EXISTS "
                                                 "(SELECT 1 FROM item WHERE item.code = billtr.icode)"));
                        if (q.next() && q.value(0).toInt() > 0) {
                            fprintf(stderr, "a line stands under no item after the change to %s\n", to);
                            return int(LineOfNoItem);
                        }
                    } catch (const AppError &e) {
                        if (e.message() == conflictText()) continue;
                        fprintf(stderr, "rename refused: %s\n", qPrintable(e.message()));
                        return int(OtherWords);
                    }
                }
            }
        return int(Done);
    };
    // Each save waits for the next change of the codes (or the renamer's end), so saves meet both names.
    const auto saving = [tried, renamed, renamerDone, note](int pc) {
        return [pc, tried, renamed, renamerDone, note](Connection &c) {
            for (int i = 0; i < kRounds; ++i) {
                const qint64 seen = QFileInfo(renamed).size();
                waitUntil([&] { return QFileInfo(renamed).size() > seen || QFile::exists(renamerDone); });
                const Saver &s = savers().at(i % savers().size());
                for (const char *icode : {"A1", "B2"}) {
                    const QString no = QStringLiteral("%1%2%3").arg(pc).arg(i).arg(QLatin1String(icode));
                    const Outcome o = s.save(c, no, QString::fromLatin1(icode));
                    note(tried);
                    const QString words = told(o);
                    if (!o.done && !words.contains(itemGoneText(QString::fromLatin1(icode))) &&
                        !words.contains(conflictText())) {
                        fprintf(stderr, "%s refused: %s\n", s.name, qPrintable(words));
                        return int(OtherWords);
                    }
                }
            }
            return int(Done);
        };
    };
    const pid_t pcs[] = {start(saving(1)), start(saving(2)),
                         start([renamer, note, renamerDone](Connection &c) {
                             const int end = renamer(c);
                             note(renamerDone);
                             return end;
                         })};
    for (const pid_t pc : pcs) {
        ASSERT_GT(pc, 0);
        if (pc == pcs[2]) QFile(stop).open(QIODevice::WriteOnly);
        int status = 0;
        waitpid(pc, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == Done) << "a PC ended " << status;
    }
    for (const KeptStockApart &a : keptStockApart(conn()))
        ADD_FAILURE() << a.item.toStdString() << " '" << a.batch.toStdString() << "' kept " << a.kept
                      << " rows " << a.rows;
    EXPECT_GT(count(QStringLiteral("bill"), QStringLiteral("tc = 'SA'")), 0) << "no sale went through";
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("icode = 'A1X'")), 0);
    EXPECT_EQ(
        count(QStringLiteral("billtr"), QStringLiteral("NOT EXISTS (SELECT 1 FROM item WHERE item.code = "
                                                       "billtr.icode)")),
        0)
        << "a line stands under no item";
}

DRAV_DB_TEST_KINDS(ItemGone);

// When the server ends one of two transactions that wait on each other, the one it ends is told in the
// program's words, with its kind, never the server's text of processes and locks. PostgreSQL only: SQLite
// lets one writer in at a time.
TEST_P(ItemGone, ADeadlockIsToldInTheProgramsWords)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "SQLite has one writer at a time";
    auto second = openSecond();
    std::optional<Transaction> txSecond(std::in_place, *second);
    second->execute(QStringLiteral("UPDATE item SET name = name WHERE code = 'B2'"));
    // The other PC, on a connection of its own thread: A1, then B2, which this one holds.
    std::promise<LockWait> probed;
    std::optional<DbError> firstFailed;
    std::thread t([&] {
        auto first = Connection::open(connSpec());
        Transaction tx(*first);
        first->execute(QStringLiteral("UPDATE item SET name = name WHERE code = 'A1'"));
        const LockWaitProbe waits(*first);
        probed.set_value(waits.handle());
        try {
            first->execute(QStringLiteral("UPDATE item SET name = name WHERE code = 'B2'"));
        } catch (const DbError &e) {
            firstFailed = e;
        }
    });
    ASSERT_TRUE(probed.get_future().get().waitUntilWaiting());
    std::optional<DbError> secondFailed;
    try {
        second->execute(QStringLiteral("UPDATE item SET name = name WHERE code = 'A1'"));
    } catch (const DbError &e) {
        secondFailed = e;
    }
    // The one the server let through goes on once this one's transaction ends.
    txSecond.reset();
    t.join();
    const std::optional<DbError> &ended = secondFailed ? secondFailed : firstFailed;
    ASSERT_TRUE(ended.has_value()) << "neither was ended";
    EXPECT_EQ(ended->failure(), DbFailure::Conflict);
    EXPECT_EQ(ended->message(), conflictText());
    EXPECT_EQ(unsavedText(*ended), conflictText());
    EXPECT_FALSE(ended->message().contains(QStringLiteral("deadlock")));
}
