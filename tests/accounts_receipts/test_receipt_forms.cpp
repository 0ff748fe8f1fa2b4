/*
 * Drives the three receipt forms through clicks and keys on shown windows, then checks both what
 * the grids show and what the database holds. Each question, message or dialog is queued on the
 * fixture's prompt before the step that raises it, because that step returns only once the dialog
 * has been answered. The fixture supplies a ledger with two bills and collects voucher prints as
 * text. The balance payment tests switch the "sylinkzu" setting, which decides whether the patient
 * is typed or chosen from the outstanding list.
 */
#include "ReceiptsFixture.h"

#include "UiTest.h"
#include "accounts/forms/ReceiptBalanceForm.h"
#include "accounts/forms/ReceiptBillsForm.h"
#include "accounts/forms/ReceiptCollectionForm.h"
#include "accounts/receipts/BalancePayments.h"
#include "accounts/vouchers/VoucherPrints.h"
#include "core/AppState.h"
#include "core/db/DbAccess.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// S1 and S2 are added without postings, so they count as bills to be paid but leave the ledger
// balance of PARTY at zero. Tests that check balanceOf add their own postings.
class ReceiptForms : public ReceiptsTest {
protected:
    void SetUp() override
    {
        ReceiptsTest::SetUp();
        addLedger("PARTY");
        // The bills form is opened below without any date being set in it, so its bills carry the
        // server's present time and not a fixed day from at().
        const QDateTime now = getServerDate();
        addBill("S1", 1000, now, "PARTY", "SA", "R", "RAM");
        addBill("S2", 250, now, "PARTY", "SA", "R", "SITA");
        // Leaves S1 owing 1000 - 400 = 600.00, so the bills form has to show the balance and not
        // the bill amount.
        addPaid("S1", 400);
        // Each print is kept as one string, the name, a colon and the arguments joined by commas,
        // for example "printReceipt:REC000001,False".
        setVoucherPrintHook(
            [this](const QString &what, const QStringList &args) { prints << what + ":" + args.join(","); });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to be cleared before the fixture is destroyed;
        // a later print would otherwise call into a dead object.
        setVoucherPrintHook({});
        ReceiptsTest::TearDown();
    }
    // What was sent to print, in order of printing.
    QStringList prints;
};

// Both bills are paid on a single receipt: 600.00 + 250.00 = 850.00 is proposed by the entry
// dialog and stored as one drav_Payment row.
TEST_P(ReceiptForms, MarkingEveryBillAndPayingTakesOneReceipt)
{
    ReceiptBillsForm form;
    // The form lives on the stack, so Qt must not delete it when it closes. The same holds for
    // each form in these tests.
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(&form);
    EXPECT_EQ(form.grid()->textMatrix(1, 4), "600.00");
    EXPECT_EQ(form.grid()->textMatrix(2, 4), "250.00");
    // The key goes to whatever holds the focus, so this also checks that the opened form puts the
    // focus where Ctrl+A marks the bills.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    // Column 0 holds the mark, the character 0xFE; the last row having it shows that the marking
    // went past the first bill.
    EXPECT_EQ(form.grid()->textMatrix(2, 0), QString(QChar(0xFE)));
    // The marked bills are in two names, RAM and SITA, so this dialog comes before the amount is
    // asked for. The next test marks one bill and expects no such dialog.
    prompt.expectModal("frmpayreceiptclient", [](QObject *) { return int(QDialog::Accepted); });
    prompt.expectModal("frmnewpay", [this](QObject *o) {
        auto *d = qobject_cast<ReceiptEntryDialog *>(o);
        EXPECT_EQ(d->amountBox()->text(), "850.00");
        // These two are queued inside the handler because they come up while the entry dialog is
        // open, between the F4 below and the return of its result.
        prompt.expectMessage("Are you sure you want to save Payment for", Answer::Yes)
            .expectMessage("Receipt No REC000001 saved ");
        d->show();
        QTest::keyClick(d->amountBox(), Qt::Key_F4);
        return d->result();
    });
    // Runs both dialogs to their end before returning, so the checks that follow see the saved
    // receipt.
    form.paymentButton()->click();
    EXPECT_EQ(prints, QStringList({"printReceipt:REC000001,False"}));
    EXPECT_DOUBLE_EQ(scalar("select amt from drav_Payment where rectno = 'REC000001'"), 850);
    EXPECT_EQ(text("select payclient from drav_Payment"), "RAM"); // the first name, as the dialog proposed it
    // Nothing is owed on S1 or S2 any more, so reloading finds no bill, says so, and leaves the
    // first row empty.
    prompt.expectMessage("Data Not Found");
    QTest::keyClick(form.grid(), Qt::Key_F5);
    EXPECT_EQ(form.grid()->textMatrix(1, 1), "");
}

