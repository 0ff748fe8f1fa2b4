#include "ReceiptsFixture.h"

#include "accounts/receipts/BillPayments.h"
#include "accounts/receipts/Collection.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/db/Dialect.h"
#include "support/OutcomeTexts.h"

using namespace drav;
using namespace drav::test;

namespace {

class Collections : public ReceiptsTest {
protected:
    void SetUp() override
    {
        ReceiptsTest::SetUp();
        addLedger("PARTY");
        for (const char *no : {"B1", "B2", "B3", "B4"})
            addBill(QString::fromLatin1(no), 100, at(15, 9), "PARTY");
    }
    // A receipt paying the bills in full, taken at `when`.
    QString pay(const QStringList &billNos, const QDateTime &when)
    {
        ReceiptEntry e;
        for (const QString &no : billNos) {
            BillPayment p;
            p.billno = no;
            p.amount = 100;
            e.bills << p;
        }
        e.amount = 100.0 * billNos.size();
        e.mode = "C";
        e.ledger = "PARTY";
        e.payer = "RAM";
        e.payDate = when;
        const ReceiptSave saved = saveBillReceipt(e); // as the receipt window saves it
        showNotices(saved.outcome);
        return saved.rectno;
    }
    QStringList unpaid()
    {
        QStringList nos;
        for (const UnpaidBill &b : unpaidSaleBills(payRange(PayRange::Typed, QDate(2019, 4, 30))))
            nos << b.billNo;
        return nos;
    }
    Collection dayCollection(bool showCancelled = false)
    {
        CollectionFilter f = collectionRange(at(16, 0), at(16, 0), false);
        f.showCancelled = showCancelled;
        return loadCollection(f);
    }
};

TEST_P(Collections, AReceiptOfThreeBillsIsOneRowCountedOnce)
{
    ASSERT_EQ(pay({"B3", "B1", "B2"}, at(16, 10)), "REC000001");
    ASSERT_EQ(pay({"B4"}, at(16, 11)), "REC000002");
    const Collection c = dayCollection();
    ASSERT_EQ(c.receipts.size(), 2);
    EXPECT_EQ(c.receipts[0].billList(), "B1,B2,B3");
    EXPECT_EQ(c.receipts[0].user, "CLERK");
    EXPECT_DOUBLE_EQ(c.total, 400);
    EXPECT_EQ(c.creditBills.size(), 0); // the bills are of another day
    const Collection billDay = loadCollection(collectionRange(at(15, 0), at(15, 0), false));
    EXPECT_EQ(billDay.creditBills.size(), 4);
    EXPECT_DOUBLE_EQ(billDay.creditTotal, 400);
}

TEST_P(Collections, WholeDaysOrTheMinutesOfThePickers)
{
    pay({"B1"}, at(16, 23, 59));
    conn().execute("update drav_Payment set paydate = ?", {at(16, 23, 59, 30)});
    pay({"B2"}, at(17, 0, 0));
    EXPECT_EQ(dayCollection().receipts.size(), 1);
    const CollectionFilter timed = collectionRange(at(16, 23, 0, 40), at(16, 23, 59, 10), true);
    EXPECT_EQ(timed.from, at(16, 23, 0));
    EXPECT_EQ(loadCollection(timed).receipts.size(), 1);
    CollectionFilter other = collectionRange(at(16, 0), at(17, 0), false);
    other.users = {"SOMEONE"};
    EXPECT_TRUE(loadCollection(other).receipts.isEmpty());
}

TEST_P(Collections, CancellingAReceiptRestoresTheBooksAndTheBill)
{
    ASSERT_EQ(pay({"B1", "B2", "B3"}, at(16, 10)), "REC000001");
    ASSERT_EQ(pay({"B4"}, at(16, 11)), "REC000002");
    EXPECT_DOUBLE_EQ(balanceOf("CASH"), 400);
    EXPECT_EQ(cancelReceipts({{"REC000001", " wrong patient "}}).cancelled, 1);
    EXPECT_DOUBLE_EQ(scalar("select amt from drav_Payment where rectno = 'REC000001'"), 0);
    EXPECT_EQ(text("select cancelreason from drav_Payment where rectno = 'REC000001' and iscanceled = 1 and "
                   "canceluser = 'CLERK'"),
              "wrong patient");
    EXPECT_EQ(count("paymenttr", "rectno = 'REC000001' and amount = 0 and iscanceled = 1"), 3);
    EXPECT_EQ(count("accounts", "vcode = 'REC000001'"), 0);
    EXPECT_DOUBLE_EQ(balanceOf("CASH"), 100);
    EXPECT_DOUBLE_EQ(balanceOf("PARTY"), -100);
    EXPECT_EQ(unpaid(), QStringList({"B1", "B2", "B3"}));
    EXPECT_EQ(dayCollection().receipts.size(), 1);
    EXPECT_DOUBLE_EQ(dayCollection().total, 100);
    EXPECT_EQ(dayCollection(true).receipts.size(), 2);

    const QString stamp = text("select canceldate from drav_Payment where rectno = 'REC000001'");
    EXPECT_EQ(cancelReceipts({{"REC000001", "again"}}).cancelled, 0); // a second save changes nothing
    EXPECT_EQ(text("select cancelreason from drav_Payment where rectno = 'REC000001'"), "wrong patient");
    EXPECT_EQ(text("select canceldate from drav_Payment where rectno = 'REC000001'"), stamp);
    EXPECT_DOUBLE_EQ(balanceOf("CASH"), 100);
}

TEST_P(Collections, ARefusalOrFailureCancelsNothing)
{
    ASSERT_EQ(pay({"B1"}, at(16, 10)), "REC000001");
    ASSERT_EQ(pay({"B2"}, at(16, 11)), "REC000002");
    app().userLevel = UserLevel::User;
    const ReceiptCancelling refused = cancelReceipts({{"REC000001", "r"}});
    EXPECT_EQ(refused.cancelled, -1);
    EXPECT_EQ(noticeTexts(refused.outcome), QStringList{"Sorry you are not allowed this Transaction"});
    app().userLevel = UserLevel::Manager;

    // The second receipt's postings cannot be removed: its ledger lies in a locked period.
    conn().execute("insert into CLIENTLOCK (acode, lockdt) values ('PARTY', ?)", {at(30, 0)});
    app().tun.put({QStringLiteral("sylmclosing"), QString(), QStringLiteral("Y")});
    conn().execute("update accounts set acode = 'CASH' where vcode = 'REC000001' and drcr = 'C'");
    const ReceiptCancelling locked = cancelReceipts({{"REC000001", "r"}, {"REC000002", "r"}});
    EXPECT_EQ(locked.cancelled, -1);
    const QStringList texts = noticeTexts(locked.outcome);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains("is locked upto"));
    EXPECT_TRUE(texts[1].startsWith("Sorry this transaction cannot be completed"));
    app().tun.put({QStringLiteral("sylmclosing"), QString(), QStringLiteral("N")});
    EXPECT_EQ(count("drav_Payment", "iscanceled = 1"), 0);
    EXPECT_EQ(count("paymenttr", "iscanceled = 1"), 0);
    EXPECT_EQ(count("accounts", "tc = 'RS'"), 4);
}

