// Two PCs take the last units of one batch at once, each on its own connection and through the real save:
// one document is saved, the other is refused whole with the stock message naming the item and the batch,
// and the batch never goes below zero. Both kinds.
#include "PurchaseSaveFixture.h"

#include "billing/salebill/BillSaveTransaction.h"
#include "billing/salebill/SaleBillChecks.h"
#include "core/AppState.h"
#include "core/numbering/TxCode.h"
#include "masters/stock/StockAdjustment.h"
#include "purchase/save/PurchaseBillSave.h"
#include "stock/StockShortfall.h"
#include "support/WaitUntil.h"

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace drav;
using namespace drav::test;

namespace {

// What a PC's save ended in, as its process's exit code.
enum SaveEnd { Saved = 0, RefusedAsExpected = 2, RefusedOtherwise = 3, Failed = 4 };

// One save of 6 of an item's batch B1, which holds 10: the message that refuses it when the other PC's 6
// went first (4 left), and the document it writes.
struct Taker {
    const char *name;
    QString billNo;
    QString tc;
    QString refusal;
    std::function<Outcome(Connection &)> save;
};

QString shortOf(const QString &icode)
{
    return QStringLiteral(" for 6 in the Item ") + icode +
           QStringLiteral("\r\n for Batch no B1 as it will create the negative balance -2  for this item");
}

Taker saleTaker(const QString &billNo, const QString &icode)
{
    return {"sale", billNo, QStringLiteral("SA"),
            QStringLiteral("Sale Invoice cannot be saved") + shortOf(icode), [billNo, icode](Connection &c) {
                SaleBillDraft d = testSaleBill(billNo, {{icode, QStringLiteral("B1"), 6, 10}});
                return saveSaleBill(d, &c).outcome;
            }};
}

Taker purchaseReturnTaker(const QString &billNo, const QString &icode)
{
    return {"purchase return", billNo, QStringLiteral("PR"),
            QStringLiteral("Purchase return cannot be saved") + shortOf(icode),
            [billNo, icode](Connection &c) {
                PurchaseBillDraft d =
                    testPurchase(billNo, {{icode, QStringLiteral("B1"), 6, 5}}, TxCode::PurchaseReturn);
                return savePurchaseBill(d, &c).outcome;
            }};
}

Taker adjustmentTaker(const QString &billNo, const QString &icode)
{
    return {"stock adjustment issue", billNo, QStringLiteral("SZ"),
            QStringLiteral("Stock Adjustment cannot be saved") + shortOf(icode),
            [billNo, icode](Connection &c) {
                return saveTestAdjustment(c, billNo, icode, QStringLiteral("I"), 6);
            }};
}

class StockRaces : public PurchaseSaveTest {
protected:
    // Starts a PC of its own (a process with its own connection) that saves through `taker` once it reads a
    // byte from `gate` (none: at once).
    pid_t start(const Taker &taker, int gate = -1)
    {
        const pid_t child = fork();
        if (child != 0) return child;
        int rc = Failed;
        try {
            char go = 0;
            if (gate >= 0 && read(gate, &go, 1) != 1) _exit(Failed);
            auto own = Connection::open(connSpec());
            app().conn = own.get();
            const Outcome o = taker.save(*own);
            QStringList told;
            for (const Notice &n : o.notices)
                told << n.text;
            if (o.done)
                rc = Saved;
            else if (told.contains(taker.refusal))
                rc = RefusedAsExpected;
            else {
                rc = RefusedOtherwise;
                fprintf(stderr, "%s refused: %s\n", taker.name, qPrintable(told.join(QLatin1Char('|'))));
            }
        } catch (...) {
        }
        _exit(rc);
    }

    int end(pid_t child)
    {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : Failed;
    }

    // How many of this database's client connections wait on a lock (the server's own workers, such as
    // autovacuum, wait on locks of their own now and then).
    int waiting()
    {
        return int(scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = "
                                         "current_database() AND wait_event_type = 'Lock' AND "
                                         "backend_type = 'client backend'")));
    }

    void waitForWaiters(int count)
    {
        ASSERT_TRUE(waitUntil([&] { return waiting() >= count; })) << "the saves never met";
    }

    double documentRows(const Taker &t)
    {
        double rows = 0;
        for (const char *table : {"bill", "billtr", "accounts"})
            rows +=
                count(QString::fromLatin1(table), QStringLiteral("billno = ? and tc = ?"), {t.billNo, t.tc});
        return rows;
    }
};

} // namespace