// F11 only asks and takes the reason; the cancellation is looked for in the database after Save.
// The receipt stays as a row with iscanceled = 1, while no "RS" rows are left in accounts.
TEST_P(ReceiptForms, AReceiptIsMarkedWithF11AndCancelledOnSave)
{
    {
        // The receipt to be cancelled is taken in a scope of its own, so the paying form is gone
        // before the collection form opens.
        ReceiptBillsForm pay;
        pay.setAttribute(Qt::WA_DeleteOnClose, false);
        showActive(&pay);
        // Marks S2 alone, which makes this a receipt for one bill in one name.
        pay.toggleMark(2);
        prompt.expectModal("frmnewpay", [this](QObject *o) {
            auto *d = qobject_cast<ReceiptEntryDialog *>(o);
            prompt.expectMessage("Are you sure", Answer::Yes).expectMessage("saved");
            d->show();
            // F2 saves here where the test above used F4; the dialog takes either key.
            QTest::keyClick(d->amountBox(), Qt::Key_F2);
            return d->result();
        });
        pay.paymentButton()->click();
    }
    ReceiptCollectionForm form;
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(&form);
    form.show_();
    ASSERT_EQ(form.grid()->textMatrix(1, 1), "REC000001");
    // F11 acts on the current row, so the receipt's row has to be made current first.
    form.grid()->setCurrent(1, 1);
    prompt.expectMessage("Are you sure you want to Cancel the Receipt REC000001", Answer::Yes)
        .expectInput("Reason For Cancel this REC000001 Receipt No ", QString("typed twice"));
    QTest::keyClick(form.grid(), Qt::Key_F11);
    prompt.expectMessage("Save Changes");
    form.saveButton()->click();
    EXPECT_EQ(count("drav_Payment", "iscanceled = 1 and cancelreason = 'typed twice'"), 1);
    EXPECT_EQ(count("accounts", "tc = 'RS'"), 0);
}

// 350 is spread over the oldest bill first: C1 of day 10 takes its full 300.00 and C2 of day 11
// the remaining 50.00. Cancelling the payment brings the party's ledger back to 300 + 200 = 500.
TEST_P(ReceiptForms, ABalancePaymentIsTypedSavedAndCancelled)
{
    // With the link on, Add puts the focus in the patient box and the ID is typed there.
    app().tun.put({QStringLiteral("sylinkzu"), QString(), QStringLiteral("Y")});
    addBill("C1", 300, at(10), "PARTY", "SA", "R", "GITA", "", "H1");
    addBill("C2", 200, at(11), "PARTY", "SA", "R", "GITA", "", "H1");
    // The ledger balance is made of postings, so each bill gets a debit that names the bill as its
    // reference.
    addPosting("C1", "PARTY", "D", 300, "C1");
    addPosting("C2", "PARTY", "D", 200, "C2");
    ReceiptBalanceForm form;
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(&form);
    EXPECT_FALSE(form.saveButton()->isEnabled()); // nothing saved yet: browse mode on an empty form
    form.addButton()->click();
    ASSERT_EQ(QApplication::focusWidget(), form.patientBox());
    QTest::keyClicks(form.patientBox(), "H1");
    form.showButton()->click();
    EXPECT_EQ(form.grid()->textMatrix(2, 1), "C2");
    form.ledgerBox()->setText("CASH");
    form.amountBox()->setText("350");
    // setText alone spreads nothing; the amount is spread when the box is left, so it needs the
    // focus before the Tab.
    form.amountBox()->setFocus();
    QTest::keyClick(form.amountBox(), Qt::Key_Tab);
    EXPECT_EQ(form.grid()->textMatrix(1, 5), "300.00");
    EXPECT_EQ(form.grid()->textMatrix(2, 5), "50.00");
    form.saveButton()->click();
    EXPECT_EQ(form.codeBox()->text(), "MP00001");
    // Three rows make up the voucher: one credit for each of the two bills, 300 and 50, and one
    // debit of 350 to CASH.
    EXPECT_EQ(count("accounts", "tc = 'MP' and vcode = 'MP00001' and patientcode = 'H1'"), 3);
    prompt.expectMessage("Are you sure, You want to Cancel the bill no MP00001", Answer::Yes)
        .expectMessage("This Voucher is now Cancelled");
    form.cancelBillButton()->click();
    EXPECT_EQ(form.cancelLabel()->text(), "This bill is canceled");
    // S1 and S2 add nothing here, as they have no postings.
    EXPECT_DOUBLE_EQ(balanceOf("PARTY"), 500);
    app().tun.put({QStringLiteral("sylinkzu"), QString(), QStringLiteral("N")});
}

