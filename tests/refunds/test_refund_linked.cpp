#include "IpdFixture.h"
#include "UiTest.h"

#include "billing/forms/RefundForm.h"
#include "billing/hospital/YearTables.h"
#include "billing/refunds/RefundEngine.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/db/TableBuilder.h"
#include "support/Rows.h"
#include "support/SaleSaveShown.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// The refund's steps as its window runs them: what they return is shown through the prompt service.
LoadedSaleBill loadSaleBillShown(const QString &saleBillNo, RefundKind kind, const QString &regNo,
                                 const QStringList &taken, const QString &refundNo)
{
    LoadedSaleBill s = loadSaleBillForRefund(saleBillNo, kind, regNo, taken, refundNo);
    showNotices(s.outcome);
    return s;
}
bool shownDone(const Outcome &o)
{
    showNotices(o);
    return o.done;
}

// A refund saved as its form saves it: what the save returns is shown through the prompt service.
RefundSaveResult saveRefundShown(RefundDraft &refund)
{
    RefundSaveResult r = saveRefund(refund);
    showNotices(r.outcome);
    return r;
}

// A refund of admission P1 in a pharmacy linked with the hospital, against the issue "S1" of 5 of A1.
class RefundLinked : public IpdTest {
protected:
    void SetUp() override
    {
        IpdTest::SetUp();
        rows::client("DISCode").name("Discount").grp("GEN").sgrp("SUB").balance(0).insert(conn());
        SaleBillDraft d;
        d.tc = TxCode::Sale;
        d.billNo = QStringLiteral("S1");
        d.date = QDateTime(QDate::currentDate(), QTime(10, 0));
        d.partyCode = QStringLiteral("PARTY");
        d.saleAccount = QStringLiteral("SALES");
        d.payChoice = PayChoice::Credit;
        BillItemRow r;
        r.icode = QStringLiteral("A1");
        r.batchNo = QStringLiteral("L1");
        r.qty = 5;
        r.rate = 10;
        r.amt = 50;
        d.lines << r;
        d.itemsTotal = d.amountAfterDiscount = d.net = d.grossTotal = 50;
        setTun("syzucrdtent", "N"); // the issue itself stays out of the hospital bill
        ASSERT_TRUE(saveSaleBillShown(d).saved);
        conn().execute(QStringLiteral("UPDATE bill SET patno = 'P1', hospsale = 'S' WHERE billno = 'S1'"));
        app().tun.clear();
        setTun("sylinkzu", "Y");
        setTun("syISIPD", "Y");
    }
    RefundDraft refund()
    {
        RefundDraft r;
        r.kind = RefundKind::Ipd;
        r.credit = true;
        r.billNo = QStringLiteral("R1");
        r.date = QDateTime(QDate::currentDate(), QTime(11, 0));
        r.partyCode = QStringLiteral("PARTY");
        r.saleAccount = QStringLiteral("SALES");
        r.regNo = QStringLiteral("P1");
        r.againstBills << QStringLiteral("S1");
        const LoadedSaleBill s = loadSaleBillShown(QStringLiteral("S1"), RefundKind::Ipd, r.regNo, {}, {});
        EXPECT_TRUE(s.ok);
        r.lines = s.lines;
        r.lines[0].qty = 2;
        return r;
    }
    double refunds() { return number(QStringLiteral("SELECT COUNT(*) FROM bill WHERE tc = 'ST'")); }
    // Credit notes on, and posted into the linked books on both sides: the hospital's tables with the
    // columns the books read of them, and the books' year tables of the refunds' year in ours.
    void linkBooks()
    {
        setTun("sysrDRAVcr", "Y");
        setTun("sysrDRAVdpt", "PHARM");
        setTun("sylinkbrimlow", "Y");
        hospExec(QStringLiteral("INSERT INTO systun (code, descr) VALUES ('sylinkbrimlow', 'Y')"));
        registerLinkedBooksTables();
        for (const TableDef *t : SchemaRegistry::instance().tables(TableScope::External))
            ensureTable(hosp(), *t);
        m_booksYear = getFyCode(QDateTime(QDate::currentDate(), QTime(11, 0))).index;
        for (YearFamily f : {YearFamily::Accounts, YearFamily::AccountsMast})
            ensureTable(conn(), yearTableDef(f, m_booksYear));
    }
    QString booksTable(YearFamily f) const { return yearTableName(f, m_booksYear); }

private:
    int m_booksYear = 0;
};

} // namespace

