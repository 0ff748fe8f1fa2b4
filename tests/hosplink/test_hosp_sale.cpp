// The hospital patient's side of a sale: what a registered patient may return, the balances shown for a
// patient, the registration as the patient boxes take it, and the postings a linked save makes.
#include "HospLinkFixture.h"

#include "billing/forms/SaleBillSave.h"
#include "billing/grid/BillTotals.h"
#include "billing/hospital/HospitalLink.h"
#include "billing/hospital/HospitalPatient.h"
#include "billing/hospital/YearTables.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "billing/salebill/ItemChecks.h"
#include "billing/salebill/ReturnLimits.h"
#include "billing/salebill/SaleBillChecks.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/TableBuilder.h"
#include "core/picklist/LookupCore.h"
#include "core/schema/Schema.h"
#include "support/OutcomeTexts.h"
#include "support/Rows.h"
#include "support/SaleSaveShown.h"

using namespace drav;
using namespace drav::test;

namespace {

// The sale's final checks as the form runs them: the refusal is shown.
FinalCheckResult finalCheckShown(const SaleBillDraft &bill, const FinalCheckContext &context,
                                 Connection &conn)
{
    FinalCheckResult r = finalCheckSaleBill(bill, context, conn);
    showNotices(r.outcome);
    return r;
}

class HospSaleTest : public HospLinkTest {
protected:
    // A saved row of a bill of registration `patNo`, written as the stock posting stores it.
    void savedRow(const QString &billNo, const QString &tc, const QString &patNo, const QString &icode,
                  const QString &batch, double qty, const QString &ri, const QString &cancel = {})
    {
        if (count("bill", "billno = ? and tc = ?", {billNo, tc}) == 0)
            rows::bill(billNo, tc).set("patno", patNo).insert(conn());
        rows::billtr(billNo, tc, icode).batch(batch).qty(qty).stockMark(ri).cancel(cancel).insert(conn());
    }
    FinalCheckContext linkedContext() const
    {
        FinalCheckContext c;
        c.hospitalLinked = true;
        c.admittedPatients = true;
        return c;
    }
    // Returns of admitted patients take credit notes, posted into the linked books on both sides: the
    // hospital's tables with the columns the books read of them, and the books' year tables of 2024-25 in
    // ours.
    struct BooksTables {
        QString lines, heads;
    };
    BooksTables linkBooks()
    {
        setTun("syISIPD", "Y");
        setTun("sysrDRAVcr", "Y");
        setTun("sysrDRAVdpt", "PHARM");
        setTun("sysronsamed", "N");
        setTun("sylinkbrimlow", "Y");
        hospExec("INSERT INTO systun (code, descr) VALUES ('sylinkbrimlow', 'Y')");
        for (const TableDef *t : SchemaRegistry::instance().tables(TableScope::External))
            ensureTable(hosp(), *t);
        const int year = getFyCode(QDateTime(QDate(2024, 4, 10), QTime(10, 30))).index;
        for (YearFamily f : {YearFamily::Accounts, YearFamily::AccountsMast})
            ensureTable(conn(), yearTableDef(f, year));
        addRegistration("IP1", "I", "N", {}, "PC1");
        return {yearTableName(YearFamily::Accounts, year), yearTableName(YearFamily::AccountsMast, year)};
    }
    // A return of 2 of A1 by admission IP1.
    SaleBillDraft linkedReturn(const QString &billNo)
    {
        SaleBillDraft bill = testSaleBill(billNo, {{"A1", "B1", 2}}, TxCode::SaleReturn);
        bill.regNo = "IP1";
        bill.hospPatientCode = "PC1";
        return bill;
    }
};

TEST_P(HospSaleTest, AReturnTakesBackOnlyWhatThePatientHoldsOfTheBatch)
{
    // R1 got 5 + 1 of A1/B1 on two sales and returned 2 on return S1; the number S1 is also a sale.
    savedRow("S1", "SA", "R1", "A1", "B1", 5, "I");
    savedRow("S2", "SA", "R1", "a1", "b1 ", 1, "I");
    savedRow("S1", "SR", "R1", "A1", "B1", 2, "R");
    // Rows that add nothing: cancelled, marked X or O, and another patient's.
    savedRow("S3", "SA", "R1", "A1", "B1", 50, "I", "Y");
    savedRow("S4", "SA", "R1", "A1", "B1", 50, "X");
    savedRow("S5", "SA", "R1", "A1", "B1", 50, "O");
    savedRow("S6", "SA", "R2", "A1", "B1", 50, "I");

    struct Case {
        const char *name;
        const char *billNo; // the return on the screen
        QList<TestLine> lines;
        bool passes;
        QString warning; // the eight-line warning, when the batch has a balance too small
    };
    const QList<Case> cases = {
        {"equal to the balance", "R9", {{"A1", "B1", 4}}, true, {}},
        {"one more", "R9", {{"A1", "B1", 5}}, false, "Available Qty : 4\r\nEntered Qty : 5"},
        {"two lines add up",
         "R9",
         {{"A1", "B1", 2}, {" a1", "b1 ", 3}},
         false,
         "Available Qty : 4\r\nEntered Qty : 5"},
        {"never issued", "R9", {{"B2", "B1", 1}}, false, {}},
        {"the edited return leaves out its own rows", "S1", {{"A1", "B1", 6}}, true, {}},
        {"and no more", "S1", {{"A1", "B1", 6.5}}, false, "Available Qty : 6\r\nEntered Qty : 6.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SaleBillDraft bill = testSaleBill(QString::fromLatin1(c.billNo), c.lines, TxCode::SaleReturn);
        bill.newBill = QLatin1String(c.billNo) == QLatin1String("R9");
        bill.regNo = "R1";
        QStringList told;
        if (!c.warning.isEmpty())
            told << "Entry cannot be saved because Item with \r\nCode : A1\r\nName : Item A1\r\n"
                    "Batch No : B1\r\n" +
                        c.warning +
                        "\r\nnot valid.\r\nEnterd Qty must be less than or equals to the "
                        "available Qty.";
        if (!c.passes)
            told << QStringLiteral("Item %1 for Batch %2 balance with this Patient is less than ")
                        .arg(c.lines.first().icode, c.lines.first().batch);
        const Outcome within = returnWithinPatientBalance(bill, conn());
        EXPECT_EQ(within.done, c.passes);
        ASSERT_EQ(within.notices.size(), told.size());
        for (int i = 0; i < told.size(); ++i)
            EXPECT_TRUE(within.notices[i].text.startsWith(told[i])) << within.notices[i].text.toStdString();
    }
}

// Two PCs may both pass OK with returns of one patient's batch: the save judges the return again inside its
// transaction, so the second return beyond what the patient still holds is refused and writes nothing.
TEST_P(HospSaleTest, TheSaveJudgesTheReturnAgainstWhatThePatientHoldsNow)
{
    setTun("syISIPD", "Y");
    savedRow("S1", "SA", "R1", "A1", "B1", 5, "I");
    const auto returnOf = [](const char *billNo, double qty) {
        SaleBillDraft bill =
            testSaleBill(QString::fromLatin1(billNo), {{"A1", "B1", qty}}, TxCode::SaleReturn);
        bill.regNo = "R1";
        return bill;
    };
    // Both were judged at OK against the 5 the patient held.
    SaleBillDraft first = returnOf("R8", 3);
    SaleBillDraft second = returnOf("R9", 3);
    ASSERT_TRUE(returnWithinPatientBalance(first, conn()).done);
    ASSERT_TRUE(returnWithinPatientBalance(second, conn()).done);
    ASSERT_TRUE(saveSaleBillShown(first).saved);
    prompt.expectMessage("Available Qty : 2\r\nEntered Qty : 3");
    EXPECT_FALSE(saveSaleBillShown(second).saved);
    EXPECT_EQ(count("bill", "billno = 'R9'"), 0);
    EXPECT_EQ(count("billtr", "billno = 'R9'"), 0);
    EXPECT_EQ(count("accounts", "billno = 'R9'"), 0);
    // What is left may still come back.
    SaleBillDraft rest = returnOf("R9", 2);
    EXPECT_TRUE(saveSaleBillShown(rest).saved);
}

TEST_P(HospSaleTest, OkChecksReturnsOnlyForARegisteredPatientOfALinkedShop)
{
    savedRow("S1", "SA", "R1", "A1", "B1", 1, "I");
    SaleBillDraft bill = testSaleBill("R9", {{"A1", "B1", 3}}, TxCode::SaleReturn);
    bill.regNo = "R1";
    prompt.expectMessage("Available Qty : 1").expectMessage("balance with this Patient is less than 3");
    EXPECT_FALSE(finalCheckShown(bill, linkedContext(), conn()).passed);

    // Not checked: the setting off, no registration, a sale, or a shop not linked.
    setTun("sysronsamed", "N");
    EXPECT_TRUE(finalCheckShown(bill, linkedContext(), conn()).passed);
    setTun("sysronsamed", "Y");
    bill.regNo = " ";
    EXPECT_TRUE(finalCheckShown(bill, linkedContext(), conn()).passed);
    FinalCheckContext unlinked;
    bill.regNo = "R1";
    EXPECT_TRUE(finalCheckShown(bill, unlinked, conn()).passed);
}

TEST_P(HospSaleTest, OkRefusesARegistrationDischargedOrLockedMeanwhile)
{
    addRegistration("IP1", "I");
    SaleBillDraft bill = testSaleBill("H1", {{"A1", "B1", 1}});
    bill.regNo = "IP1";
    EXPECT_TRUE(finalCheckShown(bill, linkedContext(), conn()).passed);
    hospExec("UPDATE bills SET locked = 'ZUUSER' WHERE patno = 'IP1'");
    prompt.expectMessage("This bill is currently being edited by user ZUUSER");
    FinalCheckResult r = finalCheckShown(bill, linkedContext(), conn());
    EXPECT_FALSE(r.passed);
    EXPECT_TRUE(r.clearRegNo);
    hospExec("UPDATE bills SET locked = NULL, discharge = 'Y' WHERE patno = 'IP1'");
    prompt.expectMessage(
        "This Bill cannot be saved because the patient has been discharged in the meantime.");
    r = finalCheckShown(bill, linkedContext(), conn());
    EXPECT_FALSE(r.passed);
    EXPECT_TRUE(r.clearRegNo);
}

TEST_P(HospSaleTest, RegistrationFillsThePatientFields)
{
    addPatient("IP1", "PC1", "Meena");
    hospExec("INSERT INTO consmast (code, Name) VALUES ('DR1', 'Dr Rao')");
    hospExec("INSERT INTO panel (code, name) VALUES ('PN1', 'Star Health')");
    // Two room lines: the latest from-date is the room.
    hospExec("INSERT INTO billtr (patno, icode, power, fromdate) VALUES ('IP1', 'RM1', 'RM1', ?), "
             "('IP1', 'RM2', 'RM2', ?), ('IP1', 'MED', 'X', ?)",
             {QDateTime(QDate(2024, 4, 1), QTime(9, 0)), QDateTime(QDate(2024, 4, 5), QTime(9, 0)),
              QDateTime(QDate(2024, 4, 9), QTime(9, 0))});
    HospRegistration r = readRegistration("IP1", hosp());
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.pcode.trimmed(), "PC1");
    EXPECT_EQ(r.patientName.trimmed(), "Meena");
    EXPECT_EQ(r.guardian.trimmed(), "Guardian of Meena");
    EXPECT_EQ(r.consultantName.trimmed(), "Dr Rao");
    EXPECT_EQ(r.panelName.trimmed(), "Star Health");
    EXPECT_EQ(r.room.trimmed(), "RM2");
    EXPECT_EQ(r.addr1.trimmed(), "12 Hill Road");

    // Missing masters give the codes back; no room line and no consultant give nothing.
    addRegistration("IP2", "I", "N", {}, "PC9");
    r = readRegistration("IP2", hosp());
    EXPECT_EQ(r.patientName.trimmed(), "PC9");
    EXPECT_TRUE(r.consultantName.isEmpty());
    EXPECT_TRUE(r.room.isEmpty());
    EXPECT_TRUE(r.addr1.isEmpty());
    EXPECT_FALSE(readRegistration("O'9", hosp()).found);
}

TEST_P(HospSaleTest, ATypedRegistrationIsTakenOnlyWhenItMayBeBilled)
{
    addRegistration("IP1", "I");
    addRegistration("IP2", "I", "Y");
    addRegistration("OP1", "O");
    addRegistration("OP2", "O", "Y");
    struct Case {
        const char *typed;
        bool showOpd;
        bool taken;
    };
    // An outdoor registration not discharged is taken as typed although the list would not offer it.
    for (const Case c : {Case{"ip1", false, true}, Case{"IP2", false, false}, Case{"OP1", false, true},
                         Case{"OP2", false, false}, Case{"IP2", true, true}, Case{"OP2", true, true}}) {
        SCOPED_TRACE(std::string(c.typed) + (c.showOpd ? " with outdoor" : ""));
        const auto stored = findStoredCode(registrationLookup(c.typed, c.showOpd, hosp()), hosp());
        EXPECT_EQ(stored.has_value(), c.taken);
        if (c.taken) {
            EXPECT_EQ(stored->trimmed(), QString::fromLatin1(c.typed).toUpper());
        }
    }
    // The list: admitted and not discharged; the outdoor ones too when they are shown.
    for (const bool showOpd : {false, true}) {
        const LookupRequest r = registrationLookup({}, showOpd, hosp());
        SqlResult q = hosp().run(r.listQuery + " order by bills.patno", r.listParams);
        QStringList listed;
        while (q.next())
            listed << toText(q.value(0)).trimmed();
        EXPECT_EQ(listed, showOpd ? QStringList({"IP1", "OP1", "OP2"}) : QStringList({"IP1"}));
    }
}

TEST_P(HospSaleTest, BalancesOfAPatient)
{
    // Credit bill C1 of registration IP1: a debit line of 500 and a credit line of 200 in the accounts.
    addRegistration("IP1", "I", "N", {}, "PC1");
    addRegistration("IP0", "O", "Y", {}, "PC1");
    for (const auto &[no, type] : {std::pair{"C1", "R"}, std::pair{"C2", "C"}})
        rows::bill(no, "SA")
            .set({{"billtype", type}, {"patno", "IP1"}, {"patientcode", "PC1"}})
            .acode("PARTY")
            .insert(conn());
    conn().execute("INSERT INTO accounts (acode, refno, drcr, amt, billno, tc) VALUES "
                   "('PARTY', 'C1', 'D', 500, 'C1', 'SA'), ('PARTY', 'C1', 'C', 200, 'C1', 'RS'), "
                   "('PARTY', 'C2', 'D', 70, 'C2', 'SA')");
    EXPECT_EQ(registrationBalance("PC1", conn(), hosp()), 300);
    EXPECT_EQ(balanceCaption(registrationBalance("PC1", conn(), hosp())), "Balance   300");
    EXPECT_EQ(patientCodeBalance("PC1", conn()), 300);
    // A patient with no registration has nothing, and no bill of the pharmacy is read.
    EXPECT_EQ(registrationBalance("NOBODY", conn(), hosp()), 0);

    // The hospital's side: outdoor visits and discharged admissions, never an admission still open.
    hospExec("UPDATE bills SET amt = 1000 WHERE patno IN ('IP1', 'IP0')");
    hospExec("INSERT INTO bills (patno, pcode, typ, entrytype, linktopatno, amt) VALUES "
             "('D1', 'PC1', 'O', 1, 'IP0', 50)");
    hospExec("INSERT INTO payment (patno, ptype, amt) VALUES ('IP0', 'PA', 400), ('IP0', 'CR', 100), "
             "('IP0', 'RF', 30), ('IP0', 'DB', 20), ('IP1', 'PA', 999)");
    EXPECT_EQ(hospitalBalance("PC1", hosp()), 1000 + 50 - 400 - 100 + 30 + 20);
    EXPECT_EQ(balanceComparisonText(300, 600), "Balance Of Dravolin :300  And Balance Of Zu :600");
    EXPECT_TRUE(balanceComparisonText(0, 0).isEmpty());
}

TEST_P(HospSaleTest, AnAdmittedPatientsSaleIsPostedOnceAndFailsWhole)
{
    setTun("syISIPD", "Y");
    addRegistration("IP1", "I", "N", {}, "PC1");
    SaleBillDraft bill = testSaleBill("H1", {{"A1", "B1", 2}});
    bill.regNo = "IP1";
    bill.payChoice = PayChoice::Credit;
    // The hospital's message comes once both databases have committed.
    prompt.expectMessage("BILL ADDED WITH TRANSACTION ID ");
    const BillSaveResult saved = saveSaleBillShown(bill);
    ASSERT_TRUE(saved.saved);
    EXPECT_FALSE(saved.hospitalTrid.isEmpty());
    EXPECT_EQ(mainText("select trid from bill where billno = 'H1' and tc = 'SA'"), saved.hospitalTrid);
    EXPECT_EQ(hospScalar("select count(*) from billtr where dravsno = 'H1'"), 1);

    // The bill, loaded again with its id, is never saved again.
    SaleBillDraft again = bill;
    again.newBill = false;
    again.hospTrid = saved.hospitalTrid;
    prompt.expectMessage("CAN'T SAVE THIS BILL AGAIN LINKED WITH ZU");
    EXPECT_FALSE(saveSaleBillShown(again).saved);
    EXPECT_EQ(hospScalar("select count(*) from billtr where dravsno = 'H1'"), 1);

    // A hospital that refuses the posting (the registration is locked) leaves neither database changed.
    hospExec("UPDATE bills SET locked = 'ZUUSER' WHERE patno = 'IP1'");
    SaleBillDraft second = testSaleBill("H2", {{"A1", "B1", 1}});
    second.regNo = "IP1";
    second.payChoice = PayChoice::Credit;
    // The hospital's refusal is told once, within the failure.
    prompt.expectMessage("locked by user ZUUSER\r\nUnable to Save entries in ZU Data not saved in ZU");
    EXPECT_FALSE(saveSaleBillShown(second).saved);
    EXPECT_EQ(count("bill", "billno = 'H2'"), 0);
    EXPECT_EQ(count("billtr", "billno = 'H2'"), 0);
    EXPECT_EQ(count("accounts", "billno = 'H2'"), 0);
    EXPECT_EQ(hospScalar("select count(*) from billtr where dravsno = 'H2'"), 0);
}

// Zu out of reach: OK's checks that read it are passed over after one word on it, and the save that would
// post to it is refused before anything is written. A press reaches Zu once: the save takes the checks'
// answer and adds no word of its own; a save on its own reaches Zu and says why itself.
TEST_P(HospSaleTest, ZuOutOfReachIsToldOnceAPressAndRefusesTheLinkedSave)
{
    setTun("syISIPD", "Y");
    addRegistration("IP1", "I", "N", {}, "PC1");
    SaleBillDraft bill = testSaleBill("H1", {{"A1", "B1", 2}});
    bill.regNo = "IP1";
    bill.payChoice = PayChoice::Credit;
    loseHospital();
    const QStringList why{"CONNECTION WITH zu FAILED"};

    HospitalOnce press;
    const FinalCheckResult checked = finalCheckSaleBill(bill, linkedContext(), conn(), &press);
    EXPECT_TRUE(checked.passed);
    EXPECT_EQ(noticeTexts(checked.outcome), why);

    const BillSaveResult refused = saveSaleBill(bill, nullptr, {}, {}, &press);
    EXPECT_FALSE(refused.saved);
    EXPECT_FALSE(refused.outcome.done);
    EXPECT_TRUE(refused.outcome.notices.isEmpty());
    EXPECT_EQ(fileFormsAsked, 1);

    const BillSaveResult alone = saveSaleBill(bill);
    EXPECT_FALSE(alone.saved);
    EXPECT_EQ(noticeTexts(alone.outcome), why);
    EXPECT_EQ(count("bill", "billno = 'H1'") + count("billtr", "billno = 'H1'"), 0);
    EXPECT_TRUE(prompt.shown().isEmpty());
}

// Zu's commit fails after ours: the bill is saved here and keeps its number, the user is told what was saved
// where, nothing of it is left in Zu or marked as sent, and its part is sent again without a second save.
TEST_P(HospSaleTest, ZuFailingAtItsCommitLeavesTheBillSavedHereAndResendable)
{
    setTun("syISIPD", "Y");
    addRegistration("IP1", "I", "N", {}, "PC1");
    refuseCommitsOf("billtr");
    SaleBillDraft bill = testSaleBill("H1", {{"A1", "B1", 2}});
    bill.regNo = "IP1";
    bill.payChoice = PayChoice::Credit;
    prompt.expectMessage("Bill H1 is saved in the pharmacy (the bill, its items and stock, and its voucher), "
                         "but Zu could not save its part");
    const BillSaveResult saved = saveSaleBillShown(bill);
    EXPECT_TRUE(saved.saved);
    EXPECT_TRUE(saved.hospitalPending);
    EXPECT_EQ(saved.billNo, "H1");
    EXPECT_EQ(bill.billNo, "H1");
    EXPECT_TRUE(saved.hospitalTrid.isEmpty());
    EXPECT_EQ(count("bill", "billno = 'H1' and tc = 'SA'"), 1);
    EXPECT_TRUE(mainText("select coalesce(trid, '') from bill where billno = 'H1' and tc = 'SA'").isEmpty());
    EXPECT_EQ(hospScalar("select count(*) from billtr where dravsno = 'H1'"), 0);
    const double itemRows = count("billtr", "billno = 'H1' and tc = 'SA'");
    const double postings = count("accounts", "billno = 'H1'");
    EXPECT_GT(itemRows, 0);
    EXPECT_GT(postings, 0);

    // Still refused: asked again, and the answer No leaves it as it is.
    prompt.expectMessage("Send bill H1 to Zu again now?", Answer::Yes)
        .expectMessage("but Zu could not save its part")
        .expectMessage("Send bill H1 to Zu again now?", Answer::No);
    EXPECT_FALSE(offerHospitalResend(bill));
    EXPECT_EQ(hospScalar("select count(*) from billtr where dravsno = 'H1'"), 0);

    acceptCommitsOf("billtr");
    prompt.expectMessage("BILL ADDED WITH TRANSACTION ID ");
    const BillSaveResult sent = resendSaleBillShown(bill);
    EXPECT_TRUE(sent.saved);
    EXPECT_FALSE(sent.hospitalPending);
    EXPECT_FALSE(sent.hospitalTrid.isEmpty());
    EXPECT_EQ(mainText("select trid from bill where billno = 'H1' and tc = 'SA'"), sent.hospitalTrid);
    EXPECT_EQ(hospScalar("select count(*) from billtr where dravsno = 'H1'"), 1);
    // Nothing of the pharmacy's was saved a second time.
    EXPECT_EQ(count("bill", "billno = 'H1'"), 1);
    EXPECT_EQ(count("billtr", "billno = 'H1' and tc = 'SA'"), itemRows);
    EXPECT_EQ(count("accounts", "billno = 'H1'"), postings);
    // Once in Zu it is not sent again.
    prompt.expectMessage("CAN'T SAVE THIS BILL AGAIN LINKED WITH ZU");
    EXPECT_FALSE(resendSaleBillShown(bill).saved);
    EXPECT_EQ(hospScalar("select count(*) from billtr where dravsno = 'H1'"), 1);
}

// A return of an admitted patient takes a credit note that is posted into the linked books too. Zu's commit
// fails after ours: the voucher goes with Zu's part, so the resend, drawing Zu's link number again, posts it
// once, under the link number Zu keeps.
TEST_P(HospSaleTest, AReturnsCreditNoteZuFailedIsSentAgainWithOneVoucherInTheBooks)
{
    const BooksTables books = linkBooks();
    const QString &lines = books.lines;
    const QString &heads = books.heads;
    const auto booksRows = [&] { return count(lines) + count(heads); };
    refuseCommitsOf("payment");
    SaleBillDraft bill = linkedReturn("R1");
    prompt.expectMessage("Bill R1 is saved in the pharmacy");
    const BillSaveResult saved = saveSaleBillShown(bill);
    ASSERT_TRUE(saved.saved);
    EXPECT_TRUE(saved.hospitalPending);
    EXPECT_EQ(booksRows(), 0);

    acceptCommitsOf("payment");
    const BillSaveResult sent = resendSaleBillShown(bill);
    EXPECT_TRUE(prompt.allAnswered());
    ASSERT_TRUE(sent.saved);
    EXPECT_FALSE(sent.hospitalPending);
    EXPECT_EQ(mainText("select crno from bill where billno = 'R1' and tc = 'SR'"), sent.hospitalCrNo);
    const QString linkNo =
        hospText(QStringLiteral("select linkno from payment where rectno = ?"), {sent.hospitalCrNo});
    ASSERT_FALSE(linkNo.isEmpty());
    EXPECT_EQ(count(lines, "LINKNO = ? and RECTNO = ?", {linkNo, sent.hospitalCrNo}), 2);
    EXPECT_EQ(count(heads, "code = ?", {linkNo}), 1);
    EXPECT_EQ(booksRows(), 3);
    for (const char *side : {"D", "C"})
        EXPECT_NEAR(scalar(QStringLiteral("select sum(amt) from %1 where drcr = ?").arg(lines),
                           {QString::fromLatin1(side)}),
                    bill.net, 0.005)
            << side;
}

// A save handed a connection other than the program's own (another PC's, in one process) writes what its
// hospital steps write of our database (the issue's transaction id, the return's credit note number and its
// voucher in the linked books) on that connection, inside the transaction open there: the program's own
// connection sees none of it, and rolled back with that transaction it leaves nothing behind.
TEST_P(HospSaleTest, ALinkedSaveOnAnotherConnectionWritesInsideItsTransaction)
{
    const BooksTables books = linkBooks();
    SaleBillDraft issue = testSaleBill("H1", {{"A1", "B1", 2}});
    issue.regNo = "IP1";
    issue.payChoice = PayChoice::Credit;
    struct Case {
        const char *name;
        SaleBillDraft bill;
        const char *mark; // the bill's column the hospital's part sets
        double booksRows; // the rows of the linked books' voucher
    };
    const std::unique_ptr<Connection> other = openSecond();
    for (Case c : {Case{"an issue", issue, "trid", 0}, Case{"a return", linkedReturn("R1"), "crno", 3}}) {
        SCOPED_TRACE(c.name);
        const QString no = c.bill.billNo;
        const QString tc = txCodeText(c.bill.tc);
        const QString markSql =
            QStringLiteral("select coalesce(%1, '') from bill where billno = ? and tc = ?").arg(c.mark);
        const auto booksRowsOn = [&](Connection &on) {
            double rows = 0;
            for (const QString &table : {books.lines, books.heads}) {
                SqlResult q = on.run(QStringLiteral("select count(*) from ") + table);
                if (q.next()) rows += toNumber(q.value(0));
            }
            return rows;
        };
        {
            Transaction outer(*other);
            const BillSaveResult saved = saveSaleBill(c.bill, other.get());
            ASSERT_TRUE(saved.saved) << noticeTexts(saved.outcome).join('|').toStdString();
            const QString mark = c.bill.tc == TxCode::Sale ? saved.hospitalTrid : saved.hospitalCrNo;
            ASSERT_FALSE(mark.isEmpty());
            SqlResult q = other->run(markSql, {no, tc});
            ASSERT_TRUE(q.next());
            EXPECT_EQ(toText(q.value(0)).trimmed(), mark);
            q.finish();
            EXPECT_EQ(booksRowsOn(*other), c.booksRows);
            EXPECT_EQ(count("bill", "billno = ? and tc = ?", {no, tc}), 0) << "seen outside its transaction";
            EXPECT_EQ(booksRowsOn(conn()), 0) << "the linked books' voucher was written outside the save";
        }
        EXPECT_EQ(count("bill", "billno = ? and tc = ?", {no, tc}), 0);
        EXPECT_EQ(count("billtr", "billno = ? and tc = ?", {no, tc}), 0);
        EXPECT_EQ(count("accounts", "billno = ?", {no}), 0);
        EXPECT_EQ(booksRowsOn(conn()), 0);
    }
}

// When the return's Zu number cannot be taken off after Zu failed, its voucher in the books stays with it and
// the user is told both, so that the resend, refused while the bill is marked, never posts a second one.
TEST_P(HospSaleTest, AVoucherZuFailedStaysWithTheMarkThatCouldNotBeTakenOff)
{
    const BooksTables books = linkBooks();
    refuseCommitsOf("payment");
    // Our database refuses to clear the bill's credit note number.
    if (kind() == DbKind::Postgres) {
        conn().execute("CREATE FUNCTION keep_crno() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.crno "
                       "IS NULL AND OLD.crno IS NOT NULL THEN RAISE EXCEPTION 'the bill is held'; END IF; "
                       "RETURN NEW; END $$");
        conn().execute("CREATE TRIGGER keep_crno BEFORE UPDATE OF crno ON bill FOR EACH ROW EXECUTE FUNCTION "
                       "keep_crno()");
    } else {
        conn().execute("CREATE TRIGGER keep_crno BEFORE UPDATE OF crno ON bill WHEN NEW.crno IS NULL BEGIN "
                       "SELECT RAISE(ABORT, 'the bill is held'); END");
    }
    SaleBillDraft bill = linkedReturn("R1");
    prompt.expectMessage("Bill R1 is saved in the pharmacy");
    const BillSaveResult saved = saveSaleBillShown(bill);
    ASSERT_TRUE(saved.saved);
    const QString linkNo = mainText(QStringLiteral("select LINKNO from %1").arg(books.lines));
    ASSERT_FALSE(linkNo.isEmpty());
    const QString told = prompt.shown().value(0);
    EXPECT_TRUE(told.contains("The bill still carries the Zu number it was given, and the linked books "
                              "still hold its voucher of link number " +
                              linkNo + ", which must be cleared by hand before it is sent again: "))
        << told.toStdString();
    EXPECT_FALSE(mainText("select crno from bill where billno = 'R1' and tc = 'SR'").isEmpty());
    EXPECT_EQ(count(books.lines) + count(books.heads), 3);

    acceptCommitsOf("payment");
    prompt.expectMessage("CAN'T SAVE THIS BILL AGAIN LINKED WITH ZU");
    EXPECT_FALSE(resendSaleBillShown(bill).saved);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(count(books.lines) + count(books.heads), 3);
    EXPECT_EQ(hospScalar("select count(*) from payment"), 0);
}

TEST_P(HospSaleTest, ALinkedCashSaleGoesIntoTheBooksByItsOwnCashChoice)
{
    setTun("linorvikal", "Y");
    setTun("syvkdebleg", "SCDR");
    setTun("syvkcreleg", "SCCR");
    setTun("sysdeVkomy", "C01");
    const QString lines = booksLineTable();
    const auto booksRows = [&](const QString &billNo) {
        return hospScalar(QStringLiteral("select count(*) from %1 where vcode = ? and tc = 'SC'").arg(lines),
                          {billNo});
    };
    const auto booksSide = [&](const QString &billNo, const char *side) {
        return hospScalar(
            QStringLiteral("select sum(amt) from %1 where vcode = ? and drcr = ? and acode = ?").arg(lines),
            {billNo, QString::fromLatin1(side),
             QLatin1String(side) == QLatin1String("D") ? QStringLiteral("SCDR") : QStringLiteral("SCCR")});
    };

    // A cash sale of 250.00 from a form opened for credit sales: the bill's Cash choice decides.
    SaleBillDraft cash = testSaleBill("K1", {{"A1", "B1", 2, 125}});
    cash.typeOfSale = SaleKind::Credit;
    ASSERT_TRUE(saveSaleBillShown(cash).saved);
    EXPECT_EQ(booksRows("K1"), 2);
    EXPECT_EQ(booksSide("K1", "D"), 250);
    EXPECT_EQ(booksSide("K1", "C"), 250);
    EXPECT_EQ(hospText(QStringLiteral("select company from %1 where vcode = 'K1' and drcr = 'D'").arg(lines)),
              "C01");

    // Edited and saved again, its lines are replaced under the same link number.
    SaleBillDraft edited = testSaleBill("K1", {{"A1", "B1", 3, 100}});
    edited.newBill = false;
    ASSERT_TRUE(saveSaleBillShown(edited).saved);
    EXPECT_EQ(booksRows("K1"), 2);
    EXPECT_EQ(booksSide("K1", "D"), 300);

    // A credit bill from a form opened for cash sales posts nothing there.
    SaleBillDraft credit = testSaleBill("K2", {{"A1", "B1", 1}});
    credit.payChoice = PayChoice::Credit;
    ASSERT_TRUE(saveSaleBillShown(credit).saved);
    EXPECT_EQ(booksRows("K2"), 0);

    // A start month setting that names no month: the bill is posted counting from April, and the user is
    // told so.
    setTun("sychkmonth", "Y");
    setTun("sysfMonth", "July");
    prompt.expectMessage("Wrong Month selected in Financial year Date. Using April as start month");
    SaleBillDraft warned = testSaleBill("K5", {{"A1", "B1", 1}});
    ASSERT_TRUE(saveSaleBillShown(warned).saved);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(booksRows("K5"), 2);
    setTun("sychkmonth", "N");

    // A ledger the books do not know fails the whole save, on both sides.
    setTun("syvkcreleg", "NOPE");
    prompt.expectMessage("does not exist in ORVIK ledgers");
    SaleBillDraft refused = testSaleBill("K3", {{"A1", "B1", 1}});
    EXPECT_FALSE(saveSaleBillShown(refused).saved);
    EXPECT_EQ(count("bill", "billno = 'K3'"), 0);
    EXPECT_EQ(booksRows("K3"), 0);

    // Not linked with the hospital product: nothing goes to the books.
    setTun("syvkcreleg", "SCCR");
    setTun("sylinkzu", "N");
    SaleBillDraft unlinked = testSaleBill("K4", {{"A1", "B1", 1}});
    ASSERT_TRUE(saveSaleBillShown(unlinked).saved);
    EXPECT_EQ(booksRows("K4"), 0);
}

TEST_P(HospSaleTest, APartPaymentIsReceivedOnceAcrossEdits)
{
    setTun("syspartpay", "Y");
    setTun("syspayallw", "Y");
    SaleBillDraft bill = testSaleBill("Q1", {{"A1", "B1", 5, 100}});
    bill.payChoice = PayChoice::Credit;
    bill.partPayment = 200;
    bill.partPayMode = PartPayMode::Bank;
    prompt.expectMessage("Receipt No ");
    ASSERT_TRUE(saveSaleBillShown(bill).saved);
    const auto balance = [this](const char *code) {
        return scalar("select round(balance, 2) from client where code = ?", {QString::fromLatin1(code)});
    };
    EXPECT_EQ(count("drav_Payment"), 1);
    EXPECT_EQ(balance("PARTY"), 300);
    EXPECT_EQ(balance("BANK"), 200);

    // Saved again after an edit: the receipt stays the one it was, and the party owes the same.
    bill.newBill = false;
    ASSERT_TRUE(saveSaleBillShown(bill).saved);
    EXPECT_EQ(count("drav_Payment"), 1);
    EXPECT_EQ(count("paymenttr"), 1);
    EXPECT_EQ(balance("PARTY"), 300);
    EXPECT_EQ(balance("BANK"), 200);
}

TEST_P(HospSaleTest, TheLastPurchaseRateTakesTheLatestPurchaseAndTheItemsMargin)
{
    const auto bought = [&](const char *billNo, const char *icode, double rate, const QDate &day) {
        rows::billtr(QString::fromLatin1(billNo), "PU", QString::fromLatin1(icode))
            .rate(rate)
            .date(QDateTime(day, QTime(9, 0)))
            .insert(conn());
    };
    bought("P7", "B2", 30, QDate(2024, 5, 1));
    bought("P8", "B2", 40, QDate(2024, 5, 2));
    bought("P2", "B2", 35, QDate(2024, 5, 2)); // the same day: the bill number that sorts last wins
    conn().execute("UPDATE item SET fixper = 25 WHERE code = 'B2'");
    EXPECT_EQ(lastPurchaseRate("B2"), 50);
    conn().execute("UPDATE item SET fixper = NULL WHERE code = 'B2'");
    EXPECT_EQ(lastPurchaseRate("B2"), 40);
    EXPECT_EQ(lastPurchaseRate("NEVER"), 0);
}

TEST_P(HospSaleTest, TaxOfTheLinesAndTheSalesTaxFormula)
{
    const TableLines grid({"icode", "amt", "amtaftertax"},
                          {{"A1", "100", "105"}, {"B2", "200", "210"}, {"", "50", "99"}});
    EXPECT_EQ(sumLineTax(grid), 15);
    EXPECT_EQ(sumLineTax(TableLines({"icode", "amt", "amtaftertax"}, {})), 0);

    // Without item-wise tax the percentage of the items total rules, unless "STAX" has a formula for the
    // code, when the lines' tax does.
    BillTotals t;
    t.setItemsTotal(300);
    t.setTaxPercent(10);
    t.setFlags({.itemTax = false});
    t.updateTax(15);
    EXPECT_EQ(t.taxAmount(), 30);
    t.setFlags({.itemTax = false, .staxFormula = true});
    t.updateTax(15);
    EXPECT_EQ(t.taxAmount(), 15);
}

} // namespace

DRAV_DB_TEST_KINDS(HospSaleTest);
