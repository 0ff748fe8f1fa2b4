// An edit saved over a bill that another PC deleted, cancelled or saved since the edit loaded it is refused
// and changes nothing; an edit of a bill as it was loaded goes through. Sale and purchase, both kinds.
#include "PurchaseSaveFixture.h"

#include "billing/salebill/BillSaveTransaction.h"
#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillEditGuard.h"
#include "billing/savedbills/BillNumber.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Utility.h"
#include "core/numbering/TxCode.h"
#include "purchase/forms/PurchaseSaveAsking.h"
#include "purchase/save/PurchaseStockChecks.h"
#include "support/Rows.h"
#include "support/SaleSaveShown.h"
#include "support/WaitUntil.h"

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace drav;
using namespace drav::test;

namespace {

// What another PC did between the edit's load and its OK.
enum class Meanwhile { Nothing, Deleted, Cancelled, Changed };

// One row of the table that the sale and purchase edit tests share: what happens to the bill after
// it is loaded, and the text the late edit must then meet.
struct RaceCase {
    Meanwhile meanwhile;
    const char *refusal; // empty: the edit is saved
};

// Each refusal has its own text, so an edit refused for the wrong reason fails too. The texts
// leave out the bill number, which lets the same rows serve bills S1 to S4 and P1 to P4.
const RaceCase kCases[] = {
    {Meanwhile::Nothing, ""},
    {Meanwhile::Deleted, "has been deleted on another computer"},
    {Meanwhile::Cancelled, "has been cancelled on another computer"},
    {Meanwhile::Changed, "has been changed on another computer"},
};

// The tests set m_no and m_tc first, then save a bill, read its stamp, let a second change happen
// and try the late action with the old stamp. Everything except the lock test runs in one process
// on one connection: "another PC" is simply a change made between reading the stamp and using it.
class EditRaces : public PurchaseSaveTest {
protected:
    // One line of A1, batch B7, at rate 10, so a quantity of 5 makes a net of 50. Changing the
    // quantity is enough to change stock, postings and balances.
    PurchaseBillDraft purchase(const QString &billNo, double qty)
    {
        return testPurchase(billNo, {{QStringLiteral("A1"), QStringLiteral("B7"), qty, 10}});
    }

    // Every item's and ledger's kept balance equals its rows.
    void expectBalancesMatchRows()
    {
        // Debits count as plus and credits as minus, so postings of D 50 and C 20 need a balance
        // of 30. A ledger without postings must stand at 0. The 0.005 leaves room for
        // floating-point rounding but not for a difference of 0.01.
        EXPECT_EQ(
            scalar(QStringLiteral(
                "SELECT COUNT(*) FROM CLIENT WHERE ABS(COALESCE(balance, 0) - COALESCE((SELECT SUM(CASE "
                "WHEN drcr = 'D' THEN amt ELSE -amt END) FROM accounts WHERE accounts.acode = "
                "CLIENT.code), 0)) > 0.005")),
            0);
        // Looks for postings whose bill is gone, matching number and code together. Rows with an
        // empty billno belong to no bill and are left out.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM accounts WHERE billno <> '' AND NOT EXISTS "
                                        "(SELECT 1 FROM bill WHERE bill.billno = accounts.billno AND "
                                        "bill.tc = accounts.tc)")),
                  0);
    }

    // Saves the bill, loads it for an edit, lets `other` act, then saves the edit and checks the outcome.
    void race(const RaceCase &c, const std::function<void()> &saveNew,
              const std::function<bool(const QDateTime &)> &saveEdit, const std::function<void()> &deleted,
              const std::function<void()> &cancelled, const std::function<void(const QDateTime &)> &changed)
    {
        saveNew();
        // This is the stamp an edit form would hold. It has to be read after the first save and
        // before the other PC acts, or it would not be out of date afterwards.
        const QDateTime loaded = readBillStamp(conn(), m_no, txCodeFrom(m_tc).value());
        switch (c.meanwhile) {
        case Meanwhile::Nothing:
            break;
        case Meanwhile::Deleted:
            deleted();
            break;
        case Meanwhile::Cancelled:
            cancelled();
            break;
        case Meanwhile::Changed:
            changed(loaded);
            break;
        }
        // Nothing may be left over from the other PC's step, so that a message answered later can
        // only come from the edit.
        ASSERT_TRUE(prompt.allAnswered());
        // Taken after the other PC's change: a refused edit must leave that change standing, not
        // bring back the bill as first saved.
        const std::string before = books();
        const bool refused = *c.refusal != '\0';
        // Queued before the save, because the save itself shows the message.
        if (refused) prompt.expectMessage(QString::fromLatin1(c.refusal));
        const bool saved = saveEdit(loaded);
        EXPECT_EQ(saved, !refused);
        if (refused) {
            EXPECT_EQ(books(), before);
        } else {
            // This holds because the edits use another quantity than the first save (sale 1 to 2,
            // purchase 5 to 6); an edit with equal figures would leave the text of books() the
            // same.
            EXPECT_NE(books(), before);
            // If the stamp stayed the same, a second edit loaded at the same time would still
            // match and overwrite this one.
            EXPECT_NE(readBillStamp(conn(), m_no, txCodeFrom(m_tc).value()), loaded)
                << "the edit moves the stamp on";
        }
        expectBalancesMatchRows();
    }

    // The bill under test. race() and the callbacks read both fields, so a test sets them before
    // it calls race().
    QString m_no;
    QString m_tc;
};

} // namespace

