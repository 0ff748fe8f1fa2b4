/*
 * Checks which dates stop a posting or a deletion, and what a deletion takes back when nothing
 * stops it. Two kinds of lock are tried: period limits held in settings, and lock dates kept per
 * ledger, which count only while sylmclosing is Y. The tests work on the same two ledgers and one
 * item, and the bill deletion tests start from the same saved bill. After a refused posting or
 * bill deletion the tables are counted again, because nothing in them may have changed.
 */
#include "PostingFixture.h"

#include "accounts/posting/LockDates.h"
#include "accounts/posting/PostingDelete.h"
#include "accounts/posting/VoucherPosting.h"
#include "core/AppError.h"
#include "stock/BillItemPosting.h"
#include "support/OutcomeTexts.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

namespace {

class LocksAndDeletion : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        addLedger("PARTY", "Ram Medicos");
        addLedger("SALES");
        rows::item("PCM").set({{"balance", 100}, {"balance2", 10}, {"balance3", 1}}).insert(conn());
    }
    // Sale bill S1 of 15/03/2019: its row, two item rows, a head and a voucher.
    void saveBill()
    {
        rows::bill("S1", "SA").acode("PARTY").set("ramt", 50).insert(conn());
        rows::billtr("S1", "SA", "PCM").qty(5).set({{"qty2", 1}, {"qty3", 0}}).stockMark("I").insert(conn());
        // This row is cancelled, so the stock update below leaves it out. Deleting the bill must
        // add back 5 and not 12: 95 becomes 100, while counting this row would give 107.
        rows::billtr("S1", "SA", "PCM")
            .qty(7)
            .set({{"qty2", 0}, {"qty3", 0}})
            .stockMark("I")
            .cancel("Y")
            .insert(conn());
        // The item rows are inserted directly, so their effect on stock is written by hand: 100 -
        // 5 = 95 and 10 - 1 = 9.
        plantStock([&] {
            conn().execute(
                "update item set balance = balance - 5, balance2 = balance2 - 1 where code = 'PCM'");
        });
        conn().execute("insert into billhd (billno, tc, hcode) values ('S1','SA','DISC')");
        // Another bill with the same number under another code is a different bill.
        rows::bill("S1", "PU").acode("PARTY").set("ramt", 9).insert(conn());
        QList<Voucher> v{line("SA9C1001", "PARTY", "D", 50, "2019-03-15 11:00:00", "SA"),
                         line("SA9C1001", "SALES", "C", 50, "2019-03-15 11:00:00", "SA")};
        for (auto &l : v)
            l.billNo = QStringLiteral("S1");
        EXPECT_TRUE(postVoucher(v, {}, "S1", "SA").isEmpty());
    }
};

TEST_P(LocksAndDeletion, PeriodLimitsCompareWholeDays)
{
    struct Case {
        const char *before, *after;
        QDateTime date;
        bool allowed;
    };
    // A limit's own day is allowed: with an upper limit of 31/03/2020, 18:30 on that day passes
    // and 00:00 on 1 April does not. An empty limit, text that is not a date and 01/01/1980 block
    // nothing, so the dates in 1979 pass.
    const Case cases[] = {
        {"", "", QDateTime(QDate(1970, 1, 1), QTime(0, 0)), true},
        {"01/04/2019", "", QDateTime(QDate(2019, 3, 31), QTime(23, 59)), false},
        {"01/04/2019", "", QDateTime(QDate(2019, 4, 1), QTime(0, 0)), true},
        {"", "31/03/2020", QDateTime(QDate(2020, 3, 31), QTime(18, 30)), true},
        {"", "31/03/2020", QDateTime(QDate(2020, 4, 1), QTime(0, 0)), false},
        {"01/01/1980", "", QDateTime(QDate(1979, 1, 1), QTime(0, 0)), true},
        {"not a date", "", QDateTime(QDate(1979, 1, 1), QTime(0, 0)), true},
    };
    for (const Case &c : cases) {
        // Both limits are written for each case, so one left from the case before cannot decide
        // this one.
        setTun("sylmlockdtb", c.before);
        setTun("sylmlockdta", c.after);
        EXPECT_EQ(chkLockDates(c.date), c.allowed) << c.before << c.after;
    }
    // The last case left the upper limit empty, so only the lower one can refuse here.
    setTun("sylmlockdtb", "01/04/2019");
    EXPECT_FALSE(chkLockDates(QDateTime(QDate(2019, 3, 31), QTime(0, 0))));
    EXPECT_EQ(lockDatesRefusal(QDateTime(QDate(2019, 3, 31), QTime(0, 0))),
              "Transaction is not allowed before 01/04/2019 ");
}