// PC 1 sells 6 of the batch's 10; PC 2 takes 6 of the same batch a moment later, while PC 1's save is still
// open. Both passed OK's stock check, which saw the 10. On PostgreSQL another connection holds the sale
// ledger's row, so PC 1's save waits at its books with the batch's stock locked and PC 2's save starts
// meanwhile; on SQLite both start at the same moment and the database lets one write at a time.
TEST_P(StockRaces, TwoPcsNeverSellMoreThanTheBatchHolds)
{
    // Each case takes from an item of its own, bought into batch B1 (10).
    struct RaceCase {
        QString icode;
        Taker first;
        Taker second;
    };
    const auto race = [](const char *icode, const char *saleNo,
                         Taker (*second)(const QString &, const QString &), const char *secondNo) {
        const QString item = QString::fromLatin1(icode);
        return RaceCase{item, saleTaker(QString::fromLatin1(saleNo), item),
                        second(QString::fromLatin1(secondNo), item)};
    };
    const QList<RaceCase> cases{race("A1", "S1", saleTaker, "S2"),
                                race("B2", "S3", purchaseReturnTaker, "R1"),
                                race("C3", "S4", adjustmentTaker, "SZ0001")};
    for (const auto &[icode, first, second] : cases) {
        SCOPED_TRACE(second.name);
        ASSERT_EQ(batchStockWithout(icode, QStringLiteral("B1"), {}, {}, conn()), 10);
        // What OK checks before the save passes for both.
        EXPECT_EQ(negativeBalanceRefusal(testSaleBill(first.billNo, {{icode, QStringLiteral("B1"), 6, 10}}),
                                         conn()),
                  std::nullopt);

        int end1 = Failed;
        int end2 = Failed;
        if (kind() == DbKind::Postgres) {
            auto holder = openSecond();
            std::optional<Transaction> held(std::in_place, *holder);
            holder->execute(QStringLiteral("UPDATE CLIENT SET balance = balance WHERE code = 'SALES'"));
            const pid_t pc1 = start(first);
            ASSERT_GE(pc1, 0);
            waitForWaiters(1);
            const pid_t pc2 = start(second);
            ASSERT_GE(pc2, 0);
            waitForWaiters(2);
            held.reset();
            end1 = end(pc1);
            end2 = end(pc2);
        } else {
            // SQLite locks per process: no connection of this one may hold the file while the PCs start, so
            // they are let go together through a pipe.
            int gate[2];
            ASSERT_EQ(pipe(gate), 0);
            const pid_t pc1 = start(first, gate[0]);
            const pid_t pc2 = start(second, gate[0]);
            ASSERT_GE(pc1, 0);
            ASSERT_GE(pc2, 0);
            ASSERT_EQ(write(gate[1], "gg", 2), 2);
            close(gate[0]);
            close(gate[1]);
            end1 = end(pc1);
            end2 = end(pc2);
        }

        // One saved, the other refused with its own message; on PostgreSQL the order is the one arranged.
        if (kind() == DbKind::Postgres || end1 == Saved) {
            EXPECT_EQ(end1, Saved);
            EXPECT_EQ(end2, RefusedAsExpected);
        } else {
            EXPECT_EQ(end2, Saved);
            EXPECT_EQ(end1, RefusedAsExpected);
        }
        const Taker &refused = end1 == Saved ? second : first;
        EXPECT_EQ(documentRows(refused), 0) << "the refused document left rows";
        // The batch, the item and the batch table all hold the 4 left, never less.
        EXPECT_EQ(batchStockWithout(icode, QStringLiteral("B1"), {}, {}, conn()), 4);
        EXPECT_DOUBLE_EQ(itemBalance(icode), 4);
        EXPECT_EQ(
            scalar(QStringLiteral("select qty from item_Batch_Detail where icode = ? and batchno = 'B1'"),
                   {icode}),
            4);
    }
}

DRAV_DB_TEST_KINDS(StockRaces);
