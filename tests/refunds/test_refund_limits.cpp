#include "RefundFixture.h"

#include "stock/BillItems.h"
#include "stock/StockLocks.h"
#include "support/Rows.h"
#include "support/SaleSaveShown.h"

#include <functional>
#include <future>
#include <thread>

using namespace drav;
using namespace drav::test;

namespace {

class RefundLimits : public RefundTest {};
class RefundChecks : public HomeTest {};

const QString kA1 = QStringLiteral("A1");
const QString kB1 = QStringLiteral("B1");

} // namespace

// The quantity typed into a line is limited by what the line billed; the save limits it by what is still
// open of the sale bill's item batch.
TEST_F(RefundChecks, TypedQuantityAgainstBilled)
{
    RefundLine l;
    l.billedQty = 10;
    l.balance = 6;
    struct Case {
        double qty;
        bool passes;
        const char *message;
    };
    for (const Case &c : {Case{10, true, nullptr}, Case{7, true, nullptr},
                          Case{11, false, "Sorry returned qty cannot be greater than Billed qty"},
                          Case{-1, false, "Qty Retd cannot be negative"}}) {
        if (c.message) prompt.expectMessage(QString::fromLatin1(c.message));
        EXPECT_EQ(shownDone(refundQtyWithinBilled(l, c.qty)), c.passes) << c.qty;
    }
    EXPECT_TRUE(prompt.allAnswered());
}

// What sale returns and earlier refunds took back of a batch is no longer open; the refund's lines of one
// sale bill, item and batch are summed; other batches and bills stand apart.
TEST_P(RefundLimits, BalanceAtSave)
{
    prompt.expectMessage(QStringLiteral("Item A1 is repeated in the Bill"), Answer::Yes);
    sell(QStringLiteral("S1"), {{kA1, QStringLiteral("B1"), 10, 10}, {kA1, QStringLiteral("B2"), 10, 10}});
    RefundDraft earlier = refundOf(QStringLiteral("S1"), {4, 0});
    earlier.billNo = QStringLiteral("R1");
    ASSERT_TRUE(saveRefundShown(earlier).saved);

    RefundDraft r = refundOf(QStringLiteral("S1"), {7, 10});
    ASSERT_EQ(r.lines.size(), 2);
    EXPECT_DOUBLE_EQ(r.lines[0].balance, 6);
    EXPECT_DOUBLE_EQ(r.lines[1].balance, 10);
    r.billNo = QStringLiteral("R2");
    prompt.expectMessage(
        QStringLiteral("Qty return 7 is grater than balance 6 of the item A1 issue Against the S1 Bill"));
    EXPECT_FALSE(saveRefundShown(r).saved);
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno = 'R2'")), 0);

    // Two lines of one batch are summed: 3 + 4 is more than 6.
    r.lines[0].qty = 3;
    RefundLine second = r.lines[0];
    second.qty = 4;
    r.lines << second;
    prompt.expectMessage(QStringLiteral("Qty return 7 is grater than balance 6"));
    EXPECT_FALSE(saveRefundShown(r).saved);

    r.lines.removeLast();
    r.lines[0].qty = 6;
    ASSERT_TRUE(saveRefundShown(r).saved);
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("billno = 'R2' AND tc = 'ST'")), 2);
    EXPECT_TRUE(prompt.allAnswered());
}

