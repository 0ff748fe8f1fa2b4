/*
 * Checks the work tables that reports read: outstanding amounts per bill reference and the lines
 * of a ledger, singly, per voucher, per month or per day. Vouchers are first posted through
 * postVoucher, then fillBillOutstanding or fillTmpLedger gathers them and returns a Recordset that
 * the tests step through. The tables belong to a connection, so a fill on one must leave another's
 * alone.
 */
#include "PostingFixture.h"

#include "accounts/posting/LedgerWork.h"
#include "accounts/posting/Outstanding.h"
#include "accounts/posting/VoucherPosting.h"
#include "accounts/posting/WorkTables.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

namespace {

class WorkTables : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        addLedger("PARTY");
        addLedger("PURC");
        addLedger("CASH");
        // The bill number P1 exists twice, once as PU and once as SA. The outstanding list must
        // take the party's bill from the PU one, so the number OTHER must not turn up.
        rows::bill("P1", "PU")
            .set({{"pbillno", "INV-77"}, {"ramt", 500}})
            .date("2019-04-02 00:00:00")
            .insert(conn());
        rows::bill("P1", "SA")
            .set({{"pbillno", "OTHER"}, {"ramt", 1}})
            .date("2019-04-03 00:00:00")
            .insert(conn());
    }
    // Makes a voucher of two lines for the same amount, the first ledger debited and the second
    // credited. Both lines carry the reference, so it shows up whichever of the two ledgers is
    // listed.
    void post(const QString &vcode, const QString &dr, const QString &cr, double amt, const QString &ref,
              const QString &when = QStringLiteral("2019-04-10 10:00:00"),
              const QString &tc = QStringLiteral("JV"))
    {
        QList<Voucher> v{line(vcode, dr, "D", amt, when, tc), line(vcode, cr, "C", amt, when, tc)};
        for (auto &l : v)
            l.refNo = ref;
        EXPECT_TRUE(postVoucher(v, {}, QString(), QString()).isEmpty());
    }
};

TEST_P(WorkTables, OutstandingPerReferenceWithPartyBill)
{
    // A long reference must come back whole, not cut short by a narrower column in the work table.
    const QString longRef = "REF-0123456789X"; // fifteen characters
    // On PARTY these leave P1 at 200 - 500 = -300, the long reference at -80, SETTLED at 50 - 50 =
    // 0 and the blank reference at -5.
    post("PU1", "PURC", "PARTY", 500, "P1");
    post("PY1", "PARTY", "CASH", 200, "p1"); // another case: the same reference
    post("PU2", "PURC", "PARTY", 80, longRef);
    post("PY2", "PARTY", "CASH", 50, "SETTLED");
    post("PY3", "CASH", "PARTY", 50, "SETTLED");
    post("PY4", "CASH", "PARTY", 5, "");

    Recordset rs = fillBillOutstanding("PARTY", {}, false, {}, {}, {});
    // SETTLED nets to nothing and is left out, which leaves three of the four references.
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.text("BILLNO"), ""); // lines without a reference form one group
    EXPECT_DOUBLE_EQ(rs.number("BALANCE"), -5);
    // A reference without a party bill gets 1 January 1900 as its date.
    EXPECT_EQ(rs.date("PARTYBILLDATE"), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    rs.moveNext();
    EXPECT_EQ(rs.text("BILLNO").toUpper(), "P1");
    EXPECT_DOUBLE_EQ(rs.number("BALANCE"), -300);
    // AMTBILL is the share of the document named in the call. None is named here, so it is 0.
    EXPECT_DOUBLE_EQ(rs.number("AMTBILL"), 0);
    EXPECT_EQ(rs.text("PARTYBILLNO"), "INV-77");
    EXPECT_DOUBLE_EQ(rs.number("PARTYBILLAMT"), 500);
    EXPECT_EQ(rs.date("PARTYBILLDATE"), QDateTime(QDate(2019, 4, 2), QTime(0, 0)));
    rs.moveNext();
    EXPECT_EQ(rs.text("BILLNO"), longRef);
    EXPECT_DOUBLE_EQ(rs.number("BALANCE"), -80);
    EXPECT_EQ(rs.text("PARTYBILLNO"), "");

    // The document's own share keeps a settled reference; write-all keeps every one.
    Recordset mine = fillBillOutstanding("PARTY", "PY2", false, {}, {}, {});
    EXPECT_EQ(mine.recordCount(), 4);
    EXPECT_TRUE(mine.find("BILLNO = 'SETTLED'"));
    // PY2 debited 50 on this reference, and that is its own share. The balance also counts the
    // credit of PY3 and so is 0.
    EXPECT_DOUBLE_EQ(mine.number("AMTBILL"), 50);
    EXPECT_DOUBLE_EQ(mine.number("BALANCE"), 0);
    EXPECT_EQ(fillBillOutstanding("PARTY", {}, true, {}, {}, {}).recordCount(), 4);
    EXPECT_EQ(fillBillOutstanding("NOBODY", {}, true, {}, {}, {}).recordCount(), 0);
    // The filter lets through PU1 and PY1 only. Both refer to P1, in different case, and so form
    // one row.
    EXPECT_EQ(fillBillOutstanding("PARTY", {}, true, {{"vcode", "IN", {"PU1", "PY1"}}}, {}, {}).recordCount(),
              1);
}

