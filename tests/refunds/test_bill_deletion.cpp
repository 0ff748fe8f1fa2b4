/*
 * Checks that a saved bill goes only after a Yes, that refusals leave it as it was, and that a
 * purchase bill's challans are freed along with it. Each test puts its bills into the database,
 * queues the messages it expects, runs the deletion through one asking helper, then reads the
 * tables back. Messages have to be queued before the call, because the answer the deletion gets
 * comes from them. The user level and the challan release live outside the fixture, so a test that
 * changes them puts them back.
 */
#include "RefundFixture.h"

#include "billing/savedbills/BillDeletion.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/schema/Schema.h"
#include "purchase/challans/Challan.h"
#include "support/Rows.h"

#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

// The deletion as its window runs it: refusals shown, the question asked, then called again with the answer.
bool deleteSavedBillAsked(const QString &billNo, const QString &tc)
{
    // The callback can run again for the same deletion once an answer is known, so it passes the
    // same bill each time. Only `done` is kept, which makes a refusal and a No look alike to the
    // caller; the queued message tells them apart.
    return runAsking([&](const Answers &a) { return deleteSavedBill(billNo, tc, nullptr, a); }).done;
}

class BillDeletion : public RefundTest {};

} // namespace

// Deleting a 10-unit sale gives its stock back and takes its postings out, after the question, keeping the
// bill in the history.
TEST_P(BillDeletion, DeletesSaleWithItsStockAndPostings)
{
    // The 40 units of A1 in stock less the 10 sold here give the 30 checked next, and the deletion
    // has to bring back 40.
    sell(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 10, 10}});
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), 30);
    prompt.expectMessage(QStringLiteral("Are you sure You want to delete this bill"), Answer::No);
    EXPECT_FALSE(deleteSavedBillAsked(QStringLiteral("S1"), QStringLiteral("SA")));
    prompt.expectMessage(QStringLiteral("Are you sure You want to delete this bill"), Answer::Yes);
    prompt.expectMessage(QStringLiteral("Record Deleted"));
    // The trailing blank in the number must not keep S1 from being found. That it is found also
    // shows the earlier No left the bill in place.
    EXPECT_TRUE(deleteSavedBillAsked(QStringLiteral("S1 "), QStringLiteral("SA")));
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), 40);
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno = 'S1'")), 0);
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("billno = 'S1'")), 0);
    EXPECT_EQ(count(QStringLiteral("accounts"), QStringLiteral("billno = 'S1' AND tc = 'SA'")), 0);
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("CASH")), 0);
    EXPECT_TRUE(hasBillHistory(conn(), QStringLiteral("S1"), TxCode::Sale));
    EXPECT_TRUE(prompt.allAnswered());
}

// Refusals read the bill as it is now and change nothing.
TEST_P(BillDeletion, Refusals)
{
    sell(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 10, 10}});
    struct Case {
        const char *name;
        std::function<void()> arrange;
        const char *billNo;
        const char *message;
    };
    // Each arrangement is a function that runs inside the loop, not while this list is built, so a
    // case meets only its own change.
    const QList<Case> cases{
        {"user", [] { app().userLevel = UserLevel::User; }, "S1",
         "You need Manager password to access this option"},
        {"not found", [] {}, "S9", "Sorry this Billno S9 is not found"},
        {"blank", [] {}, " ", "No selected record to delete"},
        {"cancelled",
         [this] { conn().execute(QStringLiteral("UPDATE bill SET cancelbill = 1 WHERE billno = 'S1'")); },
         "S1", "As the Bill is Already Cancelled, Hence Can Not Be Deleted"},
        {"linked",
         [this] { conn().execute(QStringLiteral("UPDATE bill SET trid = 'T1' WHERE billno = 'S1'")); }, "S1",
         "CAN'T Cancel LINKED WITH ZU"},
        {"credit note",
         [this] { conn().execute(QStringLiteral("UPDATE bill SET crno = 'C1' WHERE billno = 'S1'")); }, "S1",
         "CAN'T Cancel LINKED WITH ZU"},
    };
    for (const Case &c : cases) {
        // Undoes the case before. Otherwise the bill cancelled in the fourth case would still be
        // cancelled in the fifth, and could be refused for that instead of for its link.
        conn().execute(
            QStringLiteral("UPDATE bill SET cancelbill = 0, trid = NULL, crno = NULL WHERE billno = 'S1'"));
        app().userLevel = UserLevel::Manager;
        c.arrange();
        // Only the refusal is queued, without the delete question: a refused bill is never asked
        // about.
        prompt.expectMessage(QString::fromLatin1(c.message));
        EXPECT_FALSE(deleteSavedBillAsked(QString::fromLatin1(c.billNo), QStringLiteral("SA"))) << c.name;
        EXPECT_TRUE(prompt.allAnswered()) << c.name;
    }
    app().userLevel = UserLevel::Manager;
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno = 'S1'")), 1);
    // Still 30 and not 40: none of the refused attempts gave the 10 sold units back.
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), 30);
}