// Another PC refunds the same batch, or takes it back on a return that names no bill, while this PC saves:
// its rows are not yet committed when this save's first check reads the balance, so the save judges the
// balance again inside its transaction, with the item's stock locked, and is refused once the other PC has
// committed.
TEST_P(RefundLimits, AConcurrentRefundOrReturnIsSeenInsideTheSave)
{
    struct Case {
        const char *sale;
        const char *refund;
        const char *otherTc; // what the other PC saves: a refund against the sale, or a return of the patient
        const char *message;
    };
    const Case cases[] = {
        {"S1", "R2", "ST", "Qty return 6 is grater than balance 4 of the item A1 issue Against the S1 Bill"},
        {"S2", "R3", "SR", "Qty return 6 of the item A1 batch B1 is more than the patient REG2 holds: 4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.otherTc);
        const QString sale = QString::fromLatin1(c.sale);
        const QString regNo = sale == QLatin1String("S1") ? QStringLiteral("REG1") : QStringLiteral("REG2");
        sell(sale, {{kA1, QStringLiteral("B1"), 10, 10}}, 0, regNo);
        RefundDraft r = refundOf(sale, {6}, RefundKind::Ipd, regNo);
        r.billNo = QString::fromLatin1(c.refund);
        std::promise<void> written;
        const LockWaitProbe mine(conn());
        std::thread otherPc([this, &written, &c, sale, regNo, wait = mine.handle()] {
            auto other = Connection::open(connSpec());
            Transaction tx(*other);
            lockItemStock(*other, {kA1});
            const QString no = QStringLiteral("X") + QLatin1String(c.refund);
            rows::bill(no, c.otherTc).set({{"patno", regNo}, {"ri", "R"}}).insert(*other);
            rows::billtr(no, c.otherTc, "A1")
                .batch("B1")
                .qty(6)
                .stockMark("R")
                .set("agnsbill", QString::fromLatin1(c.otherTc) == QLatin1String("ST") ? sale : QString())
                .insert(*other);
            written.set_value();
            // Committed once this PC's save waits for the item's stock.
            EXPECT_TRUE(wait.waitUntilWaiting()) << "this PC's save never waited for the other's";
            tx.commit();
        });
        written.get_future().wait();
        prompt.expectMessage(QString::fromLatin1(c.message));
        EXPECT_FALSE(saveRefundShown(r).saved);
        otherPc.join();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno = ?"), {r.billNo}), 0);
        EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("billno = ?"), {r.billNo}), 0);
    }
}

// A counter sale to a registered patient, then a return of the patient's that names no bill: the refund
// against the sale may take back only what the patient still holds of the batch.
TEST_P(RefundLimits, ACounterRefundCountsThePatientsReturnsWithoutABill)
{
    app().tun.put({QStringLiteral("syISIPD"), {}, QStringLiteral("Y")});
    for (const TxCode tc : {TxCode::Sale, TxCode::SaleReturn}) {
        SaleBillDraft d =
            testSaleBill(tc == TxCode::Sale ? QStringLiteral("S5") : QStringLiteral("T5"),
                         {{kA1, QStringLiteral("B1"), tc == TxCode::Sale ? 10.0 : 4.0, 10}}, tc);
        d.partyCode = QStringLiteral("CASH");
        d.partyName = QStringLiteral("CASH A/C");
        d.saleAccount = QStringLiteral("SALE");
        d.regNo = QStringLiteral("REG3");
        ASSERT_TRUE(saveSaleBillShown(d).saved);
    }
    RefundDraft r = refundOf(QStringLiteral("S5"), {8}, RefundKind::Sale, QStringLiteral("REG3"));
    r.billNo = QStringLiteral("R5");
    ASSERT_EQ(r.lines.size(), 1);
    EXPECT_DOUBLE_EQ(r.lines[0].balance, 10);
    prompt.expectMessage(QStringLiteral("Qty return 8 of the item A1 batch B1 is more than the patient REG3 "
                                        "holds: 6 (issued less returned and refunded)"));
    EXPECT_FALSE(saveRefundShown(r).saved);
    r.lines[0].qty = 6;
    EXPECT_TRUE(saveRefundShown(r).saved);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_DOUBLE_EQ(itemBalance(kA1), 40);
}