TEST_P(LocksAndDeletion, LockedLedgerRefusesPostingsOnOrBeforeItsDay)
{
    lockLedger("PARTY", QDate(2018, 3, 31));
    lockLedger("PARTY", QDate(2019, 3, 31));
    // Of the two locks the later day counts, and it runs to 23:59. A ledger without a lock gets
    // 01/01/1800, which is earlier than the postings made here.
    EXPECT_EQ(getClientLockDate("PARTY"), QDateTime(QDate(2019, 3, 31), QTime(23, 59)));
    EXPECT_EQ(getClientLockDate("SALES"), QDateTime(QDate(1800, 1, 1), QTime(0, 0)));

    // Without the setting the locks do not apply.
    EXPECT_TRUE(
        clientLockRefusals("PARTY", {}, "JV", "V1", QDateTime(QDate(2019, 1, 1), QTime(0, 0))).isEmpty());
    setTun("sylmclosing", "Y");
    // 23:59:30 is past the lock's 23:59:00 but still on the locked day, so it must be refused.
    QList<Voucher> v{line("V1", "PARTY", "D", 10, "2019-03-31 23:59:30"),
                     line("V1", "SALES", "C", 10, "2019-03-31 23:59:30")};
    try {
        (void)postVoucher(v, {}, QString(), QString());
        ADD_FAILURE() << "posted on a locked ledger";
    } catch (const Refusal &r) {
        const QStringList texts = noticeTexts(refusedOutcome(r));
        ASSERT_EQ(texts.size(), 3);
        EXPECT_TRUE(texts[0].startsWith("Sorry this client is locked upto 31/03/2019"))
            << texts[0].toStdString();
        EXPECT_EQ(texts[1], "Cannot save this transaction as this violates the Lock date for client ");
        EXPECT_TRUE(texts[2].startsWith("Error in voucher posting V11024  Cannot save this transaction"));
    }
    EXPECT_EQ(count("accounts"), 0);

    // Midnight of the next day is the first moment past the locked day, so the same voucher now
    // posts.
    for (auto &l : v)
        l.voucherDate = QStringLiteral("2019-04-01 00:00:00");
    EXPECT_TRUE(postVoucher(v, {}, QString(), QString()).isEmpty());
    EXPECT_EQ(count("accounts"), 2);
    EXPECT_DOUBLE_EQ(balanceOf("PARTY"), 10);
}

TEST_P(LocksAndDeletion, RepostingADocumentWithALockedRowIsRefused)
{
    QList<Voucher> v{line("V2", "PARTY", "D", 10, "2019-03-15 10:00:00"),
                     line("V2", "SALES", "C", 10, "2019-03-15 10:00:00")};
    EXPECT_TRUE(postVoucher(v, {}, QString(), QString()).isEmpty());
    lockLedger("PARTY", QDate(2019, 3, 31));
    lockLedger("SALES", QDate(2019, 3, 31));
    setTun("sylmclosing", "Y");
    // The new date is past both locks, so only the stored rows of 15 March can cause the refusal.
    for (auto &l : v)
        l.voucherDate = QStringLiteral("2019-04-20 10:00:00");
    // The check looks at the rows the posting replaces: found by voucher code whatever their code.
    // Each locked ledger's message, then the refusal and the line naming the voucher.
    try {
        (void)postVoucher(v, {}, QString(), QString());
        ADD_FAILURE() << "reposted a locked row";
    } catch (const Refusal &r) {
        const QStringList texts = noticeTexts(refusedOutcome(r));
        ASSERT_EQ(texts.size(), 4) << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts[0].startsWith("Sorry  client (PARTY)Ram Medicos is locked upto 31/03/2019"));
        EXPECT_TRUE(texts[1].startsWith("Sorry  client (SALES)"));
        EXPECT_TRUE(texts[2].contains("violates the Lock date"));
        EXPECT_TRUE(texts[3].startsWith("Error in voucher posting V2"));
    }
    // Both March rows must survive the refusal: a repost that lost the old voucher would leave 0
    // here.
    EXPECT_EQ(count("accounts", "vdate < ?", {QDateTime(QDate(2019, 4, 1), QTime(0, 0))}), 2);
}

