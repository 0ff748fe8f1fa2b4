#include "IpdFixture.h"

#include "billing/links/YearTables.h"
#include "billing/refunds/RefundEngine.h"
#include "billing/sale/BillSaveTransaction.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/db/TableBuilder.h"
#include "support/SaleSaveShown.h"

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
        conn().execute(
            QStringLiteral("INSERT INTO CLIENT (code, name, grp, sgrp, balance) VALUES ('DISCode', "
                           "'Discount', 'GEN', 'SUB', 0)"));
        SaleBillDraft d;
        d.tc = QStringLiteral("SA");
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
    setTun("sysrDRAVcr", "Y");
    setTun("sysrDRAVdpt", "PHARM");
    setTun("sylinkbrimlow", "Y");
    hospExec(QStringLiteral("INSERT INTO systun (code, descr) VALUES ('sylinkbrimlow', 'Y')"));
    // The hospital's tables with the columns the books read of them too.
    registerLinkedBooksTables();
    for (const TableDef *t : SchemaRegistry::instance().tables(TableScope::External))
        ensureTable(hosp(), *t);
    const int year = getFyCode(QDateTime(QDate::currentDate(), QTime(11, 0))).index;
    for (YearFamily f : {YearFamily::Accounts, YearFamily::AccountsMast})
        ensureTable(conn(), yearTableDef(f, year));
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
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LINKNO = ?")
                         .arg(yearTableName(YearFamily::Accounts, year)),
                     {linkNo}),
              2);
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