TEST_P(WorkTables, WorkTablesBelongToTheirConnection)
{
    post("PU1", "PURC", "PARTY", 500, "P1");
    fillBillOutstanding("PARTY", {}, false, {}, {}, {});
    auto other = openSecond();
    // CASH has no lines, so the other connection's list is empty. If both shared one table, this
    // fill would also wipe out the row counted next.
    Recordset theirs = fillBillOutstanding("CASH", {}, true, {}, {}, {}, other.get());
    EXPECT_EQ(theirs.recordCount(), 0);
    EXPECT_EQ(scalar("select count(*) from TMPBILLTRL"), 1); // ours is untouched by the other PC's fill
    const QString name = newTempTable("tmlacc");
    EXPECT_TRUE(name.startsWith("xttmlacc"));
    // The name is "xt", the given "tmlacc" and six more characters, 14 in all.
    EXPECT_EQ(name.size(), 14);
    // The select fails if the table was not created, so this shows that it exists and is empty.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from %1").arg(name)), 0);
}

TEST_P(WorkTables, LedgerLinesFoldedPerVoucher)
{
    // One voucher with two lines on PARTY: Dr 100 "big", Cr 30 "small"; they net to Dr 70 with the big
    // narration.
    QList<Voucher> v{line("JV1", "PARTY", "D", 100, "2019-04-10 10:00:00"),
                     line("JV1", "PARTY", "C", 30, "2019-04-10 10:00:00"),
                     line("JV1", "CASH", "C", 70, "2019-04-10 10:00:00")};
    v[0].desc = "big";
    v[1].desc = "small";
    EXPECT_TRUE(postVoucher(v, {}, QString(), QString()).isEmpty());
    // Two equal and opposite lines on one ledger, the case where folding leaves no amount and
    // neither side is larger.
    QList<Voucher> w{line("JV2", "PARTY", "D", 40, "2019-04-11 10:00:00"),
                     line("JV2", "PARTY", "C", 40, "2019-04-11 10:00:00")};
    w[0].desc = "first";
    w[1].desc = "later";
    EXPECT_TRUE(postVoucher(w, {}, QString(), QString()).isEmpty());
    post("JV3", "CASH", "PARTY", 25, "", "2019-05-20 09:00:00");

    const QDate from(2019, 4, 1), to(2019, 5, 31);
    // With the last argument true each line is listed by itself: two each from JV1 and JV2 and one
    // from JV3. With false, as below, the five become one per voucher.
    Recordset lines = fillTmpLedger("PARTY", from, to, "ASC", {}, false, false, true);
    EXPECT_EQ(lines.recordCount(), 5);
    EXPECT_EQ(lines.fieldCount(), 23);
    Recordset folded = fillTmpLedger("PARTY", from, to, "ASC", {}, false, false, false);
    ASSERT_EQ(folded.recordCount(), 3);
    EXPECT_EQ(folded.text("drcr"), "D");
    EXPECT_DOUBLE_EQ(folded.number("amt"), 70);
    EXPECT_EQ(folded.text("narr"), "big");
    folded.moveNext();
    EXPECT_DOUBLE_EQ(folded.number("amt"), 0); // lines that cancel out: one line of 0 on the debit side
    EXPECT_EQ(folded.text("drcr"), "D");
    // The two lines are of equal size, and the narration kept is that of the second.
    EXPECT_EQ(folded.text("narr"), "later");
    folded.moveNext();
    EXPECT_EQ(folded.text("drcr"), "C");
    // A folded line keeps its first line's codes, the counter account's too.
    lines.moveLast();
    ASSERT_FALSE(lines.text("cacode").trimmed().isEmpty());
    EXPECT_EQ(folded.text("cacode"), lines.text("cacode").trimmed());
    EXPECT_EQ(folded.text("vcode"), lines.text("vcode").trimmed());

    // One row per month, with the month number in date1. April has debits of 100 + 40 = 140 and
    // credits of 30 + 40 = 70, which leaves 70.
    Recordset months = fillTmpLedger("PARTY", from, to, "ASC", {}, true, false, true);
    ASSERT_EQ(months.recordCount(), 2);
    months.setSort("date1");
    EXPECT_EQ(months.number("date1"), 4);
    EXPECT_DOUBLE_EQ(months.number("balance"), 70);
    EXPECT_DOUBLE_EQ(months.number("debit"), 140);
    EXPECT_DOUBLE_EQ(months.number("Credit"), 70);
    // One row per day, with the day of the month in date1: 10, 11 and 20.
    Recordset days = fillTmpLedger("PARTY", from, to, "ASC", {}, false, true, true);
    days.setSort("date1");
    EXPECT_EQ(days.recordCount(), 3);
    EXPECT_EQ(days.number("date1"), 10);
    // A period without postings gives an empty list and no error.
    EXPECT_EQ(fillTmpLedger("PARTY", QDate(2020, 1, 1), QDate(2020, 1, 31), "DESC", {}, false, false, false)
                  .recordCount(),
              0);
}

} // namespace

// Runs the tests above with the database kind as their parameter.
DRAV_DB_TEST_KINDS(WorkTables);
