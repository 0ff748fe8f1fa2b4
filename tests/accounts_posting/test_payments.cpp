/*
 * Checks that a receipt, its rows per bill and its voucher are saved together or not at all, and
 * that a receipt cannot be dated well before those already made. addPayments takes the bill
 * payments with the receipt and throws when the save fails, while chkReceiptDate answers with an
 * outcome. The date test puts its receipts straight into the table, so it needs no vouchers.
 */
#include "PostingFixture.h"

#include "accounts/posting/Payments.h"
#include "core/AppError.h"
#include "support/OutcomeTexts.h"

using namespace drav;
using namespace drav::test;

namespace {

class Payments : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        addLedger("PATIENT");
        addLedger("CASH");
    }
    ReceiptDetails receipt(const QString &rectno, double amt, const QString &debit = QStringLiteral("CASH"))
    {
        ReceiptDetails r;
        r.date = QDateTime(QDate(2019, 4, 15), QTime(10, 30, 45));
        r.rectno = rectno;
        r.amount = amt;
        r.paymode = "B";
        r.ptype = "PA";
        r.creditLedger = "PATIENT";
        r.debitLedger = debit;
        r.chqno = "CHQ-0123456789-01234"; // as wide as the columns that keep it
        r.chqdt = QDateTime(QDate(2019, 4, 14), QTime(0, 0));
        r.bankname = "State Bank Somewhere";
        r.payer = "Ram";
        // Text that is not a number is saved as 0 in tendergivenamt.
        r.tendered = "abc";
        return r;
    }
    void addReceipt(const QString &rectno, const QDateTime &when, const QString &ptype, double amt)
    {
        conn().execute("insert into drav_Payment (rectno, paydate, paymode, ptype, amt) values (?,?,'C',?,?)",
                       {rectno, when, ptype, amt});
    }
};

TEST_P(Payments, ReceiptRowsAndVoucherLandTogether)
{
    BillPayment p;
    p.billno = "S1";
    p.amount = "150";
    p.patno = "P7";
    // The blank second payment gets a row too, hence 2 rows in paymenttr.
    EXPECT_TRUE(addPayments({p, BillPayment{}}, receipt("R0001", 150)).isEmpty());
    EXPECT_EQ(count("paymenttr"), 2);
    // The receipt is made at 10:30:45 but its row is found at 10:30:00, so the seconds are dropped
    // on saving.
    EXPECT_EQ(count("paymenttr", "billno = 'S1' and Amount = 150 and rectno = 'R0001' and paydate = ?",
                    {QDateTime(QDate(2019, 4, 15), QTime(10, 30))}),
              1);
    EXPECT_EQ(count("drav_Payment", "chqno = 'CHQ-0123456789-01234' and bankname = 'State Bank Somewhere' "
                                    "and tendergivenamt = 0"),
              1);
    // The receipt number serves as voucher code, bill number and reference on both lines of the
    // voucher.
    EXPECT_EQ(count("accounts", "tc = 'RS' and vcode = 'R0001' and billno = 'R0001' and REFNO = 'R0001' and "
                                "narr = 'R0001 For Payment'"),
              2);
    EXPECT_EQ(count("accounts", "drcr = 'D' and acode = 'CASH' and chqno = 'CHQ-0123456789-01234'"), 1);
    EXPECT_DOUBLE_EQ(balanceOf("PATIENT"), -150);
    EXPECT_DOUBLE_EQ(balanceOf("CASH"), 150);
    // With no bill payments the receipt itself is still saved, and paymenttr stays at 2 rows.
    EXPECT_TRUE(addPayments({}, receipt("R0002", 20)).isEmpty());
    EXPECT_EQ(count("drav_Payment"), 2);
    EXPECT_EQ(count("paymenttr"), 2);
}

TEST_P(Payments, RefusedVoucherMeansNoReceipt)
{
    try {
        BillPayment p;
        p.billno = "S1";
        p.amount = 10;
        (void)addPayments({p}, receipt("R0003", 10, "NOBANK"));
        ADD_FAILURE() << "the receipt was reported saved";
    } catch (const Refusal &r) {
        const QStringList texts = noticeTexts(refusedOutcome(r));
        ASSERT_EQ(texts.size(), 2);
        EXPECT_EQ(texts[0], "The ledger code NOBANK  does not exist in ledgers");
        EXPECT_TRUE(texts[1].startsWith("Error in voucher posting R00031024  The ledger code NOBANK"))
            << texts[1].toStdString();
    }
    // Any other failure says where it arose, with its cause.
    conn().execute("drop table paymenttr");
    try {
        (void)addPayments({BillPayment{}}, receipt("R0004", 10));
        ADD_FAILURE() << "the receipt was reported saved";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), ErrGeneral);
        EXPECT_TRUE(e.message().startsWith("Error in Saving Accounts entry\r\n1122 "))
            << e.message().toStdString();
    }
    // This covers both failures above. paymenttr is not counted because the table was dropped.
    EXPECT_EQ(count("drav_Payment") + count("accounts"), 0);
}

TEST_P(Payments, ReceiptDatesNotBeforeTheLatestReceipt)
{
    const QDateTime latest(QDate(2019, 4, 15), QTime(12, 0));
    // No receipt is stored yet, so there is nothing to compare with and even a date 30 days back
    // passes.
    EXPECT_TRUE(chkReceiptDate(latest.addDays(-30)).done);
    addReceipt("R1", latest, "PA", 100);
    addReceipt("R2", latest.addSecs(-3600), "BD", 50);
    addReceipt("R3", latest.addDays(2), "CR", 10); // other kinds never block
    addReceipt("R4", latest.addDays(3), "PA", 0);  // nor receipts of no amount
    // R3 and R4 are dated later still, so counting either would refuse this. Against R1 at 12:00,
    // 11:56 passes and 11:54 does not: the tolerance ends somewhere between four and six minutes.
    EXPECT_TRUE(chkReceiptDate(latest.addSecs(-4 * 60)).done);
    const Outcome close = chkReceiptDate(latest.addSecs(-6 * 60));
    EXPECT_FALSE(close.done);
    ASSERT_EQ(noticeTexts(close).size(), 1);
    EXPECT_TRUE(noticeTexts(close)[0].contains(
        "Hence Cannot create the receipt in date 15/Apr/2019 11:54\nR1        "));
    // 10:00 is before both R1 at 12:00 and R2 at 11:00, so a single notice lists the two.
    const Outcome far = chkReceiptDate(latest.addSecs(-2 * 3600));
    EXPECT_FALSE(far.done);
    ASSERT_EQ(noticeTexts(far).size(), 1);
    const QString listed = noticeTexts(far)[0];
    EXPECT_TRUE(listed.indexOf("R1") >= 0 && listed.indexOf("R1") < listed.indexOf("R2")); // latest first
}

} // namespace

DRAV_DB_TEST_KINDS(Payments);