// A receipt in a locked period refuses the cancellation before its transaction opens: the lock-date
// refusal comes back to the window, and no receipt of the marked ones is cancelled.
TEST_P(Collections, TheLockDateRefusesBeforeTheTransaction)
{
    ASSERT_EQ(pay({"B1"}, at(16, 10)), "REC000001");
    ASSERT_EQ(pay({"B2"}, at(16, 11)), "REC000002");
    app().userLevel = UserLevel::Manager;
    prompt.setStrictAboutMessages(true);
    conn().execute("update drav_Payment set paydate = ? where rectno = 'REC000002'", {at(1, 10)});
    // The lock date as the settings screen writes it: the lock is read from the database.
    conn().execute(QStringLiteral("delete from systun where code = 'sylmlockdtb'"));
    conn().execute(QStringLiteral("insert into systun (code, %1) values ('sylmlockdtb', '2019-04-10')")
                       .arg(conn().dialect().quoteIdent(QStringLiteral("value"))));
    const ReceiptCancelling refused = cancelReceipts({{"REC000001", "r"}, {"REC000002", "r"}});
    EXPECT_EQ(refused.cancelled, -1);
    EXPECT_EQ(noticeTexts(refused.outcome), QStringList{"Transaction is not allowed before 10/04/2019 "});
    prompt.setStrictAboutMessages(false);
    EXPECT_EQ(count("drav_Payment", "iscanceled = 1"), 0);
    EXPECT_EQ(count("accounts", "tc = 'RS'"), 4);
    EXPECT_DOUBLE_EQ(balanceOf("CASH"), 200);
}

} // namespace

DRAV_DB_TEST_KINDS(Collections);