// A locked or discharged admission stops the refund before anything is written.
TEST_P(RefundLinked, LockedOrDischargedPatientBlocks)
{
    struct Case {
        const char *update;
        const char *message;
    };
    for (const Case &c : {Case{"UPDATE bills SET locked = 'BOB' WHERE patno = 'P1'",
                               "This patient already locked in ZU.So, Bill cannot be saved."},
                          Case{"UPDATE bills SET locked = NULL, discharge = 'Y' WHERE patno = 'P1'",
                               "This patient already discharged.So, Bill cannot be saved."}}) {
        hospExec(QString::fromLatin1(c.update));
        RefundDraft r = refund();
        prompt.expectMessage(QString::fromLatin1(c.message));
        EXPECT_FALSE(saveRefundShown(r).saved);
        EXPECT_TRUE(prompt.allAnswered());
    }
    EXPECT_EQ(refunds(), 0);
}

// With credit notes on, the refund takes a hospital credit note in the same pair of transactions; from then
// on it is neither saved again nor cancelled.
TEST_P(RefundLinked, CreditNoteThenLocked)
{
    setTun("sysrDRAVcr", "Y");
    setTun("sysrDRAVdpt", "PHARM");
    setTun("syngtvbill", "Y"); // the credit note wins
    RefundDraft r = refund();
    const RefundSaveResult res = saveRefundShown(r);
    ASSERT_TRUE(res.saved);
    EXPECT_FALSE(res.hospCrNo.isEmpty());
    EXPECT_EQ(
        number(QStringLiteral("SELECT COUNT(*) FROM bill WHERE billno = 'R1' AND tc = 'ST' AND crno = ?"),
               {res.hospCrNo}),
        1);
    EXPECT_EQ(hospScalar(QStringLiteral("SELECT COUNT(*) FROM billtr")), 0);

    RefundDraft loaded = loadRefund(QStringLiteral("R1"), RefundKind::Ipd);
    EXPECT_EQ(loaded.hospCrNo, res.hospCrNo);
    prompt.expectMessage(QStringLiteral("This entry linked with ZU,So cannot be saved again."));
    EXPECT_FALSE(saveRefundShown(loaded).saved);
    prompt.expectMessage(QStringLiteral("CAN'T Cancel LINKED WITH ZU"));
    EXPECT_FALSE(shownDone(cancelRefund(QStringLiteral("R1"), QStringLiteral("wrong"))));
    EXPECT_TRUE(prompt.allAnswered());
}

// A hospital posting that fails after the refund's rows were written (no department for the credit note)
// rolls both databases back: no refund row, no stock moved; the refund keeps no hospital reference.
TEST_P(RefundLinked, HospitalFailureRollsBothBack)
{
    setTun("sysrDRAVcr", "Y");
    const double stock = number(QStringLiteral("SELECT balance FROM item WHERE code = 'A1'"));
    RefundDraft r = refund();
    // Zu's refusal and what it means for the refund, in one message.
    prompt.expectMessage(QStringLiteral("Department is empty\r\nUnable to Save since Department is Blank\r\n"
                                        "Unable to Save Credit Note\r\n"
                                        "Bill can't be saved since no credit not can be made in ZU"));
    EXPECT_FALSE(saveRefundShown(r).saved);
    EXPECT_EQ(refunds(), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM billtr WHERE tc = 'ST'")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM accounts WHERE tc = 'ST'")), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT balance FROM item WHERE code = 'A1'")), stock);
    EXPECT_TRUE(r.hospCrNo.isEmpty());
    EXPECT_EQ(r.billNo, QStringLiteral("R1"));
    EXPECT_EQ(hospScalar(QStringLiteral("SELECT COUNT(*) FROM payment")), 0);
    EXPECT_TRUE(prompt.allAnswered());
}