// In the Changed case the bill is saved with quantity 1, the other PC saves 3 with the current
// stamp, and the late edit of 2 comes with that same stamp, now out of date, and is refused.
TEST_P(EditRaces, SaleEditOfABillTouchedMeanwhile)
{
    m_tc = QStringLiteral("SA");
    int n = 0;
    for (const RaceCase &c : kCases) {
        SCOPED_TRACE(c.refusal);
        // A new number for each case, as the bills of earlier cases stay in the database.
        m_no = QStringLiteral("S%1").arg(++n);
        // Serves as both the late edit and the other PC's edit; the two differ in quantity and in
        // which of them uses the stamp first.
        const auto edit = [this](double qty, const QDateTime &stamp) {
            SaleBillDraft d = testSaleBill(m_no, {{QStringLiteral("A1"), QStringLiteral("B1"), qty, 10}});
            d.newBill = false;
            d.loadedStamp = stamp;
            return saveSaleBillShown(d, &conn()).saved;
        };
        race(
            c,
            [&] {
                SaleBillDraft d = testSaleBill(m_no, {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 10}});
                ASSERT_TRUE(saveSaleBillShown(d, &conn()).saved);
            },
            [&](const QDateTime &stamp) { return edit(2, stamp); },
            [&] { ASSERT_TRUE(deleteBill(conn(), m_no, m_tc).done); },
            [&] {
                ASSERT_EQ(cancelBill({m_no, m_tc}, QStringLiteral("wrong party"), &conn()).result,
                          CancelOutcome::Cancelled);
            },
            [&](const QDateTime &stamp) { ASSERT_TRUE(edit(3, stamp)); });
    }
}

// Same course as the sale, through the purchase's own save, delete and cancel: first saved with 5,
// the other PC saves 7, the late edit brings 6.
TEST_P(EditRaces, PurchaseEditOfABillTouchedMeanwhile)
{
    m_tc = QStringLiteral("PU");
    int n = 0;
    for (const RaceCase &c : kCases) {
        SCOPED_TRACE(c.refusal);
        m_no = QStringLiteral("P%1").arg(++n);
        const auto edit = [this](double qty, const QDateTime &stamp) {
            PurchaseBillDraft d = purchase(m_no, qty);
            d.newBill = false;
            d.loadedStamp = stamp;
            return savePurchaseBillAsking(d, &conn());
        };
        race(
            c,
            [&] {
                PurchaseBillDraft d = purchase(m_no, 5);
                ASSERT_TRUE(savePurchaseBillAsking(d, &conn()));
            },
            [&](const QDateTime &stamp) { return edit(6, stamp); },
            [&] { ASSERT_TRUE(deletePurchaseBillShowing(m_no, *txCodeFrom(m_tc), &conn())); },
            [&] {
                ASSERT_EQ(cancelPurchaseBill(m_no, *txCodeFrom(m_tc), QStringLiteral("wrong party"), &conn())
                              .result,
                          CancelOutcome::Cancelled);
            },
            [&](const QDateTime &stamp) { ASSERT_TRUE(edit(7, stamp)); });
    }
}