// Deleting a purchase bill frees the challans it had taken over, and only those, in the deletion's own
// transaction: a refusal leaves them taken, and a failure while freeing them keeps the bill.
TEST_P(BillDeletion, PurchaseBillFreesItsChallans)
{
    struct Row {
        const char *billNo, *tc, *ourBillNo;
    };
    // P1 has taken C1 and C2. C3 is held by P2 and is there to show that another bill's challan is
    // left alone.
    for (const Row &r :
         {Row{"P1", "PU", ""}, Row{"C1", "PC", "P1"}, Row{"C2", "PC", "P1"}, Row{"C3", "PC", "P2"}})
        rows::bill(QString::fromLatin1(r.billNo), QString::fromLatin1(r.tc))
            .set("OURBILLNO", QString::fromLatin1(r.ourBillNo))
            .insert(conn());
    // A freed challan reads as an empty string whether its column is null or blank. A missing row
    // reads as "(none)", so a challan that was deleted cannot pass for a freed one.
    const auto takenBy = [this](const char *challan) {
        SqlResult q = conn().run(QStringLiteral("SELECT OURBILLNO FROM bill WHERE tc = 'PC' AND billno = ?"),
                                 {QString::fromLatin1(challan)});
        return q.next() ? q.value(0).toString().trimmed() : QStringLiteral("(none)");
    };
    const QString question = QStringLiteral("Are you sure You want to delete this bill");

    // This release fails on purpose. It is reached only after the Yes, so the question is still
    // queued, and the error has to come out to the caller.
    setPurchaseBillRelease(
        [](const QString &, Connection &) { throw AppError(1, QStringLiteral("disk full")); });
    prompt.expectMessage(question, Answer::Yes);
    EXPECT_THROW(deleteSavedBillAsked(QStringLiteral("P1"), QStringLiteral("PU")), AppError);
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno = 'P1' AND tc = 'PU'")), 1);

    setPurchaseBillRelease(&releaseChallans);
    prompt.expectMessage(question, Answer::No);
    EXPECT_FALSE(deleteSavedBillAsked(QStringLiteral("P1"), QStringLiteral("PU")));
    EXPECT_EQ(takenBy("C1"), QStringLiteral("P1"));

    prompt.expectMessage(question, Answer::Yes);
    prompt.expectMessage(QStringLiteral("Record Deleted"));
    EXPECT_TRUE(deleteSavedBillAsked(QStringLiteral("P1"), QStringLiteral("PU")));
    // The release is a setting shared by the whole test program, so it is emptied before later
    // tests run.
    setPurchaseBillRelease({});
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno = 'P1' AND tc = 'PU'")), 0);
    EXPECT_EQ(takenBy("C1"), QString());
    EXPECT_EQ(takenBy("C2"), QString());
    EXPECT_EQ(takenBy("C3"), QStringLiteral("P2"));
    EXPECT_TRUE(prompt.allAnswered());
}

DRAV_DB_TEST_KINDS(BillDeletion);
