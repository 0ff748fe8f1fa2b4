/*
 * Checks that cancelling a bill keeps its rows but zeroes their figures, moves the old figures to
 * the org columns, and takes back stock and ledger postings. Most tests save a bill, call
 * cancelShown and compare the outcome and the tables; where a refusal must change nothing, a text
 * snapshot from state() is taken before and after. Messages have to be queued on prompt before the
 * call that shows them. One test runs a second connection in a thread to make two cancellations
 * meet on the same row, and the last runs cancellation and deletion against the old-bill lock.
 */
#include "OpsFixture.h"

#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillNumber.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/db/Connection.h"

#include <future>
#include <thread>

using namespace drav;
using namespace drav::test;

namespace {

class CancelBill : public OpsTest {
protected:
    // The order matters: the first five names are the columns set to zero, the last five the
    // columns that receive their old values. Names must match the row maps' keys exactly, because
    // a missing key reads as 0 and would pass the zero check unnoticed.
    QString zeroedAndOrg() const
    {
        return QStringLiteral("qty qty2 qty3 amt amtaftertax orgqty orgqty2 orgqty3 orgamt orgamtaftertax");
    }
    // Everything that a cancellation changes in the bill, its rows, stock and books, as text.
    QStringList state()
    {
        // Plain text lets one comparison cover five kinds of data and shows the differing line
        // when it fails. The queries are ordered because SQL promises no row order otherwise.
        QStringList out;
        for (const auto &r : rowsOf(QStringLiteral("SELECT * FROM bill ORDER BY billno, tc")))
            out << QStringLiteral("bill %1 %2 %3 %4")
                       .arg(r["billno"].toString(), r["amt"].toString(), r["cancelbill"].toString(),
                            r["orgamt"].toString());
        for (const auto &r : rowsOf(QStringLiteral("SELECT * FROM billtr ORDER BY billno, sno")))
            out << QStringLiteral("billtr %1 %2 %3")
                       .arg(r["billno"].toString(), r["qty"].toString(), r["orgqty"].toString());
        for (const auto &r : rowsOf(QStringLiteral("SELECT * FROM billhd ORDER BY billno, hcode")))
            out << QStringLiteral("billhd %1 %2").arg(r["amtval"].toString(), r["orgamtval"].toString());
        for (const char *item : {"A1", "B2", "C3"})
            out << QStringLiteral("stock %1 %2")
                       .arg(QLatin1String(item))
                       .arg(balance(QString::fromLatin1(item)));
        out << QStringLiteral("accounts %1 party %2")
                   .arg(count(QStringLiteral("accounts")))
                   .arg(ledgerBalance("PARTY"));
        // Counting the history rows as well reveals a refused cancellation that left its copies
        // behind.
        out << QStringLiteral("history %1 %2")
                   .arg(count(QStringLiteral("Manulbill_Trigger_History")))
                   .arg(count(QStringLiteral("billtr_History")));
        return out;
    }
};

TEST_P(CancelBill, ZeroesTheBillInPlaceAndTakesBackStockAndPostings)
{
    saveBill(QStringLiteral("S1"), QStringLiteral("SA"), 3);
    // Another code's bill of the same number is another bill.
    saveBill(QStringLiteral("S1"), QStringLiteral("SR"), 1, false);
    // The sale takes one A1 and the return gives one back, so A1 stands at 100 now and must reach
    // 101 once the sale alone is cancelled.
    ASSERT_EQ(balance("A1"), 100 - 1 + 1);
    ASSERT_EQ(balance("B2"), 98);
    // Quantities 1, 2 and 3 at 10 make 60, and 12 percent tax adds 7.2.
    ASSERT_NEAR(ledgerBalance("PARTY"), 67.2, 0.001);
    // Taken before the cancellation and ordered by sno, so that before[i] and after[i] below are
    // the same row.
    const QList<QVariantMap> before =
        rowsOf(QStringLiteral("SELECT * FROM billtr WHERE billno = 'S1' AND tc = 'SA' ORDER BY sno"));

    EXPECT_EQ(cancelShown({QStringLiteral("S1"), QStringLiteral("SA")}, QStringLiteral("Wrong patient")),
              CancelOutcome::Cancelled);

    const QVariantMap bill =
        rowsOf(QStringLiteral("SELECT * FROM bill WHERE billno = 'S1' AND tc = 'SA'")).first();
    // These bill figures go to zero; the checks that follow find the old ones under the same names
    // with org in front.
    for (const char *zero :
         {"amt", "gtot", "ramt", "totqty", "staxp", "staxamt", "billgrossamt", "billdiscount"})
        EXPECT_EQ(bill[zero].toDouble(), 0) << zero;
    EXPECT_NEAR(bill["orgamt"].toDouble(), 60, 0.001);
    EXPECT_NEAR(bill["orgramt"].toDouble(), 67.2, 0.001);
    EXPECT_EQ(bill["orgtotqty"].toDouble(), 6);
    EXPECT_EQ(bill["orgstaxp"].toDouble(), 12);
    EXPECT_NEAR(bill["orgstaxamt"].toDouble(), 7.2, 0.001);
    // Gross 64 less discount 4 gives the 60 kept in orgamt.
    EXPECT_EQ(bill["orgbillgrossamt"].toDouble(), 64);
    EXPECT_EQ(bill["orgbilldiscount"].toDouble(), 4);
    EXPECT_EQ(bill["cancelbill"].toInt(), 1);
    EXPECT_EQ(bill["reason"].toString(), QStringLiteral("Wrong patient"));
    EXPECT_FALSE(bill["canceldate"].isNull());

    for (const auto &h : rowsOf(QStringLiteral("SELECT * FROM billhd WHERE billno = 'S1' AND tc = 'SA'"))) {
        EXPECT_EQ(h["amtval"].toDouble(), 0);
        EXPECT_EQ(h["orgamtval"].toDouble(), 7.5);
    }

    const QList<QVariantMap> after =
        rowsOf(QStringLiteral("SELECT * FROM billtr WHERE billno = 'S1' AND tc = 'SA' ORDER BY sno"));
    // Stops here on a wrong count, since the loop indexes three rows.
    ASSERT_EQ(after.size(), 3);
    const QStringList changed = zeroedAndOrg().split(QLatin1Char(' '));
    for (int i = 0; i < 3; ++i) {
        // Takes the five zeroed names from the front of the list.
        for (const QString &zero : changed.mid(0, 5))
            EXPECT_EQ(after[i][zero].toDouble(), 0) << zero.toStdString();
        EXPECT_EQ(after[i]["orgqty"].toDouble(), before[i]["qty"].toDouble());
        EXPECT_EQ(after[i]["orgqty2"].toDouble(), before[i]["qty2"].toDouble());
        EXPECT_EQ(after[i]["orgqty3"].toDouble(), before[i]["qty3"].toDouble());
        EXPECT_EQ(after[i]["orgamt"].toDouble(), before[i]["amt"].toDouble());
        EXPECT_EQ(after[i]["orgamtaftertax"].toDouble(), before[i]["amtaftertax"].toDouble());
        // Every other column (tax, gross, company, user, cancel mark...) stays as it was.
        for (auto it = before[i].cbegin(); it != before[i].cend(); ++it)
            if (!changed.contains(it.key())) {
                // Compared as variants, not numbers, so a change from null to zero or to an empty
                // text also has a chance to show.
                EXPECT_EQ(after[i][it.key()], it.value()) << it.key().toStdString();
            }
    }

    EXPECT_EQ(balance("A1"), 101); // the sale return's row stays
    EXPECT_EQ(balance("B2"), 100);
    EXPECT_EQ(balance("C3"), 100);
    EXPECT_EQ(scalar("SELECT balance2 FROM item WHERE code = 'A1'"), 50 + 1); // the SR row's stays
    EXPECT_EQ(count("item_Batch_Detail", "icode = 'B2'"), 0);
    // The books no longer hold the bill: its lines are gone and the ledgers are back where they were.
    EXPECT_EQ(count("accounts", "billno = 'S1' AND tc = 'SA'"), 0);
    EXPECT_EQ(ledgerBalance("PARTY"), 0);
    EXPECT_EQ(ledgerBalance("SALES"), 0);
    // The history holds the bill and its rows as they were before.
    EXPECT_EQ(count("Manulbill_Trigger_History", "billno = 'S1' AND tc = 'SA' AND amt = 60"), 1);
    // The condition on qty proves the order of work: copies made after the zeroing would hold 0
    // and not be counted.
    EXPECT_EQ(count("billtr_History", "billno = 'S1' AND tc = 'SA' AND qty > 0"), 3);
    // The sale return of the same number is untouched.
    EXPECT_EQ(count("bill", "billno = 'S1' AND tc = 'SR' AND (CancelBill IS NULL OR CancelBill <> 1)"), 1);

    // A second run that went through would overwrite orgamt and orgqty with the zeros now in amt
    // and qty, and the original figures would be lost. The snapshot must therefore be the same
    // after the refusal.
    const QStringList cancelled = state();
    prompt.expectMessage(QStringLiteral("This Bill is already Cancelled..."));
    EXPECT_EQ(cancelShown({QStringLiteral("S1"), QStringLiteral("SA")}, QStringLiteral("again")),
              CancelOutcome::AlreadyCancelled);
    EXPECT_EQ(state(), cancelled);
}

TEST_P(CancelBill, RowAlreadyMarkedCancelledKeepsItsMarkAndMovesNoStock)
{
    saveBill(QStringLiteral("S1"), QStringLiteral("SA"), 2, false);
    // The second row (B2, qty 2) was cancelled on its own earlier; its stock went back then.
    plantStock([&] {
        conn().execute("UPDATE billtr SET \"cancel\" = 'Y' WHERE billno = 'S1' AND icode = 'B2'");
        // Saving took B2 from 100 to 98 and this puts it at 100 again, as the earlier cancellation
        // of the row would have.
        conn().execute("UPDATE item SET balance = balance + 2 WHERE code = 'B2'");
    });
    EXPECT_EQ(cancelShown({QStringLiteral("S1"), QStringLiteral("SA")}, QStringLiteral("r")),
              CancelOutcome::Cancelled);
    EXPECT_EQ(balance("A1"), 100);
    // Still 100: giving back the marked row's 2 units once more would make it 102.
    EXPECT_EQ(balance("B2"), 100);
    // The marked row is zeroed and its quantity kept like the others; its mark merely stops the
    // stock movement.
    EXPECT_EQ(count("billtr", "icode = 'B2' AND \"cancel\" = 'Y' AND qty = 0 AND OrgQty = 2"), 1);
}

TEST_P(CancelBill, PurchaseTakesItsReceiptBack)
{
    saveBill(QStringLiteral("P1"), QStringLiteral("PU"), 2, true, QStringLiteral("SUPP"));
    // A purchase adds stock, so its cancellation has to subtract: B2 goes from 100 to 102 and
    // back, and the batch record that came with the receipt goes too.
    ASSERT_EQ(balance("B2"), 102);
    ASSERT_EQ(count("item_Batch_Detail", "icode = 'B2'"), 1);
    EXPECT_EQ(cancelShown({QStringLiteral("P1"), QStringLiteral("PU")}, QStringLiteral("r")),
              CancelOutcome::Cancelled);
    EXPECT_EQ(balance("A1"), 100);
    EXPECT_EQ(balance("B2"), 100);
    EXPECT_EQ(count("item_Batch_Detail", "icode = 'B2'"), 0);
    EXPECT_EQ(ledgerBalance("SUPP"), 0);
}

TEST_P(CancelBill, BillWithoutRowsIsCancelledWithoutAnItemStep)
{
    // Zero rows and no postings leave just the bill itself to mark.
    saveBill(QStringLiteral("S9"), QStringLiteral("SA"), 0, false);
    EXPECT_EQ(cancelShown({QStringLiteral("S9"), QStringLiteral("SA")}, QString()), CancelOutcome::Cancelled);
    EXPECT_EQ(count("bill", "billno = 'S9' AND CancelBill = 1"), 1);
    EXPECT_EQ(count("billtr_History"), 0);
}

TEST_P(CancelBill, RefusalsChangeNothing)
{
    saveBill(QStringLiteral("S1"), QStringLiteral("SA"), 3);
    // Taken once and used for both refusals below, because neither may alter anything.
    const QStringList saved = state();

    prompt.expectMessage(QStringLiteral("Sorry this Billno S7 is not found  "));
    EXPECT_EQ(cancelShown({QStringLiteral("S7"), QStringLiteral("SA")}, QStringLiteral("r")),
              CancelOutcome::NotFound);
    EXPECT_EQ(state(), saved);

    // A locked ledger refuses before anything is removed, and the whole cancellation rolls back.
    lockLedger(QStringLiteral("PARTY"));
    // The ledger's own message comes first and the general refusal second; they are queued in that
    // order.
    prompt.expectMessage(QStringLiteral(" is locked upto "));
    prompt.expectMessage(
        QStringLiteral("Sorry this transaction cannot be completed as this will delete the locked client"));
    EXPECT_EQ(cancelShown({QStringLiteral("S1"), QStringLiteral("SA")}, QStringLiteral("r")),
              CancelOutcome::Refused);
    EXPECT_EQ(state(), saved);
}

TEST_P(CancelBill, SecondPcThatCancelsFirstWins)
{
    saveBill(QStringLiteral("S1"), QStringLiteral("SA"), 1);
    // Another PC marks the bill cancelled in a transaction it commits a moment after this PC has read the
    // bill as live: this PC's work then finds no live bill to mark and changes nothing.
    std::promise<void> marked;
    // Built on this PC's connection before the thread starts, so that the other side can tell when
    // this connection is waiting for a lock.
    const LockWaitProbe mine(conn());
    std::thread otherPc([this, &marked, wait = mine.handle()] {
        auto other = Connection::open(connSpec());
        // The open transaction keeps the updated row locked until commit, which is what holds up
        // this PC's own update.
        Transaction tx(*other);
        other->execute("UPDATE bill SET CancelBill = 1 WHERE billno = 'S1' AND tc = 'SA'");
        // Signalled after the update, so the row is already locked when this PC begins.
        marked.set_value();
        // Committed once this PC's cancellation waits for it.
        EXPECT_TRUE(wait.waitUntilWaiting()) << "this PC's cancellation never waited for the other's";
        tx.commit();
    });
    // Without this wait this PC could reach the row first and cancel the bill itself.
    marked.get_future().wait();
    prompt.expectMessage(QStringLiteral("This Bill is already Cancelled..."));
    EXPECT_EQ(cancelShown({QStringLiteral("S1"), QStringLiteral("SA")}, QStringLiteral("r")),
              CancelOutcome::AlreadyCancelled);
    // Joined before the test ends: the thread uses marked by reference, and destroying a joinable
    // std::thread terminates the program.
    otherPc.join();
    // The other PC set nothing but the mark, so the sold unit is still out and the two postings
    // still stand. Any other figure would mean that this PC's work was not rolled back.
    EXPECT_EQ(balance("A1"), 99);
    EXPECT_EQ(count("accounts"), 2);
    EXPECT_EQ(count("Manulbill_Trigger_History"), 0);
}

// The old-bill lock refuses the cancellation and the deletion of a locked bill, whoever calls them, and
// changes nothing; a manager passes, and so does a bill inside the open days.
TEST_P(CancelBill, ALockedBillIsNeitherCancelledNorDeleted)
{
    // One row is a setting with its value, the user's level and whether both operations must be
    // refused.
    struct LockCase {
        const char *code;
        const char *value;
        UserLevel level;
        bool refused;
    };
    // The bills are dated 10/Apr/2024: well over a day old.
    const LockCase cases[] = {
        {"sylkallprev", "Y", UserLevel::User, true},
        {"sylklstnody", "1", UserLevel::User, true},
        {"sylkallprev", "Y", UserLevel::Manager, false},
        {"sylklstnody", "100000", UserLevel::User, false},
    };
    const QString valueCol = conn().dialect().quoteIdent(QStringLiteral("value"));
    int n = 0;
    for (const LockCase &c : cases) {
        ++n;
        // Both codes are removed first, so that a round is judged by its own setting and not by
        // one left from the round before.
        conn().execute(QStringLiteral("delete from systun where code in ('sylkallprev', 'sylklstnody')"));
        conn().execute(QStringLiteral("insert into systun (code, %1) values (?, ?)").arg(valueCol),
                       {QString::fromLatin1(c.code), QString::fromLatin1(c.value)});
        app().userLevel = c.level;
        // Cancelled and refused bills stay in the table, so every round needs fresh numbers: C1
        // and D1, then C2 and D2. Two bills are used because both operations need a live one.
        const QString cancelled = QStringLiteral("C%1").arg(n);
        const QString deleted = QStringLiteral("D%1").arg(n);
        saveBill(cancelled, QStringLiteral("SA"), 1);
        saveBill(deleted, QStringLiteral("SA"), 1);
        // Taken after both bills are saved, since saving itself changes stock and books.
        const QStringList saved = state();
        if (c.refused) {
            // Queued in the order of the calls below, cancellation first.
            prompt.expectMessage(QStringLiteral("This bill is locked and cannot be cancelled"));
            prompt.expectMessage(QStringLiteral("This bill is locked and cannot be deleted"));
        }
        EXPECT_EQ(cancelShown({cancelled, QStringLiteral("SA")}, QStringLiteral("r")),
                  c.refused ? CancelOutcome::Refused : CancelOutcome::Cancelled)
            << n;
        const Outcome deletion = deleteBill(conn(), deleted, QStringLiteral("SA"));
        // deleteBill only returns its notices; they must be shown for the prompt to meet the
        // expected one.
        showNotices(deletion);
        EXPECT_EQ(deletion.done, !c.refused) << n;
        if (c.refused) {
            EXPECT_EQ(state(), saved) << n;
        }
        // Fails when an expected message did not appear, which the outcome alone would not reveal.
        EXPECT_TRUE(prompt.allAnswered()) << n;
    }
    // The level belongs to the application object and not to this test, so it is put back.
    app().userLevel = UserLevel::User;
}

} // namespace

DRAV_DB_TEST_KINDS(CancelBill);