// A cancellation or deletion checks the stamp as the edit does: over a bill another PC saved again since it
// was loaded it is refused and changes nothing; over the bill as it was loaded it goes through.
TEST_P(EditRaces, CancelAndDeleteOfABillChangedMeanwhile)
{
    // Gives four different calls one shape: `run` returns true when the bill was cancelled or
    // deleted. `tc` picks the way the bill is saved and `cancel` picks the ending of the expected
    // message.
    struct Removal {
        const char *name;
        QString tc;
        bool cancel;
        std::function<bool(const QString &, const QDateTime &)> run;
    };
    const QList<Removal> removals{
        {"sale cancel", QStringLiteral("SA"), true,
         [this](const QString &no, const QDateTime &stamp) {
             const BillCancellation c =
                 cancelBill({no, QStringLiteral("SA"), stamp}, QStringLiteral("x"), &conn());
             // cancelBill hands its message back in the outcome, so it is shown here for the
             // prompt to meet. The purchase deletion below needs no such step.
             showNotices(c.outcome);
             return c.result == CancelOutcome::Cancelled;
         }},
        {"sale delete", QStringLiteral("SA"), false,
         [this](const QString &no, const QDateTime &stamp) {
             const Outcome o = deleteBill(conn(), no, QStringLiteral("SA"), stamp);
             showNotices(o);
             return o.done;
         }},
        {"purchase cancel", QStringLiteral("PU"), true,
         [this](const QString &no, const QDateTime &stamp) {
             const BillCancellation c =
                 cancelPurchaseBill(no, TxCode::Purchase, QStringLiteral("x"), &conn(), stamp);
             showNotices(c.outcome);
             return c.result == CancelOutcome::Cancelled;
         }},
        {"purchase delete", QStringLiteral("PU"), false,
         [this](const QString &no, const QDateTime &stamp) {
             return deletePurchaseBillShowing(no, TxCode::Purchase, &conn(), stamp);
         }},
    };
    int n = 0;
    // Four removals, each over a changed and an unchanged bill, use the numbers C1 to C8. The
    // unchanged runs show that the stamp check does not refuse everything.
    for (const Removal &r : removals)
        for (const bool changed : {true, false}) {
            SCOPED_TRACE(std::string(r.name) + (changed ? " of a changed bill" : " of the bill as loaded"));
            m_tc = r.tc;
            m_no = QStringLiteral("C%1").arg(++n);
            // Without a stamp this saves a new bill, with one it saves an edit. `!stamp` asks
            // whether a stamp was passed, not whether its date is valid.
            const auto save = [&](double qty, const std::optional<QDateTime> &stamp) {
                if (r.tc == QLatin1String("SA")) {
                    SaleBillDraft d =
                        testSaleBill(m_no, {{QStringLiteral("A1"), QStringLiteral("B1"), qty, 10}});
                    d.newBill = !stamp;
                    d.loadedStamp = stamp;
                    return saveSaleBillShown(d, &conn()).saved;
                }
                PurchaseBillDraft d = purchase(m_no, qty);
                d.newBill = !stamp;
                d.loadedStamp = stamp;
                return savePurchaseBillAsking(d, &conn());
            };
            ASSERT_TRUE(save(1, std::nullopt));
            const QDateTime loaded = readBillStamp(conn(), m_no, txCodeFrom(m_tc).value());
            if (changed) { // another PC's edit
                // The edit carries the current stamp and goes through, which leaves `loaded` out
                // of date for the removal that follows.
                ASSERT_TRUE(save(2, loaded));
            }
            const std::string before = books();
            // The whole sentence is expected here, ending included, so a cancellation that answers
            // with the deletion's advice fails.
            if (changed)
                prompt.expectMessage(
                    QStringLiteral("Bill No ") + m_no +
                    QStringLiteral(" has been changed on another computer since it was loaded, "
                                   "so it is not ") +
                    (r.cancel ? QStringLiteral("cancelled. Open the bill again and cancel it there.")
                              : QStringLiteral("deleted. Open the bill again and delete it there.")));
            EXPECT_EQ(r.run(m_no, loaded), !changed);
            EXPECT_TRUE(prompt.allAnswered());
            // Compared just for the refused removal, since one that goes through is meant to
            // change the books.
            if (changed) {
                EXPECT_EQ(books(), before);
            }
            expectBalancesMatchRows();
        }
}