// With the linked books on, the credit note is posted there too, and what that posting tells (a start month
// setting that names no month, counted from April) reaches the user with the refund.
TEST_P(RefundLinked, TheCreditNotesPostingInTheBooksTellsThroughTheRefund)
{
    linkBooks();
    setTun("sychkmonth", "Y");
    setTun("sysfMonth", "July");
    RefundDraft r = refund();
    prompt.expectMessage(
        QStringLiteral("Wrong Month selected in Financial year Date. Using April as start month"));
    const RefundSaveResult res = saveRefundShown(r);
    ASSERT_TRUE(res.saved);
    EXPECT_TRUE(prompt.allAnswered());
    const QString linkNo =
        hospText(QStringLiteral("SELECT linkno FROM payment WHERE rectno = ?"), {res.hospCrNo});
    EXPECT_FALSE(linkNo.isEmpty());
    EXPECT_EQ(
        number(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LINKNO = ?").arg(booksTable(YearFamily::Accounts)),
            {linkNo}),
        2);
}

// With the linked books on, Zu's commit fails after ours (twice, the second time at the resend): the credit
// note's voucher in our books goes with it, so the resend, which draws Zu's link number again, posts the
// voucher once, under the link number Zu keeps, with both sides equal.
TEST_P(RefundLinked, ACreditNoteZuFailedIsSentAgainWithOneVoucherInTheBooks)
{
    linkBooks();
    const QString lines = booksTable(YearFamily::Accounts);
    const QString heads = booksTable(YearFamily::AccountsMast);
    const auto booksRows = [&] {
        return number(QStringLiteral("SELECT COUNT(*) FROM %1").arg(lines)) +
               number(QStringLiteral("SELECT COUNT(*) FROM %1").arg(heads));
    };
    refuseCommitsOf(QStringLiteral("payment"));
    RefundDraft r = refund();
    prompt.expectMessage(QStringLiteral("but Zu could not save its part"));
    const RefundSaveResult saved = saveRefundShown(r);
    ASSERT_TRUE(saved.saved);
    EXPECT_TRUE(saved.hospitalPending);
    EXPECT_EQ(booksRows(), 0);

    prompt.expectMessage(QStringLiteral("but Zu could not save its part"));
    const RefundSaveResult again = resendRefundToHospital(r);
    showNotices(again.outcome);
    EXPECT_FALSE(again.saved);
    EXPECT_EQ(booksRows(), 0);

    acceptCommitsOf(QStringLiteral("payment"));
    const RefundSaveResult sent = resendRefundToHospital(r);
    showNotices(sent.outcome);
    EXPECT_TRUE(prompt.allAnswered());
    ASSERT_TRUE(sent.saved);
    EXPECT_FALSE(sent.hospitalPending);
    const QString linkNo =
        hospText(QStringLiteral("SELECT linkno FROM payment WHERE rectno = ?"), {sent.hospCrNo});
    ASSERT_FALSE(linkNo.isEmpty());
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LINKNO = ? AND RECTNO = ?").arg(lines),
                     {linkNo, sent.hospCrNo}),
              2);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE code = ?").arg(heads), {linkNo}), 1);
    EXPECT_EQ(booksRows(), 3);
    const double net = r.net();
    for (const char *side : {"D", "C"})
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(amt) FROM %1 WHERE drcr = ?").arg(lines),
                           {QString::fromLatin1(side)}),
                    net, 0.005)
            << side;
}