// A refund is refused before anything is written when a line is negative, nothing is returned, a sale bill is
// unknown, already taken, another patient's or not an indoor issue, or the sale account or bill is missing.
TEST_P(RefundLimits, RefusalsWriteNothing)
{
    sell(QStringLiteral("S1"), {{kA1, QStringLiteral("B1"), 10, 10}}, 0, QStringLiteral("REG1"));
    sell(QStringLiteral("S2"), {{kA1, QStringLiteral("B1"), 2, 10}}, 0, QStringLiteral("REG2"));
    sell(QStringLiteral("S3"), {{kA1, QStringLiteral("B1"), 2, 10}});

    struct LoadCase {
        const char *bill;
        RefundKind kind;
        const char *regNo;
        QStringList taken;
        const char *message;
    };
    const QList<LoadCase> loads{
        {"S1",
         RefundKind::Ipd,
         "REG1",
         {QStringLiteral("S1")},
         "This S1 billno has already being used in this refund"},
        {"NOPE", RefundKind::Sale, "", {}, "Sorry this Billno NOPE is not found"},
        {"S2", RefundKind::Ipd, "REG1", {}, "Sale Bill S2 is not a bill of this patient"},
        {"S3", RefundKind::Ipd, "", {}, "Sorry this Billno S3 is not found"},
        {"S1", RefundKind::Sale, "", {}, "Sorry this Billno S1 is not found"},
    };
    for (const LoadCase &c : loads) {
        prompt.expectMessage(QString::fromLatin1(c.message));
        EXPECT_FALSE(
            loadSaleBillShown(QString::fromLatin1(c.bill), c.kind, QString::fromLatin1(c.regNo), c.taken, {})
                .ok)
            << c.bill;
    }
    EXPECT_TRUE(loadSaleBillShown(QStringLiteral("S1"), RefundKind::Ipd, QStringLiteral("REG1"), {}, {}).ok);

    struct SaveCase {
        const char *name;
        std::function<void(RefundDraft &)> change;
        const char *message;
    };
    const QList<SaveCase> saves{
        {"negative", [](RefundDraft &r) { r.lines[0].qty = -1; },
         "Qty Retd of the item A1 cannot be negative"},
        {"nothing", [](RefundDraft &r) { r.lines[0].qty = 0; }, "Nothing to refund"},
        {"other patient", [](RefundDraft &r) { r.againstBills << QStringLiteral("S2"); },
         "Sale Bill S2 is not a bill of this patient"},
        {"no sale account", [](RefundDraft &r) { r.saleAccount.clear(); }, "Please enter Sale A/c"},
        {"no sale bill", [](RefundDraft &r) { r.againstBills.clear(); }, "Cannot save with blank Sale Bill"},
        {"linked", [](RefundDraft &r) { r.hospCrNo = QStringLiteral("CN1"); },
         "This entry linked with ZU,So cannot be saved again."},
        {"card on credit",
         [](RefundDraft &r) {
             r.credit = true;
             r.creditCard = true;
         },
         "Payment mode can't be selected in Credit bill"},
    };
    for (const SaveCase &c : saves) {
        RefundDraft r = refundOf(QStringLiteral("S1"), {2}, RefundKind::Ipd, QStringLiteral("REG1"));
        r.billNo = QStringLiteral("R1");
        c.change(r);
        prompt.expectMessage(QString::fromLatin1(c.message));
        EXPECT_FALSE(saveRefundShown(r).saved) << c.name;
    }
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("tc = 'ST'")), 0);
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("tc = 'ST'")), 0);
    EXPECT_TRUE(prompt.allAnswered());

    RefundDraft ok = refundOf(QStringLiteral("S1"), {2}, RefundKind::Ipd, QStringLiteral("REG1"));
    ok.billNo = QStringLiteral("R1");
    ASSERT_TRUE(saveRefundShown(ok).saved);
    EXPECT_EQ(count(QStringLiteral("bill"),
                    QStringLiteral("billno = 'R1' AND tc = 'ST' AND hospsale = 'R' AND patno = 'REG1'")),
              1);
}

// The "0 quantity but amount" check names the line.
TEST_F(RefundChecks, LineWithoutBilledQuantityButAmount)
{
    RefundDraft r;
    RefundLine l;
    l.icode = kA1;
    l.qty = 1;
    l.rate = 10;
    r.lines << l;
    prompt.expectMessage(QStringLiteral("A1 item has 0 quantity but amount against it is non zero"));
    EXPECT_FALSE(shownDone(refundLinesHaveQuantities(r)));
    r.lines[0].billedQty = 1;
    EXPECT_TRUE(shownDone(refundLinesHaveQuantities(r)));
}

DRAV_DB_TEST_KINDS(RefundLimits);