TEST_P(LocksAndDeletion, DeletingABillWithALockedPostingChangesNothing)
{
    saveBill();
    lockLedger("PARTY", QDate(2019, 3, 31));
    setTun("sylmclosing", "Y");
    const Outcome deleted = DELETEBILLENTRY("S1", TxCode::Sale);
    EXPECT_FALSE(deleted.done);
    const QStringList texts = noticeTexts(deleted);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].startsWith("Sorry  client (PARTY)"));
    EXPECT_EQ(texts[1], "Sorry this transaction cannot be completed as this will delete the locked client");
    EXPECT_EQ(texts[2], "Sorry this Bill cannot be deleted ");
    // There are two bills because S1 exists under both SA and PU. The stock stays at 95, since the
    // sale of 5 still stands.
    EXPECT_EQ(count("bill"), 2);
    EXPECT_EQ(count("billtr"), 2);
    EXPECT_EQ(count("billhd"), 1);
    EXPECT_EQ(count("accounts"), 2);
    EXPECT_DOUBLE_EQ(balanceOf("PARTY"), 50);
    EXPECT_DOUBLE_EQ(scalar("select balance from item where code = 'PCM'"), 95);
}

TEST_P(LocksAndDeletion, DeletingABillUndoesItsStockAndBalances)
{
    saveBill();
    setTun("SYISCHBASE", "Y");
    // C7 refers to S1 through OURBILLNO. With SYISCHBASE at Y, deleting S1 must keep this bill and
    // blank its reference.
    rows::bill("C7", "CS").set("OURBILLNO", "S1").insert(conn());
    EXPECT_TRUE(DELETEBILLENTRY("S1", TxCode::Sale).done);
    EXPECT_EQ(count("bill", "tc = 'SA'"), 0);
    EXPECT_EQ(count("bill", "tc = 'PU'"), 1); // same number, other code: another bill
    // Counts cannot be negative, so a sum of 0 shows that each of the three tables is empty.
    EXPECT_EQ(count("billtr") + count("billhd") + count("accounts"), 0);
    EXPECT_DOUBLE_EQ(balanceOf("PARTY"), 0);
    EXPECT_DOUBLE_EQ(balanceOf("SALES"), 0);
    EXPECT_DOUBLE_EQ(scalar("select balance from item where code = 'PCM'"),
                     100); // the cancelled row never counted
    EXPECT_DOUBLE_EQ(scalar("select balance2 from item where code = 'PCM'"), 10);
    EXPECT_EQ(count("bill", "billno = 'C7' and COALESCE(OURBILLNO,'') = ''"), 1);
}

TEST_P(LocksAndDeletion, DelPostingsSelectsByVoucherAndCode)
{
    QList<Voucher> a{line("V9", "PARTY", "D", 10), line("V9", "SALES", "C", 10)};
    EXPECT_TRUE(postVoucher(a, {}, QString(), QString()).isEmpty());
    // Giving the two rows of V9 different codes lets the first deletion match only the PARTY row.
    // SALES keeps its -10 until the second deletion.
    conn().execute("update accounts set tc = 'CR' where acode = 'SALES'");
    EXPECT_TRUE(delPostings("V9", "JV", QString()).done);
    EXPECT_EQ(count("accounts"), 1);
    EXPECT_DOUBLE_EQ(balanceOf("PARTY"), 0);
    EXPECT_TRUE(delPostings("V9", "", QString()).done); // a blank code removes every row of the voucher
    EXPECT_EQ(count("accounts"), 0);
    EXPECT_DOUBLE_EQ(balanceOf("SALES"), 0);
    // A blank transaction code widens the deletion to the whole voucher, but a blank voucher code
    // is refused, even when it is a space.
    const Outcome blank = delPostings(" ", "JV", QString());
    EXPECT_FALSE(blank.done);
    EXPECT_EQ(noticeTexts(blank), QStringList{"Cannot delete the blank voucher code "});
}

TEST_P(LocksAndDeletion, StockSigns)
{
    // Codes match whatever their case or surrounding spaces. A return has the opposite sign of the
    // document it reverses: SA is -1 and SR +1, PU is +1 and PR -1. JV gives 0.
    EXPECT_EQ(getTcSign(" sa"), -1);
    EXPECT_EQ(getTcSign(" PU "), 1);
    EXPECT_EQ(getTcSign("SR"), 1);
    EXPECT_EQ(getTcSign("PR"), -1);
    EXPECT_EQ(getTcSign("JV"), 0);
    // A null mark gives 0, the same as the unknown mark X.
    EXPECT_EQ(getRiSign(QVariant()), 0);
    EXPECT_EQ(getRiSign(" i"), -1);
    EXPECT_EQ(getRiSign("S"), 1);
    EXPECT_EQ(getRiSign("X"), 0);
}

} // namespace

DRAV_DB_TEST_KINDS(LocksAndDeletion);