// Zu's commit fails after ours, for a credit note and for negative entries on the patient's bill: the refund
// is saved here and keeps its number, the user is told what was saved where, nothing of it is left in Zu or
// marked as sent, and its part is sent again without a second save.
TEST_P(RefundLinked, ZuFailingAtItsCommitLeavesTheRefundSavedHereAndResendable)
{
    struct Case {
        const char *billNo;
        bool creditNote;
        const char *zuTable; // the table whose new row Zu refuses at its commit
        const char *zuRows;  // what Zu holds of the refund
        const char *afterZu; // what Zu tells once it has the refund
    };
    const Case cases[] = {
        {"R1", true, "payment", "SELECT COUNT(*) FROM payment WHERE ptype = 'CR'", nullptr},
        {"R2", false, "billtr", "SELECT COUNT(*) FROM billtr WHERE dravsno = 'R2'",
         "BILL ADDED WITH TRANSACTION ID "},
    };
    setTun("sysrDRAVdpt", "PHARM");
    const auto marks = [&](const QString &billNo) {
        return number(QStringLiteral("SELECT COUNT(*) FROM bill WHERE billno = ? AND tc = 'ST' AND "
                                     "(COALESCE(crno, '') <> '' OR COALESCE(trid, '') <> '')"),
                      {billNo});
    };
    for (const Case &c : cases) {
        const QString no = QString::fromLatin1(c.billNo);
        const QString zuTable = QString::fromLatin1(c.zuTable);
        const QString zuRows = QString::fromLatin1(c.zuRows);
        setTun("sysrDRAVcr", c.creditNote ? "Y" : "N");
        setTun("syngtvbill", c.creditNote ? "N" : "Y");
        refuseCommitsOf(zuTable);
        RefundDraft r = refund();
        r.billNo = no;
        const double stock = number(QStringLiteral("SELECT balance FROM item WHERE code = 'A1'"));
        prompt.expectMessage(
            QStringLiteral("Bill ") + no +
            QStringLiteral(" is saved in the pharmacy (the bill, its items and stock, and its "
                           "voucher), but Zu could not save its part"));
        const RefundSaveResult saved = saveRefundShown(r);
        EXPECT_TRUE(prompt.allAnswered()) << c.billNo;
        EXPECT_TRUE(saved.saved) << c.billNo;
        EXPECT_TRUE(saved.hospitalPending) << c.billNo;
        EXPECT_EQ(saved.billNo, no);
        EXPECT_TRUE(saved.hospCrNo.isEmpty() && saved.hospTrid.isEmpty()) << c.billNo;
        EXPECT_FALSE(r.newRefund) << c.billNo;
        EXPECT_TRUE(r.hospCrNo.isEmpty() && r.hospTrid.isEmpty()) << c.billNo;
        // Ours is saved whole: the refund, its stock back in, its voucher; it carries no Zu number.
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM bill WHERE billno = ? AND tc = 'ST'"), {no}),
                  1);
        EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT balance FROM item WHERE code = 'A1'")), stock + 2);
        const double itemRows =
            number(QStringLiteral("SELECT COUNT(*) FROM billtr WHERE billno = ? AND tc = 'ST'"), {no});
        const double postings =
            number(QStringLiteral("SELECT COUNT(*) FROM accounts WHERE billno = ? AND tc = 'ST'"), {no});
        EXPECT_GT(itemRows, 0) << c.billNo;
        EXPECT_GT(postings, 0) << c.billNo;
        EXPECT_EQ(marks(no), 0) << c.billNo;
        EXPECT_EQ(hospScalar(zuRows), 0) << c.billNo;

        // Still refused: told again, nothing sent.
        prompt.expectMessage(QStringLiteral("but Zu could not save its part"));
        const RefundSaveResult again = resendRefundToHospital(r);
        showNotices(again.outcome);
        EXPECT_FALSE(again.saved) << c.billNo;
        EXPECT_TRUE(again.hospitalPending) << c.billNo;
        EXPECT_EQ(hospScalar(zuRows), 0) << c.billNo;
        EXPECT_EQ(marks(no), 0) << c.billNo;

        acceptCommitsOf(zuTable);
        if (c.afterZu) prompt.expectMessage(QString::fromLatin1(c.afterZu));
        const RefundSaveResult sent = resendRefundToHospital(r);
        showNotices(sent.outcome);
        EXPECT_TRUE(prompt.allAnswered()) << c.billNo;
        EXPECT_TRUE(sent.saved) << c.billNo;
        EXPECT_FALSE(sent.hospitalPending) << c.billNo;
        EXPECT_EQ(hospScalar(zuRows), 1) << c.billNo;
        const QString zuNo = c.creditNote ? sent.hospCrNo : sent.hospTrid;
        EXPECT_FALSE(zuNo.isEmpty()) << c.billNo;
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM bill WHERE billno = ? AND tc = 'ST' AND %1 = ?")
                             .arg(c.creditNote ? QStringLiteral("crno") : QStringLiteral("trid")),
                         {no, zuNo}),
                  1)
            << c.billNo;
        // Nothing of the pharmacy's was saved a second time.
        EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT balance FROM item WHERE code = 'A1'")), stock + 2);
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM billtr WHERE billno = ? AND tc = 'ST'"), {no}),
                  itemRows);
        EXPECT_EQ(
            number(QStringLiteral("SELECT COUNT(*) FROM accounts WHERE billno = ? AND tc = 'ST'"), {no}),
            postings);

        // Once in Zu it is not sent again.
        prompt.expectMessage(QStringLiteral("This entry linked with ZU,So cannot be saved again."));
        const RefundSaveResult twice = resendRefundToHospital(r);
        showNotices(twice.outcome);
        EXPECT_FALSE(twice.saved) << c.billNo;
        EXPECT_EQ(hospScalar(zuRows), 1) << c.billNo;
        EXPECT_TRUE(prompt.allAnswered()) << c.billNo;
    }
}