// More than the patient owes is asked about as the amount is left and again at Save, with No as the answer
// Enter gives: a stray Enter neither spreads the overpayment over the bills nor saves it.
TEST_P(ReceiptForms, AnOverpaymentIsAskedWithNoAsTheDefault)
{
    app().tun.put({QStringLiteral("sylinkzu"), QString(), QStringLiteral("Y")});
    addBill("C1", 300, at(10), "PARTY", "SA", "R", "GITA", "", "H1");
    addPosting("C1", "PARTY", "D", 300, "C1");
    ReceiptBalanceForm form;
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(&form);
    form.addButton()->click();
    QTest::keyClicks(form.patientBox(), "H1");
    form.showButton()->click();
    ASSERT_EQ(form.grid()->textMatrix(1, 1), "C1");
    form.ledgerBox()->setText("CASH");
    // 150 more than the 300 owed, which brings up the question both on leaving the box and on
    // saving.
    form.amountBox()->setText("450");
    form.amountBox()->setFocus();
    const QString question = QStringLiteral("Paid Amount is 0 OR must be less  than final amount");
    // Answers with Enter and not with a named answer, so the outcome depends on which button is
    // the default.
    prompt.expectEnter(question);
    QTest::keyClick(form.amountBox(), Qt::Key_Tab);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(prompt.messages().last().defaultAnswer, Answer::No);
    EXPECT_TRUE(form.grid()->textMatrix(1, 5).isEmpty()) << "nothing is spread";
    // The refused spread left the row empty, so the bill's share is put in by hand. The amount is
    // still 450, and Save has to ask again.
    form.grid()->setTextMatrix(1, 5, QStringLiteral("300.00"));
    prompt.expectEnter(question);
    form.saveButton()->setFocus();
    // The same stray key twice over: Return presses Save and Enter then answers the question, and
    // still no "MP" row may be written.
    QTest::keyClick(form.saveButton(), Qt::Key_Return);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(prompt.messages().last().defaultAnswer, Answer::No);
    EXPECT_EQ(count("accounts", "tc = 'MP'"), 0);
    app().tun.put({QStringLiteral("sylinkzu"), QString(), QStringLiteral("N")});
}