// A medicine kept without batches is sold with no batch (Null in the bill's line), and is refunded as a batch
// is: against a cash, a credit and an indoor patient's sale, whole or part of it and then the rest, after
// which nothing is left to refund.
TEST_P(RefundLimits, ItemsWithAndWithoutBatchesRefundWholeOrPartThenTheRest)
{
    rows::item(QStringLiteral("CAL"))
        .name(QStringLiteral("Calcium"))
        .grp("G1")
        .set({{"unit", "NOS"}, {"balance", 0}, {"balance2", 0}, {"balance3", 0}})
        .insert(conn());
    saveBillItems({purchaseLine(QStringLiteral("P2"), QStringLiteral("CAL"), QString())}, true, &conn());
    rows::ledger(QStringLiteral("CUS1"), QStringLiteral("SDR")).insert(conn());

    enum class Sold { Cash, Credit, Indoor };
    struct Case {
        const char *bill;
        Sold sold;
        const char *icode;
        QString batch;
        QList<double> steps; // the quantities refunded one refund after another, 2 sold in all
    };
    const QString noBatch; // as a line of an item kept without batches is saved
    int n = 0;
    const QList<double> partThenRest{1, 1};
    const QList<double> whole{2};
    const QList<Case> cases{
        {"S1", Sold::Cash, "CAL", noBatch, partThenRest},   {"S2", Sold::Cash, "A1", kB1, partThenRest},
        {"S3", Sold::Credit, "CAL", noBatch, partThenRest}, {"S4", Sold::Credit, "A1", kB1, partThenRest},
        {"S5", Sold::Indoor, "CAL", noBatch, partThenRest}, {"S6", Sold::Indoor, "A1", kB1, partThenRest},
        {"S7", Sold::Cash, "CAL", noBatch, whole},          {"S8", Sold::Credit, "CAL", noBatch, whole},
        {"S9", Sold::Indoor, "CAL", noBatch, whole},        {"S10", Sold::Cash, "A1", kB1, whole}};
    for (const Case &c : cases) {
        const QString bill = QString::fromLatin1(c.bill);
        const QString icode = QString::fromLatin1(c.icode);
        SCOPED_TRACE(bill.toStdString() + " " + c.icode);
        const QString regNo = c.sold == Sold::Indoor ? QStringLiteral("IP1") : QString();
        if (c.sold == Sold::Credit) {
            SaleBillDraft d = testSaleBill(bill, {{icode, c.batch, 2, 6}});
            d.payChoice = PayChoice::Credit;
            d.typeOfSale = SaleKind::Credit;
            d.partyCode = QStringLiteral("CUS1");
            d.partyName = QStringLiteral("Ledger CUS1");
            d.saleAccount = QStringLiteral("SALE");
            ASSERT_TRUE(saveSaleBillShown(d).saved);
        } else {
            sell(bill, {{icode, c.batch, 2, 6}}, 0, regNo);
        }
        if (c.batch.isNull()) {
            EXPECT_EQ(count(QStringLiteral("billtr"),
                            QStringLiteral("billno = ? AND tc = 'SA' AND codefld1 IS NULL"), {bill}),
                      1);
        }
        const RefundKind kind = c.sold == Sold::Indoor ? RefundKind::Ipd : RefundKind::Sale;
        const double before = itemBalance(icode);
        double refunded = 0;
        for (double qty : c.steps) {
            RefundDraft r = refundOf(bill, {qty}, kind, regNo);
            ASSERT_EQ(r.lines.size(), 1);
            EXPECT_DOUBLE_EQ(r.lines[0].balance, 2 - refunded);
            if (c.sold == Sold::Credit) {
                r.credit = true;
                r.partyCode = QStringLiteral("CUS1");
                r.partyName = QStringLiteral("Ledger CUS1");
            }
            r.billNo = QStringLiteral("R%1").arg(++n);
            ASSERT_TRUE(saveRefundShown(r).saved) << "after " << refunded;
            refunded += qty;
            EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("billno = ? AND tc = 'ST'"), {r.billNo}),
                      1);
            EXPECT_DOUBLE_EQ(itemBalance(icode), before + refunded);
        }
        RefundDraft more = refundOf(bill, {1}, kind, regNo);
        ASSERT_EQ(more.lines.size(), 1);
        EXPECT_DOUBLE_EQ(more.lines[0].balance, 0);
        if (c.sold == Sold::Credit) {
            more.credit = true;
            more.partyCode = QStringLiteral("CUS1");
            more.partyName = QStringLiteral("Ledger CUS1");
        }
        more.billNo = QStringLiteral("RX%1").arg(n);
        prompt.expectMessage(
            QStringLiteral("Qty return 1 is grater than balance 0 of the item %1 issue Against the "
                           "%2 Bill")
                .arg(icode, bill));
        EXPECT_FALSE(saveRefundShown(more).saved);
        EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno = ?"), {more.billNo}), 0);
    }
    EXPECT_TRUE(prompt.allAnswered());
}