// The refund window, keyed: OK saves the refund here when Zu's commit fails, offers to send it again, and
// on No shows the refund as saved, not to be saved a second time.
TEST_P(RefundLinked, TheWindowOffersToSendARefundZuFailedAgain)
{
    app().userLevel = UserLevel::Manager;
    setTun("sysrDRAVcr", "Y");
    setTun("sysrDRAVdpt", "PHARM");
    refuseCommitsOf(QStringLiteral("payment"));
    auto form = std::make_unique<RefundForm>(RefundKind::Ipd, true);
    new FormKeys(form.get());
    showActive(form.get());
    QTest::keyClick(form.get(), Qt::Key_F2);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), form->findChild<QLineEdit *>(QStringLiteral("tsalebill")));
    typeKeys(nullptr, QStringLiteral("S1\r"));
    settle();
    auto *grid = form->findChild<Grid *>(QStringLiteral("MSHFlexGrid1"));
    ASSERT_EQ(grid->textMatrix(1, 0), QStringLiteral("A1"));
    // The refund credits a sale account of the shop's list: a code the list lacks is refused by the save too.
    rows::client("SALE1")
        .name("Sale Account")
        .grp("GEN")
        .set({{"sgrp", "SALE"}, {"balance", 0}})
        .insert(conn());
    form->findChild<QLineEdit *>(QStringLiteral("sac"))->setFocus();
    typeKeys(nullptr, QStringLiteral("SALE1"));
    grid->setCurrent(1, 6);
    grid->setFocus();
    typeKeys(grid, QStringLiteral("2"));
    const QString no = form->findChild<QLineEdit *>(QStringLiteral("bno"))->text().trimmed();

    prompt.expectMessage(QStringLiteral("Bill ") + no + QStringLiteral(" is saved in the pharmacy"))
        .expectMessage(QStringLiteral("Send bill ") + no + QStringLiteral(" to Zu again now?"), Answer::Yes)
        .expectMessage(QStringLiteral("but Zu could not save its part"))
        .expectMessage(QStringLiteral("Send bill ") + no + QStringLiteral(" to Zu again now?"), Answer::No);
    QPushButton *ok = form->findChild<QPushButton *>(QStringLiteral("CMDOK"));
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Space);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM bill WHERE billno = ? AND tc = 'ST' AND "
                                    "COALESCE(crno, '') = ''"),
                     {no}),
              1);
    EXPECT_EQ(hospScalar(QStringLiteral("SELECT COUNT(*) FROM payment")), 0);
    // Saved: the window is back to browsing the refund.
    EXPECT_TRUE(form->findChild<QPushButton *>(QStringLiteral("CMDADD"))->isVisible());
    EXPECT_FALSE(ok->isVisible());
}

// An admission whose hospital bill names no patient is refused with the hospital's text, nothing written.
TEST_P(RefundLinked, AnAdmissionWithoutAPatientIsRefused)
{
    setTun("syngtvbill", "Y");
    hospExec(QStringLiteral("UPDATE bills SET pcode = '' WHERE patno = 'P1'"));
    RefundDraft r = refund();
    prompt.expectMessage(QStringLiteral("Patient not exists."));
    EXPECT_FALSE(saveRefundShown(r).saved);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(refunds(), 0);
    EXPECT_EQ(hospScalar(QStringLiteral("SELECT COUNT(*) FROM billtr")), 0);
}

DRAV_DB_TEST_KINDS(RefundLinked);