// Without a loaded stamp (a caller that keeps none) the edit is still refused over a bill that is gone or
// cancelled; the renamed purchase is found under the number it was loaded with.
TEST_P(EditRaces, GoneOrCancelledRefusedWithoutAStamp)
{
    // The same draft is used twice: saved as new, then, once the bill is cancelled, saved again as
    // an edit with loadedStamp left unset.
    SaleBillDraft sale =
        testSaleBill(QStringLiteral("S9"), {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 10}});
    ASSERT_TRUE(saveSaleBillShown(sale, &conn()).saved);
    ASSERT_EQ(cancelBill({QStringLiteral("S9"), QStringLiteral("SA")}, QStringLiteral("x"), &conn()).result,
              CancelOutcome::Cancelled);
    sale.newBill = false;
    prompt.expectMessage(QStringLiteral("Bill No S9 has been cancelled on another computer"));
    EXPECT_FALSE(saveSaleBillShown(sale, &conn()).saved);
    // The cancelled bill has no postings, and the refused edit must not write them again.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM accounts WHERE billno = 'S9'")), 0);

    PurchaseBillDraft bought = purchase(QStringLiteral("P9"), 5);
    ASSERT_TRUE(savePurchaseBillAsking(bought, &conn()));
    bought.newBill = false;
    // Read under P9, the number the bill still has in the database; P10 does not exist until the
    // save below.
    bought.loadedStamp = readBillStamp(conn(), QStringLiteral("P9"), TxCode::Purchase);
    // renameFrom holds the number to look up and billNo the number to save under, so the check
    // finds P9 and the bill ends up as P10.
    bought.renameFrom = QStringLiteral("P9");
    bought.billNo = QStringLiteral("P10");
    ASSERT_TRUE(savePurchaseBillAsking(bought, &conn()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM bill WHERE billno = 'P10' AND tc = 'PU'")), 1);
    ASSERT_TRUE(deletePurchaseBillShowing(QStringLiteral("P10"), TxCode::Purchase, &conn()));
    // With renameFrom cleared the next save looks for P10 itself, which was just deleted; with the
    // stamp cleared only the bill's absence can refuse it.
    bought.renameFrom.clear();
    bought.loadedStamp.reset();
    prompt.expectMessage(QStringLiteral("Bill No P10 has been deleted on another computer"));
    EXPECT_FALSE(savePurchaseBillAsking(bought, &conn()));
    // A refused edit must not leave lines or postings behind for a bill that no longer exists.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM billtr WHERE billno = 'P10'")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM accounts WHERE billno = 'P10'")), 0);
    expectBalancesMatchRows();
}

// Every path takes the stock before the books: with another PC holding a ledger's row the bill posts to,
// each cancellation, deletion and edit waits there already holding its items' stock lock, so a save of the
// same items (stock first, then the books) can never wait on it crosswise. PostgreSQL only: SQLite lets one
// writer in at a time.
TEST_P(EditRaces, StockIsLockedBeforeTheBooksOnEveryPath)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "SQLite's write transaction lets one writer in at a time";
    // `run` takes its connection as a parameter because it is called in a child process that opens
    // its own. If the bill did not post to `ledger`, the path would never wait and the test could
    // not see its locks.
    struct Path {
        const char *name;
        QString tc;
        QString ledger; // a ledger the bill posts to
        std::function<bool(Connection &, const QString &)> run;
    };
    const QString sa = QStringLiteral("SA");
    const QString pu = QStringLiteral("PU");
    const QList<Path> paths{
        {"sale cancel", sa, QStringLiteral("SALES"),
         [](Connection &c, const QString &no) {
             return cancelBill({no, QStringLiteral("SA")}, QStringLiteral("x"), &c).result ==
                    CancelOutcome::Cancelled;
         }},
        {"sale delete", sa, QStringLiteral("SALES"),
         [](Connection &c, const QString &no) { return deleteBill(c, no, QStringLiteral("SA")).done; }},
        {"sale edit", sa, QStringLiteral("SALES"),
         [](Connection &c, const QString &no) {
             SaleBillDraft d = testSaleBill(no, {{QStringLiteral("A1"), QStringLiteral("B1"), 2, 10}});
             // No stamp is set, so the edit is not held to one and gets as far as the locks.
             d.newBill = false;
             return saveSaleBillShown(d, &c).saved;
         }},
        {"purchase cancel", pu, QStringLiteral("PURCH"),
         [](Connection &c, const QString &no) {
             return cancelPurchaseBill(no, TxCode::Purchase, QStringLiteral("x"), &c).result ==
                    CancelOutcome::Cancelled;
         }},
        {"purchase delete", pu, QStringLiteral("PURCH"),
         [](Connection &c, const QString &no) {
             return deletePurchaseBillShowing(no, TxCode::Purchase, &c);
         }},
        {"purchase edit", pu, QStringLiteral("PURCH"),
         [this](Connection &c, const QString &no) {
             PurchaseBillDraft d = purchase(no, 6);
             d.newBill = false;
             return savePurchaseBillAsking(d, &c);
         }},
    };
    int n = 0;
    for (const Path &path : paths) {
        SCOPED_TRACE(path.name);
        const QString no = QStringLiteral("L%1").arg(++n);
        if (path.tc == sa) {
            SaleBillDraft d = testSaleBill(no, {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 10}});
            ASSERT_TRUE(saveSaleBillShown(d, &conn()).saved);
        } else {
            PurchaseBillDraft d = purchase(no, 5);
            ASSERT_TRUE(savePurchaseBillAsking(d, &conn()));
        }
        // Another PC holds the ledger's row.
        auto holder = openSecond();
        // The transaction is opened before the UPDATE, so the row lock lasts until the rollback
        // further down.
        Transaction held(*holder);
        // Setting the balance to itself changes no figure but still takes PostgreSQL's lock on the
        // row.
        holder->execute(QStringLiteral("UPDATE CLIENT SET balance = balance WHERE code = ?"), {path.ledger});

        // The path blocks inside its database call, so it runs in a second process while this one
        // looks at the server's lock tables.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int rc = 1;
            try {
                // A PostgreSQL connection cannot be shared across fork: both processes would write
                // to the same socket. The child therefore opens its own.
                auto own = Connection::open(connSpec());
                // Code that takes the application's connection instead of the one passed in would
                // otherwise use the parent's.
                app().conn = own.get();
                // Exit codes: 0 when the path went through, 2 when it was refused, 3 when it
                // threw.
                rc = path.run(*own, no) ? 0 : 2;
            } catch (...) {
                rc = 3;
            }
            // _exit runs no destructors or exit handlers, so the child's copies of `held` and
            // `holder` send nothing over the parent's connections.
            _exit(rc);
        }
        // The path's connection waits on the ledger's row: what does it hold by then?
        double waiting = 0;
        waitUntil([&] {
            // Finds the server process of a client waiting for a lock in this database. The holder
            // has its lock already and is not listed; 0 means that nobody waits yet, and the poll
            // goes on.
            waiting = scalar(QStringLiteral(
                "SELECT COALESCE(MAX(pid), 0) FROM pg_stat_activity WHERE datname = "
                "current_database() AND wait_event_type = 'Lock' AND backend_type = 'client backend'"));
            return waiting != 0;
        });
        // EXPECT rather than ASSERT: the test has to go on to the rollback and waitpid, or the
        // child would be left unreaped.
        EXPECT_NE(waiting, 0) << "the path never waited on the ledger's row";
        // For advisory locks taken with two keys, pg_locks shows objsubid 2 and the first key in
        // classid. The number must stay equal to the first key the stock lock uses. One granted
        // lock is expected, as each bill here has a single item.
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE pid = ? AND granted AND locktype = "
                                  "'advisory' AND objsubid = 2 AND CAST(classid AS bigint) = 1398033225"),
                   {int(waiting)}),
            1)
            << "no stock lock held while waiting for the books";
        // Must come before waitpid: the child waits for this row, so waiting for the child first
        // would never end.
        held.rollback();
        int status = 0;
        waitpid(child, &status, 0);
        // The status is printed on failure, so a refusal (2) can be told from an exception (3).
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
    }
}

DRAV_DB_TEST_KINDS(EditRaces);
