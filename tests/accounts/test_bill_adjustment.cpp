#include "VoucherFixture.h"

#include "accounts/vouchers/BillAdjustment.h"
#include "core/db/DbAccess.h"

using namespace drav;
using namespace drav::test;

namespace {

class BillAdjust : public VoucherTest {
protected:
    // A sale bill of the party under its own reference.
    void bill(const QString &party, const QString &ref, double amt, const QString &vcode)
    {
        conn().execute(
            "insert into accounts (vcode, tc, acode, drcr, amt, refno, vdate, narr, billno) "
            "values (?,'SA',?,'D',?,?,?,?,?)",
            {vcode, party, amt, ref, QDateTime(QDate(2019, 4, 1), QTime(0, 0)), "Bill " + ref, ref});
    }
    static QStringList refs(const QList<AdjustRow> &rows)
    {
        QStringList out;
        for (const AdjustRow &r : rows)
            out << QStringLiteral("%1=%2/%3").arg(r.refNo.trimmed()).arg(r.balance).arg(r.current);
        return out;
    }
};

TEST_P(BillAdjust, AReceiptSplitsOverTheOpenBillsAndPostsOneRowPerReference)
{
    bill("P1", "B1", 700, "S1");
    bill("P1", "B2", 300, "S2");
    bill("P1", "B0", 50, "S0");
    conn().execute("insert into accounts (vcode, tc, acode, drcr, amt, refno, vdate) values "
                   "('R0','JV','P1','C',50,'B0',?)",
                   {QDateTime(QDate(2019, 4, 2), QTime(0, 0))});
    const AdjustRequest req{.acode = "P1", .total = 1000, .kind = AdjustKind::Receipt, .vcode = "JV9DF001"};
    QList<AdjustRow> rows = loadAdjustRows(req);
    EXPECT_EQ(refs(rows), (QStringList{"B1=700/0", "B2=300/0"})) << "a settled reference is not listed";

    // Enter proposes the smaller of the balance and what is left; a second Enter keeps it.
    rows[0].current = proposedShare(rows, 0, req.total);
    rows[1].current = proposedShare(rows, 1, req.total);
    EXPECT_EQ(proposedShare(rows, 1, req.total), 300);
    EXPECT_TRUE(adjustmentComplete(req.total, rows));
    const QList<RefShare> shares = sharesOf(rows);
    ASSERT_EQ(shares.size(), 2);
    EXPECT_EQ(shares[0].refNo.trimmed(), "B1");
    EXPECT_EQ(shares[0].amount, 700);

    JournalLine party = jline("C", "P1", 1000);
    party.billWise = true;
    party.shares = shares;
    ASSERT_TRUE(saveJournalShown(draft("JV9DF001", {jline("D", "CASH", 1000), party}), today()));

    // Reopened, the voucher's own shares show and the balances leave them out.
    AdjustRequest again = req;
    again.newEntry = false;
    EXPECT_EQ(refs(loadAdjustRows(again)), (QStringList{"B1=700/700", "B2=300/300"}));
    // A new receipt finds nothing open.
    EXPECT_TRUE(loadAdjustRows(req).isEmpty());

    const Recordset lines = referenceLines("P1", "B1");
    EXPECT_EQ(lines.recordCount(), 2) << "the bill and the receipt against it";
}

TEST_P(BillAdjust, SharesCompareWithinHalfAPaisaAndTypedSharesWarn)
{
    QList<AdjustRow> rows(2);
    rows[0].refNo = "B1";
    rows[0].balance = 0.5;
    rows[0].current = 0.10;
    rows[1].refNo = onAccountRef();
    rows[1].current = 0.20;
    EXPECT_TRUE(adjustmentComplete(0.30, rows));
    EXPECT_FALSE(adjustmentComplete(0.31, rows));
    EXPECT_EQ(onAccountRef(), "     ONACC");

    struct Case {
        int row;
        double amount;
        QStringList warnings;
    };
    for (const Case &c :
         {Case{0, 0.6, {"Adjustment amount is greater than Balance ", "Adjustment amount exceeding 0.3"}},
          Case{0, 0.1, {}}, Case{1, 5, {"Adjustment amount exceeding 0.3"}}})
        EXPECT_EQ(shareWarnings(rows, c.row, c.amount, 0.30), c.warnings) << c.row << " " << c.amount;
}

TEST_P(BillAdjust, PaymentsListCreditBalancesAndNewReferences)
{
    conn().execute("insert into accounts (vcode, tc, acode, drcr, amt, refno, vdate) values "
                   "('PU1','PU','P1','C',50,'PB1',?),('PU2','PU','P1','D',20,'PB2',?)",
                   {QDateTime(QDate(2019, 4, 1), QTime(0, 0)), QDateTime(QDate(2019, 4, 1), QTime(0, 0))});
    AdjustRequest pay{
        .acode = "P1", .total = 80, .kind = AdjustKind::Payment, .newRefNo = "NEW1", .newRefAmount = 30};
    const QList<AdjustRow> rows = loadAdjustRows(pay);
    EXPECT_EQ(refs(rows), (QStringList{"PB1=50/0", "NEW1=30/30"}));
    EXPECT_TRUE(rows[1].newRef);
}

// The work list is kept per connection: two PCs loading at once each see their own party's references.
TEST_P(BillAdjust, TwoConnectionsKeepTheirOwnLists)
{
    bill("P1", "A1", 100, "S1");
    bill("P2", "Z9", 200, "S2");
    auto second = openSecond();
    const QList<AdjustRow> mine = loadAdjustRows({.acode = "P1", .total = 100});
    const QList<AdjustRow> theirs = loadAdjustRows({.acode = "P2", .total = 200}, second.get());
    EXPECT_EQ(refs(mine), QStringList{"A1=100/0"});
    EXPECT_EQ(refs(theirs), QStringList{"Z9=200/0"});
    const Recordset left = openRecordset("select BILLNO from TMPBILLTRL");
    ASSERT_EQ(left.recordCount(), 1);
    EXPECT_EQ(left.text("BILLNO").trimmed(), "A1");
}

TEST_P(BillAdjust, AChequeUsedOnTheAccountInAnotherVoucherWarns)
{
    conn().execute("insert into accounts (vcode, tc, acode, drcr, amt, chqno, vdate) values "
                   "('BR1','BR','P1','C',250,'123456',?)",
                   {QDateTime(QDate(2019, 4, 3), QTime(0, 0))});
    const auto warning = chequeWarning("123456", "P1", "BR2");
    ASSERT_TRUE(warning);
    EXPECT_TRUE(warning->startsWith("This Cheque Number is Already Received.\r\n")) << warning->toStdString();
    EXPECT_TRUE(warning->contains(" Voucher Code : BR1\r\nVoucher Date : 03/Apr/2019Cheque Amount : 250.00"))
        << warning->toStdString();
    EXPECT_FALSE(chequeWarning("123456", "P1", "BR1")) << "its own voucher";
    EXPECT_FALSE(chequeWarning("123456", "P2", "BR2")) << "another account";
}

TEST_P(BillAdjust, ALineWithNoChequeNumberMatchesNoOtherSuchLine)
{
    // Saved as a bank line whose cheque number the clerk left blank.
    conn().execute("insert into accounts (vcode, tc, acode, drcr, amt, chqno, vdate) values "
                   "('BP1','BP','P1','D',250,'',?)",
                   {QDateTime(QDate(2019, 4, 3), QTime(0, 0))});
    for (const char *typed : {"", "  "}) {
        SCOPED_TRACE(std::string("typed '") + typed + "'");
        EXPECT_FALSE(chequeWarning(typed, "P1", "BP2"));
    }
}

DRAV_DB_TEST_KINDS(BillAdjust);

} // namespace