// Open, party, bills, amount, save: a payment against one credit bill by keys alone, whether the patient is
// typed (the hospital link) or chosen from the outstanding list (no link).
TEST_P(ReceiptForms, APaymentAgainstABillIsTakenByKeysAlone)
{
    struct Case {
        const char *name;
        bool linked;
        const char *bill;
        const char *code;
    } cases[] = {{"chosen from the outstanding list", false, "C1", "MP00001"},
                 {"typed patient ID", true, "C2", "MP00002"}};
    // Both cases run on one database, so the second voucher is numbered MP00002. C1 is fully paid
    // by then, which is why C2 stands in the first row of the second form though both bills are
    // H1's.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        app().tun.put(
            {QStringLiteral("sylinkzu"), QString(), c.linked ? QStringLiteral("Y") : QStringLiteral("N")});
        addBill(c.bill, 300, at(10), "PARTY", "SA", "R", "GITA", "", "H1");
        addPosting(c.bill, "PARTY", "D", 300, c.bill);
        ReceiptBalanceForm form;
        form.setAttribute(Qt::WA_DeleteOnClose, false);
        showActive(&form);
        // From here on the focus is checked before each typing, because the keys are sent without
        // naming a control; a wrong tab order fails at the step where it occurs.
        focusFirstControl(&form);
        settle();
        const auto focus = [] { return QApplication::focusWidget(); };
        ASSERT_EQ(focus(), form.addButton()) << (focus() ? focus()->objectName().toStdString() : "none");
        // Enter presses Add, which moves on to the patient box when linked and to the outstanding
        // list's button when not.
        typeKeys(nullptr, "\r");
        if (c.linked) {
            ASSERT_EQ(focus(), form.patientBox());
            typeKeys(nullptr, "H1\r");
        } else {
            ASSERT_NE(focus(), nullptr);
            ASSERT_EQ(focus()->objectName(), "Command2"); // "Show &Outstandings "
            // Show before a patient is chosen says so and leaves the focus where the patient is chosen.
            typeKeys(nullptr, "\t");
            ASSERT_EQ(focus(), form.showButton());
            prompt.expectMessage("First Enter the Patient ID");
            typeKeys(nullptr, "\r");
            ASSERT_EQ(focus()->objectName(), "Command2");
            // Queued only after the refusal above, since the next Enter is the one that opens the
            // list.
            prompt.expectModal("frmoutstandings", [](QObject *o) {
                auto *d = qobject_cast<QDialog *>(o);
                showActive(d);
                typeKeys(nullptr, "h1\r\r"); // the search box finds the patient, Enter there goes to the
                                             // list, Enter in the list chooses
                return d->result();
            });
            typeKeys(nullptr, "\r");
            EXPECT_TRUE(prompt.allAnswered());
            // The dialog had been made the active window; the form has to be active again before
            // its focus can be checked.
            showActive(&form);
        }
        EXPECT_EQ(form.patientBox()->text(), "H1");
        ASSERT_EQ(focus(), form.showButton());
        typeKeys(nullptr, "\r");
        EXPECT_EQ(form.grid()->textMatrix(1, 1), c.bill);
        ASSERT_EQ(focus(), form.ledgerBox());
        typeKeys(nullptr, "CASH\r");
        ASSERT_EQ(focus(), form.amountBox());
        // Leaving the amount at 0 asks nothing and spreads nothing.
        typeKeys(nullptr, "\r");
        ASSERT_EQ(focus(), form.saveButton());
        EXPECT_EQ(form.grid()->textMatrix(1, 5), "");
        // Steps back from Save to the amount, which was left at 0 on purpose.
        QTest::keyClick(focus(), Qt::Key_Backtab, Qt::ShiftModifier);
        settle();
        ASSERT_EQ(focus(), form.amountBox());
        typeKeys(nullptr, "300\r");
        EXPECT_EQ(form.grid()->textMatrix(1, 5), "300.00");
        ASSERT_EQ(focus(), form.saveButton());
        typeKeys(nullptr, "\r");
        EXPECT_EQ(form.codeBox()->text(), c.code);
        EXPECT_DOUBLE_EQ(creditBillBalance(c.bill), 0);
        EXPECT_TRUE(prompt.allAnswered());
    }
    app().tun.put({QStringLiteral("sylinkzu"), QString(), QStringLiteral("N")});
}

