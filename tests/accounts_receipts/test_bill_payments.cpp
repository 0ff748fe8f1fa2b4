#include "ReceiptsFixture.h"

#include "accounts/receipts/BillPayments.h"
#include "core/OutcomePrompt.h"
#include "support/OutcomeTexts.h"

using namespace drav;
using namespace drav::test;

namespace {

class BillPayments : public ReceiptsTest {
protected:
    void SetUp() override
    {
        ReceiptsTest::SetUp();
        addLedger("PARTY");
        addBill("S1", 1000, at(15, 9), "PARTY");
        addBill("S2", 250, at(15, 11), "PARTY", "SA", "R", "ram ");
        addPaid("S1", 400);
    }
    QList<UnpaidBill> listed() { return unpaidSaleBills(payRange(PayRange::Typed, QDate(2019, 4, 30))); }
    ReceiptEntry entryFor(const QList<UnpaidBill> &bills, double amount, const QString &mode = "C")
    {
        const auto sel = selectForPayment(bills);
        EXPECT_TRUE(sel.ok());
        ReceiptEntry e;
        e.bills = sel->bills;
        e.ledger = sel->ledger;
        e.payer = sel->payers.value(0);
        e.amount = amount;
        e.mode = mode;
        e.kind = "PA";
        e.payDate = at(16, 10, 5);
        e.chequeDate = at(16);
        return e;
    }
    // The receipt saved as its window saves it: the messages shown, the number (empty when not saved).
    static QString save(const ReceiptEntry &e)
    {
        const ReceiptSave saved = saveBillReceipt(e);
        showNotices(saved.outcome);
        return saved.rectno;
    }
};

TEST_P(BillPayments, MarkedBillsArePaidByOneReceiptAndLeaveTheList)
{
    const QList<UnpaidBill> bills = listed();
    ASSERT_EQ(bills.size(), 2);
    EXPECT_EQ(bills[0].billNo, "S1");
    EXPECT_DOUBLE_EQ(bills[0].balance, 600);
    EXPECT_DOUBLE_EQ(bills[1].balance, 250);
    const auto sel = selectForPayment(bills);
    ASSERT_TRUE(sel);
    EXPECT_DOUBLE_EQ(sel->total, 850);
    EXPECT_EQ(sel->payers, QStringList{"RAM"}); // names differing in case and blanks are one payer

    EXPECT_EQ(save(entryFor(bills, 850)), "REC000001");
    EXPECT_DOUBLE_EQ(scalar("select amt from drav_Payment where rectno = 'REC000001'"), 850);
    EXPECT_EQ(count("paymenttr", "rectno = 'REC000001'"), 2);
    EXPECT_EQ(count("accounts", "tc = 'RS' and vcode = 'REC000001' and narr = 'REC000001 For Payment'"), 2);
    EXPECT_DOUBLE_EQ(balanceOf("PARTY"), -850);
    EXPECT_DOUBLE_EQ(balanceOf("CASH"), 850);
    EXPECT_TRUE(listed().isEmpty());
}

// Two PCs list the same open bills: the first receipt takes S1's balance, and the second, made from the list
// as it stood, is refused inside its transaction instead of paying S1 twice.
TEST_P(BillPayments, ASecondReceiptFromAStaleListIsRefused)
{
    const QList<UnpaidBill> onThisPc = listed();
    const QList<UnpaidBill> onTheOther = listed();
    ASSERT_EQ(save(entryFor({onTheOther[0]}, 600)), "REC000001");
    prompt.expectMessage("Amount Received is more than the balance of the selected bills");
    EXPECT_TRUE(save(entryFor({onThisPc[0]}, 600)).isEmpty());
    EXPECT_EQ(count("drav_Payment"), 1);
    EXPECT_DOUBLE_EQ(scalar("select sum(amount) from paymenttr where billno = 'S1'"), 1000);
    EXPECT_DOUBLE_EQ(balanceOf("CASH"), 600);
    // What S1 still owes, and the other bill, are paid as before.
    EXPECT_EQ(save(entryFor({onThisPc[1]}, 250)), "REC000002");
}

TEST_P(BillPayments, AFailureInsideThePostingLeavesNoRowsAndTheCounterWhereItWas)
{
    conn().execute("delete from client where code = 'PARTY'"); // the posting refuses the party's ledger
    // The posting's refusal, once: its reason, then the line naming the receipt's voucher.
    prompt.expectMessage("does not exist in ledgers").expectMessage("Error in voucher posting REC000001");
    EXPECT_TRUE(save(entryFor(listed(), 850)).isEmpty());
    EXPECT_EQ(count("drav_Payment") + count("accounts", "tc = 'RS'"), 0);
    EXPECT_EQ(count("paymenttr"), 1); // only the earlier payment
    EXPECT_EQ(text("select cvalue from ccounter where code = 'REC'"), "REC000000");
}

// A receipt number another program has used already refuses the receipt with the counter's word on it, and
// nothing is paid.
// A receipt number some payment already holds is passed over, and the counter stands at the one given.
TEST_P(BillPayments, ATakenReceiptNumberIsPassedOver)
{
    conn().execute("insert into drav_Payment (rectno, paymode) values ('REC000001', 'C')");
    const ReceiptSave saved = saveBillReceipt(entryFor(listed(), 850));
    EXPECT_TRUE(saved.outcome.done) << noticeTexts(saved.outcome).join('|').toStdString();
    EXPECT_EQ(saved.rectno, "REC000002");
    EXPECT_EQ(text("select cvalue from ccounter where code = 'REC'").trimmed(), "REC000002");
    EXPECT_EQ(count("accounts", "tc = 'RS' and vcode = 'REC000002'"), 2);
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_P(BillPayments, EachModeDebitsItsLedgerAndCardsKeepTheirLastFourDigits)
{
    ReceiptEntry bank = entryFor(listed(), 100, "B");
    bank.chequeNo = "CHQ77";
    ASSERT_EQ(save(bank), "REC000001");
    EXPECT_EQ(count("accounts", "vcode = 'REC000001' and drcr = 'D' and acode = 'BANK' and chqno = 'CHQ77'"),
              1);

    ReceiptEntry card = entryFor(listed(), 100, "R");
    card.chequeNo = "4111 1111 1111 1234";
    ASSERT_EQ(save(card), "REC000002"); // "CCARD" comes with the default data
    EXPECT_EQ(count("accounts", "vcode = 'REC000002' and drcr = 'D' and acode = 'CCARD'"), 1);
    EXPECT_EQ(text("select chqno from drav_Payment where rectno = 'REC000002'"), "1234");
    EXPECT_EQ(cardNumberToKeep("AUTH55"), "AUTH55");
}

TEST_P(BillPayments, TheAmountIsSpreadOverTheBillsInListOrderAndNeverBeyondThem)
{
    ASSERT_EQ(save(entryFor(listed(), 700)), "REC000001");
    EXPECT_DOUBLE_EQ(scalar("select amount from paymenttr where rectno = 'REC000001' and billno = 'S1'"),
                     600);
    EXPECT_DOUBLE_EQ(scalar("select amount from paymenttr where rectno = 'REC000001' and billno = 'S2'"),
                     100);

    // Refusals come back to the window; the save itself shows nothing.
    const struct {
        double amount;
        const char *mode;
        const char *message;
    } refused[] = {{0, "C", "Please enter Amount Received"},
                   {150.01, "C", "Amount Received is more than the balance of the selected bills"},
                   {10, "X", "Select Payment Mode "}};
    for (const auto &c : refused) {
        const ReceiptSave saved = saveBillReceipt(entryFor(listed(), c.amount, c.mode));
        EXPECT_TRUE(saved.rectno.isEmpty()) << c.message;
        EXPECT_FALSE(saved.outcome.done) << c.message;
        EXPECT_EQ(noticeTexts(saved.outcome), QStringList{QString::fromLatin1(c.message)});
    }
    EXPECT_EQ(count("drav_Payment"), 1);
}

TEST_P(BillPayments, MarkedBillsMustShareOneLedger)
{
    const UnpaidBill a{"S1", "", "RAM", "PARTY", "SALE", 10};
    UnpaidBill other = a, blank = a;
    other.ledger = "OTHER";
    blank.ledger = " ";
    const QList<QList<UnpaidBill>> refused{{a, other}, {blank, a}, {a, blank}};
    for (const QList<UnpaidBill> &marked : refused)
        EXPECT_EQ(selectForPayment(marked).error(), "Ledger Code Not Same");
    EXPECT_EQ(selectForPayment({}).error(), "Please Select At least one Payment Entry");
}

TEST_P(BillPayments, TheRangesEndWithTheWholeOfTheirLastDay)
{
    const QDate today(2019, 4, 15);
    struct Case {
        PayRange range;
        QDateTime from, until;
    } cases[] = {
        {PayRange::Today, at(14, 23, 59), at(16, 0)},
        {PayRange::Yesterday, at(12, 23, 59), at(15, 0)},
        {PayRange::Week, at(8, 23, 59), at(16, 0)},
        {PayRange::Typed, {}, at(16, 0)},
    };
    for (const Case &c : cases) {
        const BillDateRange r = payRange(c.range, today);
        EXPECT_EQ(r.from, c.from);
        EXPECT_EQ(r.until, c.until);
    }
    const BillDateRange specified =
        payRange(PayRange::Specified, today, QDate(2019, 4, 15), QDate(2019, 4, 15));
    EXPECT_EQ(specified.from, at(15, 0));
    EXPECT_EQ(specified.until, at(16, 0));
    // A bill at the last second of the range is listed; a Today list starts at yesterday 23:59.
    addBill("S3", 10, at(15, 23, 59, 30), "PARTY");
    addBill("S4", 10, at(14, 23, 58), "PARTY");
    QStringList nos;
    for (const UnpaidBill &b : unpaidSaleBills(payRange(PayRange::Today, today)))
        nos << b.billNo;
    EXPECT_EQ(nos, QStringList({"S1", "S2", "S3"}));
}

} // namespace

DRAV_DB_TEST_KINDS(BillPayments);
