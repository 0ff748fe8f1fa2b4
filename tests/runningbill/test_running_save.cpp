// Saving a running bill again at the counter: which bills count as open, a whole day of saves leaving one
// set of rows, one stock movement per row and one voucher, completing the bill, two windows on one bill, the
// rights and the linked postings made once at completion.
#include "RunningFixture.h"
#include "admin/settings/EditLock.h"
#include "billing/counter/RunningBill.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/picklist/LookupCore.h"
#include "core/rights/Rights.h"
#include "core/startup/Prepare.h"
#include "support/SaleSaveShown.h"

using namespace drav;
using namespace drav::test;

namespace {

class RunningSave : public RunningTest {
protected:
    double billRows(const QString &billNo)
    {
        return number(QStringLiteral("select count(*) from billtr where billno = ? and tc = 'SA'"), {billNo});
    }
    double itemBalance(const QString &code)
    {
        return number(QStringLiteral("select balance from item where code = ?"), {code});
    }
};

TEST_P(RunningSave, OnlyOpenRunningCashSalesAreChosen)
{
    openRunningBill("R1", {{"A1"}});
    // Not running, a credit bill, a cancelled one and a completed one are no open running bills.
    SaleBillDraft plain = testSaleBill("N1", {{"A1"}});
    ASSERT_TRUE(saveSaleBillShown(plain).saved);
    SaleBillDraft credit = testSaleBill("R2", {{"A1"}});
    credit.typeOfSale = SaleKind::Cash;
    credit.payChoice = PayChoice::Credit;
    credit.runningBill = true;
    ASSERT_TRUE(saveSaleBillShown(credit).saved);
    openRunningBill("R3", {{"B2"}});
    conn().execute("update bill set cancelbill = 1 where billno = 'R3'");
    openRunningBill("R4", {{"C3"}});
    conn().execute("update bill set isrunningbill = 0 where billno = 'R4'");

    const struct {
        const char *billNo;
        bool open;
    } cases[] = {{"R1", true},  {" R1 ", true}, {"N1", false},  {"R2", false},
                 {"R3", false}, {"R4", false},  {"NONE", false}};
    for (const auto &c : cases)
        EXPECT_EQ(isOpenRunningBill(c.billNo), c.open) << c.billNo;

    // The list offers R1 alone, and a typed number counts only when it is on the list.
    const LookupRequest r = runningBillLookup("R4");
    EXPECT_EQ(r.caption, "Search form");
    SqlResult q = conn().run(r.listQuery);
    QStringList listed;
    while (q.next())
        listed << toText(q.value(0)).trimmed();
    EXPECT_EQ(listed, QStringList{"R1"});
    EXPECT_EQ(findStoredCode(r, conn()), std::nullopt);
    EXPECT_EQ(findStoredCode(runningBillLookup("R1"), conn()).value_or(QString()).trimmed(), "R1");
}

TEST_P(RunningSave, EverySaveWritesTheWholeBillOnceAndOneVoucher)
{
    prompt.expectMessage("is repeated in the Bill", Answer::Yes);
    openRunningBill("R1", {{"A1", "B1", 1}, {"A1", "B1", 2}, {"B2", "B1", 1}});
    const double a1 = itemBalance("A1");
    const double b2 = itemBalance("B2");
    EXPECT_EQ(a1, 7);

    // Three saves through the day: 3 saved rows and 2 new ones, then the same again, then the tick.
    for (int save = 0; save < 3; ++save) {
        SaleBillDraft bill = counterBill("R1", {{"A1", "B1", 1}, {"A1", "B1", 2}, {"B2", "B1", 1}},
                                         {{"C3", "B1", 2}, {"A1", "B1", 1}});
        const bool complete = save == 2;
        // Asked once, of the added line whose item the saved lines have; never of the saved lines again.
        prompt.expectMessage("Item A1 is repeated in the Bill", Answer::Yes);
        ASSERT_EQ(saveRunningShown(bill, complete, runningBillStamp("R1")), RunningSaveResult::Saved);
        EXPECT_EQ(billRows("R1"), 5);
        EXPECT_EQ(itemBalance("A1"), a1 - 1);
        EXPECT_EQ(itemBalance("B2"), b2);
        EXPECT_EQ(itemBalance("C3"), 8);
        EXPECT_EQ(batchStock("A1"), itemBalance("A1"));
        EXPECT_EQ(batchStock("C3"), itemBalance("C3"));
        EXPECT_EQ(number("select count(distinct vcode) from accounts where billno = 'R1' and tc = 'SA'"), 1);
        EXPECT_EQ(number("select sum(amt) from accounts where billno = 'R1' and tc = 'SA' and drcr = 'D'"),
                  70);
        EXPECT_EQ(voucherImbalance("R1"), 0);
        EXPECT_EQ(number("select ramt from bill where billno = 'R1'"), 70);
        EXPECT_EQ(isOpenRunningBill("R1"), !complete);
    }
    // The bill's own date and party stay; a history row was kept for every save.
    SqlResult stored = conn().run("select acode from bill where billno = 'R1'");
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(toText(stored.value(0)).trimmed(), "PARTY");
    EXPECT_GE(number("select count(*) from Manulbill_Trigger_History where billno = 'R1'"), 3);

    // A completed bill is no longer saved at the counter.
    SaleBillDraft late = counterBill("R1", {{"A1"}}, {});
    prompt.expectMessage("no longer an open running bill");
    EXPECT_EQ(saveRunningShown(late, false, runningBillStamp("R1")), RunningSaveResult::Refused);
    EXPECT_EQ(billRows("R1"), 5);
}

// Items on two lines are asked about only for the lines added now, once for each item, whatever the saved
// lines hold; No writes nothing.
TEST_P(RunningSave, TheRepeatedQuestionAsksOnceOfEachAddedItemOnly)
{
    struct Case {
        const char *what;
        QList<TestLine> added;
        const char *asked; // empty: nothing asked
        Answer answer;
        int rows; // the bill's rows after the save
    };
    const Case cases[] = {
        {"a new item beside saved twins", {{"C3", "B1", 1}}, "", Answer::Yes, 4},
        {"a saved item added twice",
         {{"A1", "B1", 1}, {"C3", "B1", 1}, {"A1", "B1", 1}},
         "A1",
         Answer::Yes,
         6},
        {"a new item twice, No", {{"C3", "B1", 1}, {"C3", "B1", 1}}, "C3", Answer::No, 3},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString no = QStringLiteral("R%1").arg(++n);
        prompt.expectMessage("is repeated in the Bill", Answer::Yes);
        openRunningBill(no, {{"A1", "B1", 1}, {"A1", "B1", 1}, {"B2", "B1", 1}});
        ASSERT_TRUE(prompt.allAnswered());
        SaleBillDraft bill = counterBill(no, {{"A1", "B1", 1}, {"A1", "B1", 1}, {"B2", "B1", 1}}, c.added);
        if (*c.asked)
            prompt.expectMessage(QStringLiteral("Item %1 is repeated in the Bill. Do you want to continue?")
                                     .arg(QString::fromLatin1(c.asked)),
                                 c.answer);
        const RunningSaveResult saved = saveRunningShown(bill, false, runningBillStamp(no));
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(saved, c.answer == Answer::Yes ? RunningSaveResult::Saved : RunningSaveResult::Refused);
        EXPECT_EQ(billRows(no), c.rows);
    }
}

TEST_P(RunningSave, ASaveFromAnotherWindowSinceTheLoadIsNotOverwritten)
{
    openRunningBill("R1", {{"A1", "B1", 1}});
    const QDateTime seenByA = runningBillStamp("R1");
    const QDateTime seenByB = runningBillStamp("R1");

    SaleBillDraft fromB = counterBill("R1", {{"A1", "B1", 1}}, {{"B2", "B1", 1}});
    ASSERT_EQ(saveRunningShown(fromB, false, seenByB), RunningSaveResult::Saved);

    SaleBillDraft fromA = counterBill("R1", {{"A1", "B1", 1}}, {{"C3", "B1", 1}});
    prompt.expectMessage("was saved from another window");
    EXPECT_EQ(saveRunningShown(fromA, false, seenByA), RunningSaveResult::Stale);
    EXPECT_EQ(number("select count(*) from billtr where billno = 'R1' and icode = 'B2'"), 1);
    EXPECT_EQ(number("select count(*) from billtr where billno = 'R1' and icode = 'C3'"), 0);

    // Shown again, A's save goes through with B's row in it.
    SaleBillDraft again = counterBill("R1", {{"A1", "B1", 1}, {"B2", "B1", 1}}, {{"C3", "B1", 1}});
    EXPECT_EQ(saveRunningShown(again, false, runningBillStamp("R1")), RunningSaveResult::Saved);
    EXPECT_EQ(number("select count(*) from billtr where billno = 'R1'"), 3);
}

// OK judged the counter's new line against the batch, then another PC sold from it: the save judges the stock
// again under the bill's stock locks and refuses the whole bill, which stays as it was saved.
TEST_P(RunningSave, ABatchSoldElsewhereSinceOkIsRefusedAtTheSave)
{
    openRunningBill("R1", {{"A1", "B1", 1}});
    SaleBillDraft bill = counterBill("R1", {{"A1", "B1", 1}}, {{"A1", "B1", 5}});
    EXPECT_EQ(negativeBalanceRefusal(bill, conn()), std::nullopt);
    SaleBillDraft elsewhere = testSaleBill("S9", {{"A1", "B1", 6}});
    ASSERT_TRUE(saveSaleBill(elsewhere, &conn()).saved);

    prompt.expectMessage("is repeated in the Bill", Answer::Yes);
    prompt.expectMessage(
        "Sale invoice cannot be modified for 6 in the Item A1\r\n for Batch no B1 as it will "
        "create the negative balance -2  for this item after modification");
    EXPECT_EQ(saveRunningShown(bill, false, runningBillStamp("R1")), RunningSaveResult::Refused);
    EXPECT_EQ(number("select sum(qty) from billtr where billno = 'R1'"), 1);
    EXPECT_EQ(itemBalance("A1"), 3);
    EXPECT_EQ(batchStock("A1"), 3);
}

TEST_P(RunningSave, RefusalsWriteNothing)
{
    openRunningBill("R1", {{"A1", "B1", 1}});
    const QDateTime stamp = runningBillStamp("R1");
    const auto refused = [&](const char *message) {
        SaleBillDraft bill = counterBill("R1", {{"A1", "B1", 1}}, {{"B2", "B1", 1}});
        prompt.expectMessage(QString::fromLatin1(message));
        EXPECT_EQ(saveRunningShown(bill, false, stamp), RunningSaveResult::Refused) << message;
        EXPECT_EQ(number("select count(*) from billtr where billno = 'R1'"), 1) << message;
    };
    app().userLevel = UserLevel::User;
    refused("Sorry you are not allowed this Transaction");
    // The right given, the shop's edit stop holds the user.
    saveTransRights(conn(), app().userName, {QStringLiteral("SALADD"), QStringLiteral("SALMOD")});
    saveStopEdit(conn(), true);
    refused("No Editing of bill is allwed");
    saveStopEdit(conn(), false);
    app().userLevel = UserLevel::Manager;

    SaleBillDraft posted = counterBill("R1", {{"A1", "B1", 1}}, {});
    posted.hospTrid = "T1";
    prompt.expectMessage("CAN'T SAVE THIS BILL AGAIN LINKED WITH ZU");
    EXPECT_EQ(saveRunningShown(posted, false, stamp), RunningSaveResult::Refused);
    SaleBillDraft noted = counterBill("R1", {{"A1", "B1", 1}}, {});
    noted.hospCrNo = "N1";
    prompt.expectMessage("CAN'T SAVE THIS BILL AGAINST LINKED WITH ZU");
    EXPECT_EQ(saveRunningShown(noted, false, stamp), RunningSaveResult::Refused);
    EXPECT_EQ(number("select count(*) from billtr where billno = 'R1'"), 1);
}

// The counter posts its bill into the admitted patient's hospital bill once, when it is marked complete, and
// only where a cash sale is posted: linked, billing for admitted patients, a registration on the bill and
// cash bills kept in the hospital ("syzucashent").
TEST_P(RunningSave, ACompletedBillGoesIntoThePatientsHospitalBillWhereACashSaleWould)
{
    setTun("sylinkzu", "Y");
    setTun("syISIPD", "Y");
    addPatient("IP1", "PC1", "Ravi");
    const struct {
        const char *cashInHospital;
        bool complete;
        const char *regNo;
        int posted;
    } cases[] = {{"Y", true, "IP1", 1}, {"Y", false, "IP1", 0}, {"N", true, "IP1", 0}, {"Y", true, "", 0}};
    int n = 0;
    for (const auto &c : cases) {
        const QString no = QStringLiteral("R%1").arg(++n);
        SCOPED_TRACE(no.toStdString());
        setTun("syzucashent", c.cashInHospital);
        openRunningBill(no, {{"A1", "B1", 1}});
        SaleBillDraft bill = counterBill(no, {{"A1", "B1", 1}}, {});
        bill.regNo = c.regNo;
        if (c.posted) prompt.expectMessage("BILL ADDED WITH TRANSACTION ID ");
        ASSERT_EQ(saveRunningShown(bill, c.complete, runningBillStamp(no)), RunningSaveResult::Saved);
        EXPECT_EQ(hospScalar(QStringLiteral("select count(*) from billtr where dravsno = '%1'").arg(no)),
                  c.posted);
        EXPECT_EQ(isOpenRunningBill(no), !c.complete);
    }
}

TEST_P(RunningSave, ARoundOffTheNetDidNotCountIsNotPosted)
{
    openRunningBill("R1", {{"A1", "B1", 1, 10.4}});
    // The sale form rounded the net with its "RO" head; the counter does not round.
    SaleBillDraft bill = counterBill("R1", {{"A1", "B1", 1, 10.4}}, {});
    TotalsHead ro;
    ro.code = "RO";
    ro.type = "N";
    ro.drCr = "C";
    ro.voucherCode = "RO";
    ro.amount = -0.4;
    bill.heads = {ro};
    bill.roundNet = false;
    ASSERT_EQ(saveRunningShown(bill, false, runningBillStamp("R1")), RunningSaveResult::Saved);
    EXPECT_NEAR(voucherImbalance("R1"), 0, 0.001);
    EXPECT_EQ(number("select count(*) from accounts where billno = 'R1' and acode = 'RO'"), 0);
}

TEST_P(RunningSave, ALinkedCashSaleGoesIntoTheBooksOnceAtCompletion)
{
    setTun("sylinkzu", "Y");
    setTun("syISIPD", "N");
    setTun("linorvikal", "Y");
    setTun("syvkdebleg", "SCDR");
    setTun("syvkcreleg", "SCCR");
    openRunningBill("R1", {{"A1", "B1", 1}});
    const QString lines = booksLineTable();
    const auto booksRows = [&] {
        return hospScalar(
            QStringLiteral("select count(*) from %1 where vcode = 'R1' and tc = 'SC'").arg(lines));
    };
    // Neither the sale form's save that opened the running bill nor the counter's saves post it.
    EXPECT_EQ(booksRows(), 0);

    SaleBillDraft bill = counterBill("R1", {{"A1", "B1", 1}}, {{"B2", "B1", 1}});
    ASSERT_EQ(saveRunningShown(bill, false, runningBillStamp("R1")), RunningSaveResult::Saved);
    EXPECT_EQ(booksRows(), 0);
    SaleBillDraft done = counterBill("R1", {{"A1", "B1", 1}, {"B2", "B1", 1}}, {});
    ASSERT_EQ(saveRunningShown(done, true, runningBillStamp("R1")), RunningSaveResult::Saved);
    EXPECT_EQ(booksRows(), 2);
    EXPECT_EQ(
        hospScalar(QStringLiteral("select sum(amt) from %1 where vcode = 'R1' and drcr = 'C'").arg(lines)),
        20);

    // A ledger the books do not know fails the completion on both sides: the bill stays running.
    openRunningBill("R2", {{"A1", "B1", 1}});
    setTun("syvkcreleg", "NOPE");
    SaleBillDraft failing = counterBill("R2", {{"A1", "B1", 1}}, {});
    prompt.expectMessage("does not exist in ORVIK ledgers");
    EXPECT_EQ(saveRunningShown(failing, true, runningBillStamp("R2")), RunningSaveResult::Refused);
    EXPECT_TRUE(isOpenRunningBill("R2"));
}

} // namespace

DRAV_DB_TEST_KINDS(RunningSave);
