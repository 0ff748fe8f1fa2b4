/*
 * Checks payments received against credit bills: which bills a patient or a party still owes, how
 * an amount is spread over them, and how a payment is saved, loaded and cancelled. SetUp makes
 * bills of two patients with their postings, and the tests save a payment built by entry and read
 * the accounts and balances back. Refused payments must say why and leave nothing posted.
 */
#include "ReceiptsFixture.h"

#include "accounts/receipts/BalancePayments.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "support/OutcomeTexts.h"

using namespace drav;
using namespace drav::test;

namespace {

class BalancePayments : public ReceiptsTest {
protected:
    void SetUp() override
    {
        ReceiptsTest::SetUp();
        addLedger("PAT1");
        addLedger("PAT2");
        // Bills of two visits of one patient, and one of another patient.
        addBill("C1", 300, at(10), "PAT1", "SA", "R", "RAM", "V1");
        // C2 and C3 belong to the same visit but to different accounts, so a payment for one
        // patient may have to credit more than one ledger.
        addBill("C2", 200, at(11), "PAT2", "SA", "R", "RAM", "V2");
        addBill("C3", 80, at(12), "PAT1", "SA", "R", "RAM", "V2");
        addBill("C4", 90, at(12), "PAT1", "SA", "R", "SITA", "V9");
        addBill("K1", 50, at(12), "PAT1", "SA", "", "RAM", "V1"); // a cash bill
        // The postings are what make the bills owed. They leave PAT1 at 300 + 80 - 80 + 90 = 390
        // and PAT2 at 200, the figures that later checks start from.
        addPosting("C1", "PAT1", "D", 300, "C1");
        addPosting("C2", "PAT2", "D", 200, "C2");
        addPosting("C3", "PAT1", "D", 80, "C3");
        addPosting("X1", "PAT1", "C", 80, "C3"); // C3 is paid
        addPosting("C4", "PAT1", "D", 90, "C4");
        // This table ties a visit number to a patient. V1 and V2 share H1 and so count as visits
        // of one patient, while V9 belongs to another.
        conn().execute("create table bills (patno varchar(20), pcode varchar(20))");
        for (const auto &[visit, code] : {std::pair{"V1", "H1"}, {"V2", "H1"}, {"V9", "H2"}})
            conn().execute("insert into bills (patno, pcode) values (?, ?)", {visit, code});
    }
    // The amount is given apart from the lines, so a test can make the two disagree, such as 100
    // received against 60 on the bills.
    BalancePaymentEntry entry(double amount, const QList<BalancePaymentLine> &lines)
    {
        BalancePaymentEntry e;
        e.date = at(20);
        e.ledger = "CASH";
        e.amount = amount;
        e.visitNo = "V1";
        e.lines = lines;
        return e;
    }
    // The payment saved as its window saves it: the messages shown, the code (empty when not saved).
    static QString save(const BalancePaymentEntry &e)
    {
        const BalancePaymentSave saved = saveBalancePayment(e);
        // The messages of the save are shown from here, which is where the expectations set on
        // prompt meet them.
        showNotices(saved.outcome);
        return saved.code;
    }
};

TEST_P(BalancePayments, AVisitListsTheCreditBillsOfEveryVisitOfItsPatient)
{
    // Asking for V2 gives V1 as well, since both lead to H1.
    const QStringList visits = visitNumbersOfPatient("V2", conn());
    EXPECT_EQ(visits, QStringList({"V1", "V2"}));
    QStringList listed;
    for (const CreditBill &b : pendingCreditBills({visits, {}, true}))
        listed << b.billNo + QLatin1Char('=') + QString::number(b.balance);
    EXPECT_EQ(listed, QStringList({"C1=300", "C2=200"})); // C3 owes nothing, K1 is a cash bill
    // Without the restriction to unpaid bills C3 is listed too. K1 stays out, because its blank
    // billtype makes it a cash bill.
    EXPECT_EQ(creditBillsOf({visits, {}, true}).size(), 3);
    // A visit the hospital does not know lists nothing, and asks nothing of the database.
    EXPECT_TRUE(visitNumbersOfPatient("NOSUCH", conn()).isEmpty());
    // The statement count is the same before and after, so the empty list of visits was answered
    // without a query.
    const quint64 before = conn().statementCount();
    EXPECT_TRUE(pendingCreditBills({{}, {}, true}).isEmpty());
    EXPECT_EQ(conn().statementCount(), before);
}

TEST_P(BalancePayments, SpreadingStartsAfreshAndPassesOverSettledBills)
{
    // The parts always match the balances in number and order. 150 over 0, -20, 100 and 100 gives
    // 0, 0, 100 and 50: a bill with nothing owing gets nothing, and its negative balance does not
    // add to the amount left. In the case of 400 over three bills of 100, the 100 left over goes
    // to no bill.
    struct Case {
        double amount;
        QList<double> balances, parts;
    } cases[] = {
        {250, {100, 100, 100}, {100, 100, 50}},
        {400, {100, 100, 100}, {100, 100, 100}},
        {50, {100, 100}, {50, 0}},
        {150, {0, -20, 100, 100}, {0, 0, 100, 50}},
        {0, {100}, {0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(spreadOverBalances(c.amount, c.balances), c.parts) << c.amount;
}

TEST_P(BalancePayments, EachCreditLineGoesToItsOwnBillsAccount)
{
    // The 330 is debited once to CASH, while the credits are split: 300 to PAT1 for C1 and 30 to
    // PAT2 for C2.
    const QString code = save(entry(330, {{"C1", 300}, {"C2", 30}}));
    ASSERT_EQ(code, "MP00001");
    EXPECT_EQ(count("accounts",
                    "vcode = 'MP00001' and tc = 'MP' and drcr = 'D' and acode = 'CASH' and amt = 330 "
                    "and ccentre = 'V1'"),
              1);
    EXPECT_EQ(count("accounts", "vcode = 'MP00001' and drcr = 'C' and acode = 'PAT1' and refno = 'C1'"), 1);
    EXPECT_EQ(count("accounts", "vcode = 'MP00001' and drcr = 'C' and acode = 'PAT2' and refno = 'C2'"), 1);
    EXPECT_DOUBLE_EQ(creditBillBalance("C1"), 0);
    // 200 owed less the 30 paid.
    EXPECT_DOUBLE_EQ(creditBillBalance("C2"), 170);
    EXPECT_DOUBLE_EQ(balanceOf("PAT2"), 170);
    EXPECT_EQ(save(entry(10, {{"C2", 10}})), "MP00002");
    const auto saved = loadBalancePayment("MP00001", TxCode::BalancePayment);
    ASSERT_TRUE(saved);
    // The two lines are the credits for C1 and C2. The debit comes back as the ledger of the
    // payment, not as a line.
    EXPECT_EQ(saved->lines.size(), 2);
    EXPECT_EQ(saved->ledger, "CASH");
    EXPECT_EQ(neighbourPayment("MP00002", TxCode::BalancePayment, PaymentStep::Previous), "MP00001");
    // Stepping past the last payment gives an empty code, not an error.
    EXPECT_EQ(neighbourPayment("MP00002", TxCode::BalancePayment, PaymentStep::Next), "");
}

TEST_P(BalancePayments, PaymentsAboveTheBalanceOrPastTheSeriesAreRefused)
{
    // This leaves 200 - 150 = 50 owing on C2, so a payment of 100 is too much, although it was
    // within the balance before this posting.
    addPosting("X2", "PAT2", "C", 150, "C2"); // paid elsewhere since the list was shown
    const BalancePaymentSave above = saveBalancePayment(entry(100, {{"C2", 100}}));
    EXPECT_TRUE(above.code.isEmpty());
    EXPECT_EQ(noticeTexts(above.outcome), QStringList{"Amount must be less  than final amount"});
    // The expectations must be set before the save, because the messages appear while save runs.
    // The debit is the full 100 and the only credit is 60, so the posting refuses the voucher.
    prompt.expectMessage("Voucher not saved (Debit <> Credit) ")
        .expectMessage("Debit Total = 100.000")
        .expectMessage("Error in voucher posting");
    EXPECT_TRUE(save(entry(100, {{"C1", 60}})).isEmpty());
    EXPECT_EQ(count("accounts", "tc = 'MP'"), 0);

    // Puts the last code with five digits into the accounts. The next payment can get no code and
    // must be refused, not numbered past the series.
    conn().execute(
        "insert into accounts (vcode, tc, acode, drcr, amt) values ('MP99999', 'MP', 'CASH', 'D', 0)");
    const BalancePaymentSave pastTheSeries = saveBalancePayment(entry(10, {{"C1", 10}}));
    EXPECT_TRUE(pastTheSeries.code.isEmpty());
    EXPECT_EQ(noticeTexts(pastTheSeries.outcome),
              QStringList{"No new voucher code can be made after MP99999"});

    // A failure of the save's own statements reaches the window; it used to be passed over in silence, as
    // though the posting had told it.
    conn().execute("ALTER TABLE bill RENAME TO bill_gone");
    const BalancePaymentSave failed = saveBalancePayment(entry(10, {{"C1", 10}}));
    // The table gets its name back before anything is checked, so a failing check cannot leave it
    // renamed for the rest of the test.
    conn().execute("ALTER TABLE bill_gone RENAME TO bill");
    EXPECT_TRUE(failed.code.isEmpty());
    ASSERT_EQ(failed.outcome.notices.size(), 1);
    EXPECT_TRUE(failed.outcome.notices[0].text.contains("bill", Qt::CaseInsensitive))
        << failed.outcome.notices[0].text.toStdString();
    EXPECT_EQ(nextBalancePayCode(""), "MP00001");
    // The digits keep their leading zeros. An empty previous code starts the series at 1.
    EXPECT_EQ(nextBalancePayCode("MP00007"), "MP00008");
}

TEST_P(BalancePayments, CancellingReversesTheBalancesOnce)
{
    ASSERT_EQ(save(entry(330, {{"C1", 300}, {"C2", 30}})), "MP00001");
    EXPECT_TRUE(cancelBalancePayment("MP00001", TxCode::BalancePayment).done);
    // The one debit and two credit rows stay in the table with amount 0 and the cancel mark, so
    // the payment can still be loaded and its code stays taken.
    EXPECT_EQ(count("accounts", "vcode = 'MP00001' and amt = 0 and cancelbill = 1"), 3);
    EXPECT_DOUBLE_EQ(balanceOf("CASH"), 0);
    // The payment had brought PAT1 from 390 down to 90, and cancelling adds the 300 back.
    EXPECT_DOUBLE_EQ(balanceOf("PAT1"), 390);
    EXPECT_DOUBLE_EQ(balanceOf("PAT2"), 200);
    EXPECT_DOUBLE_EQ(creditBillBalance("C1"), 300);
    EXPECT_TRUE(loadBalancePayment("MP00001", TxCode::BalancePayment)->cancelled);

    // Refusals come back to the window; nothing moves.
    const auto refusal = [](const QString &vcode) {
        const Outcome o = cancelBalancePayment(vcode, TxCode::BalancePayment);
        EXPECT_FALSE(o.done) << vcode.toStdString();
        return noticeTexts(o);
    };
    // Cancelling again must be refused, or the amounts could be given back twice. The balance of
    // 390 checked below shows that nothing moved.
    EXPECT_EQ(refusal("MP00001"), QStringList{"This bill is already canceled"});
    EXPECT_EQ(refusal(" "), QStringList{"No payment is shown to cancel"});
    EXPECT_DOUBLE_EQ(balanceOf("PAT1"), 390);
    // The payment is already cancelled, yet the message is now about the user's rights: the level
    // is tested ahead of the state of the payment.
    app().userLevel = UserLevel::User;
    EXPECT_EQ(refusal("MP00001"), QStringList{"Sorry you are not allowed this Transaction"});
}

TEST_P(BalancePayments, OutstandingPatientsAddUpTheirOwedBills)
{
    // The patient code is written in three ways, in small letters, with a trailing blank and
    // plain, and must still count as one patient.
    addBill("D1", 300, at(13), "PAT1", "SA", "R", "GITA", "", "p001");
    addBill("D2", 200, at(13), "PAT1", "SA", "R", "GITA", "", "P001 ");
    addBill("D3", 100, at(13), "PAT1", "SA", "R", "GITA", "", "P001");
    addPosting("D1", "PAT1", "D", 100, "D1");
    addPosting("D2", "PAT1", "D", 50, "D2");
    const QList<OutstandingPatient> byCode = outstandingPatients(false);
    // Only GITA's bills carry a patient code, so one entry comes back. D3 has no posting and owes
    // nothing, so its 100 is missing from the bill amount: 300 + 200 = 500. The balance is what
    // was posted, 100 + 50 = 150.
    ASSERT_EQ(byCode.size(), 1);
    EXPECT_DOUBLE_EQ(byCode[0].billAmount, 500);
    EXPECT_DOUBLE_EQ(byCode[0].balance, 150);
    EXPECT_EQ(byCode[0].name, "GITA");
    QStringList visits;
    for (const OutstandingPatient &p : outstandingPatients(true))
        visits << p.id;
    // By visit number the bills of GITA drop out, as they name no visit. V2 is listed for C2
    // alone, since C3 is paid.
    EXPECT_EQ(visits, QStringList({"V1", "V2", "V9"}));
}

TEST_P(BalancePayments, BillsThatNameNoPatientAreOwedByTheirParty)
{
    // C1..C4 name a visit but no patient code. P1 names a patient code but no visit; P2 names neither
    // (blanks only); P3 is paid.
    addBill("P1", 120, at(13), "PAT2", "SA", "R", "RAVI", "", "H7");
    addBill("P2", 40, at(14), "PAT2", "SA", "R", "RAVI", "  ", "  ");
    addBill("P3", 25, at(14), "PAT2", "SA", "R", "RAVI");
    addPosting("P1", "PAT2", "D", 120, "P1");
    addPosting("P2", "PAT2", "D", 40, "P2");
    addPosting("P3", "PAT2", "D", 25, "P3");
    addPosting("X3", "PAT2", "C", 25, "P3");
    const auto parties = [](bool byVisitNo) {
        QStringList out;
        for (const OutstandingPatient &p : outstandingParties(byVisitNo)) {
            EXPECT_TRUE(p.isParty);
            // Each party becomes one text, such as "PAT2 PAT2 A/C 160/160": the account, its name,
            // and the billed amount over the balance.
            out << QStringLiteral("%1 %2 %3/%4").arg(p.id, p.name).arg(p.billAmount).arg(p.balance);
        }
        return out;
    };
    const auto bills = [](const QString &party, bool byVisits) {
        QStringList out;
        CreditBillOwner owner;
        // With byParty set the bills are looked up by account. byVisits then chooses which bills
        // count as naming no patient: those without a visit number, or those without a patient
        // code.
        owner.byParty = true;
        owner.party = party;
        owner.byVisits = byVisits;
        for (const CreditBill &b : pendingCreditBills(owner))
            out << b.billNo + QLatin1Char('=') + QString::number(b.balance);
        return out;
    };
    // Known by patient code: every bill without one, each listed once, the paid ones left out.
    EXPECT_EQ(parties(false), QStringList({"PAT1 PAT1 A/C 390/390", "PAT2 PAT2 A/C 240/240"}));
    // C1 and C4 make up the 390 of PAT1. For PAT2, C2 and P2 make 240, while P1 is left out
    // because it has a patient code.
    EXPECT_EQ(bills("PAT1", false), QStringList({"C1=300", "C4=90"}));
    // Blanks around the account are ignored.
    EXPECT_EQ(bills(" PAT2 ", false), QStringList({"C2=200", "P2=40"}));
    // Known by visit number: the bills without a visit, whatever their patient code.
    EXPECT_EQ(parties(true), QStringList({"PAT2 PAT2 A/C 160/160"}));
    // P1 now counts, as it names no visit, and C2 drops out, as it names V2: 120 + 40 = 160.
    EXPECT_EQ(bills("PAT2", true), QStringList({"P1=120", "P2=40"}));
    // The bills PAT1 still owes all name a visit, so it has none to list here.
    EXPECT_TRUE(bills("PAT1", true).isEmpty());
    // No party, or one whose account holds a quote, lists nothing and breaks nothing.
    EXPECT_TRUE(bills("", false).isEmpty());
    // The quote must be taken as part of the account's text. Read as SQL, this condition would
    // hold for all rows and list every party's bills.
    EXPECT_TRUE(bills("PAT2' or '1'='1", false).isEmpty());
}

} // namespace

// Runs the tests above with the database kind as their parameter.
DRAV_DB_TEST_KINDS(BalancePayments);