// CR1 of 10.50 is paid in two parts, 4 and then 6.50, leaving 6.50 and then 0. H9 is owed on the
// same account by patient H1 and must keep its 300 throughout.
TEST_P(ReceiptForms, ACounterCreditBillIsReceivedFromItsPartyByKeys)
{
    app().tun.put({QStringLiteral("sylinkzu"), QString(), QStringLiteral("N")});
    addLedger("CUS1");
    // A counter credit bill that names no patient, and a patient's bill on the same account that must stay
    // out of the party's bills.
    addBill("CR1", 10.5, at(10), "CUS1", "SA", "R", "Ravi Kumar");
    addPosting("CR1", "CUS1", "D", 10.5, "CR1");
    addBill("H9", 300, at(11), "CUS1", "SA", "R", "GITA", "", "H1");
    addPosting("H9", "CUS1", "D", 300, "H9");
    const auto focus = [] { return QApplication::focusWidget(); };
    struct Payment {
        const char *amount;
        const char *code;
        const char *owedBefore; // as the outstanding list shows it
        double billBalance;
    } payments[] = {{"4", "MP00001", "10.50", 6.5}, {"6.5", "MP00002", "6.50", 0}};
    for (const Payment &p : payments) {
        SCOPED_TRACE(p.code);
        // Taken anew for each payment: 310.50 before the first and 306.50 before the second,
        // leaving 306.50 and 300.
        const double ledgerBefore = balanceOf("CUS1");
        ReceiptBalanceForm form;
        form.setAttribute(Qt::WA_DeleteOnClose, false);
        showActive(&form);
        focusFirstControl(&form);
        settle();
        ASSERT_EQ(focus(), form.addButton());
        typeKeys(nullptr, "\r");
        ASSERT_NE(focus(), nullptr);
        ASSERT_EQ(focus()->objectName(), "Command2"); // "Show &Outstandings "
        // Filled by the handler while the dialog is open and compared after it has closed, so it
        // has to outlive the handler.
        QStringList listed;
        prompt.expectModal("frmoutstandings", [&listed](QObject *o) {
            auto *d = qobject_cast<QDialog *>(o);
            showActive(d);
            auto *list = d->findChild<Grid *>(QStringLiteral("fg2"));
            // Row 0 is the heading. The rows are read before the search text is typed, so the
            // whole list is seen and not just what matches "cus".
            for (int r = 1; r < list->rows(); ++r)
                listed << list->textMatrix(r, 0) + QLatin1Char(' ') + list->textMatrix(r, 3);
            typeKeys(nullptr, "cus\r\r");
            return d->result();
        });
        typeKeys(nullptr, "\r");
        EXPECT_TRUE(prompt.allAnswered());
        // The patient first, then the party with what its bills without a patient still owe.
        EXPECT_EQ(listed, QStringList({"H1 300.00", QStringLiteral("CUS1 ") + p.owedBefore}));
        showActive(&form);
        // A party was chosen and not a patient, so the patient box stays empty while the form
        // still knows whose bills to show.
        EXPECT_EQ(form.patientBox()->text(), "");
        ASSERT_EQ(focus(), form.showButton());
        typeKeys(nullptr, "\r");
        EXPECT_EQ(form.grid()->textMatrix(1, 1), "CR1");
        EXPECT_EQ(form.grid()->textMatrix(2, 1), ""); // the patient's bill is not the party's
        // The bill's date shows whole ("10/Apr/2019", not "10/Apr/2...").
        EXPECT_GT(form.grid()->columnWidth(0),
                  form.grid()->fontMetrics().horizontalAdvance(form.grid()->textMatrix(1, 0)) + 4)
            << form.grid()->textMatrix(1, 0).toStdString();
        ASSERT_EQ(focus(), form.ledgerBox());
        typeKeys(nullptr, "CASH\r");
        ASSERT_EQ(focus(), form.amountBox());
        typeKeys(nullptr, QString::fromLatin1(p.amount) + "\r");
        ASSERT_EQ(focus(), form.saveButton());
        typeKeys(nullptr, "\r");
        EXPECT_EQ(form.codeBox()->text(), p.code);
        EXPECT_TRUE(prompt.allAnswered());
        const double paid = QString::fromLatin1(p.amount).toDouble();
        EXPECT_DOUBLE_EQ(creditBillBalance("CR1"), p.billBalance);
        EXPECT_DOUBLE_EQ(balanceOf("CUS1"), ledgerBefore - paid);
        // The party's ledger and its bills agree.
        EXPECT_DOUBLE_EQ(balanceOf("CUS1"), creditBillBalance("CR1") + creditBillBalance("H9"));
        // Cr the party against the bill, Dr the cash.
        EXPECT_EQ(
            text("select acode from accounts where vcode = ? and drcr = 'C' and refno = 'CR1'", {p.code}),
            "CUS1");
        // The cash side carries the whole payment, equal to the credit given to the party.
        EXPECT_DOUBLE_EQ(
            scalar("select amt from accounts where vcode = ? and drcr = 'D' and acode = 'CASH'", {p.code}),
            paid);
    }
    // Paid in full, the party leaves the outstanding list.
    for (const OutstandingPatient &o : outstandingParties(false))
        EXPECT_NE(o.id, "CUS1");
}

} // namespace

// TEST_P bodies run only when their suite is instantiated, so the fixture has to be named here.
DRAV_DB_TEST_KINDS(ReceiptForms);
