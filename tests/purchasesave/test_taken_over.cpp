// A document another has taken over (a challan billed on a purchase, a sale bill a return or refund was made
// against, a purchase order received on a purchase, an indent issued on a sale bill) is refused by every road
// that would change it, in the same words, and nothing changes: its stock, the taking document and the books
// stay as they were. The cases come from the program's own list of such documents, roads and links, so one
// added there must be given its case here. Both kinds; the race of a take-over and a cancellation on the
// server.
#include "PurchaseSaveFixture.h"

#include "billing/counter/RunningBill.h"
#include "billing/refunds/RefundEngine.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillDeletion.h"
#include "billing/savedbills/BillEditGuard.h"
#include "billing/savedbills/BillNumber.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/numbering/TxCode.h"
#include "hospital/indents/Indent.h"
#include "hospital/indents/IndentCancel.h"
#include "purchase/challans/Challan.h"
#include "purchase/orders/PurchaseOrder.h"
#include "purchase/save/PurchaseBillSave.h"
#include "stock/StockLocks.h"
#include "stock/TakeOver.h"
#include "support/OutcomeTexts.h"
#include "support/Rows.h"
#include "support/WaitUntil.h"

#include <QHash>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace drav;
using namespace drav::test;

namespace {

// All notices are joined with a bar between them, so a road that tells a second notice, or none,
// no longer equals the one sentence a test expects.
std::string toldText(const Outcome &o)
{
    return noticeTexts(o).join(QLatin1Char('|')).toStdString();
}

// The name is at once the key into kRefusals and the trace shown on a failure. A Sale link taken
// by a SaleRefund, down the cancel road, gives "SA taken by ST cancel", so the spelling here and
// in the table must stay the same.
QString caseName(const TakeOverLink &l, DocumentRoad road)
{
    return txCodeText(l.taken) + QStringLiteral(" taken by ") + txCodeText(l.taker) + QLatin1Char(' ') +
           documentRoadName(road);
}

// What each road says, %1 the taking document's number.
const QHash<QString, QString> kRefusals = {
    {"PC taken by PU edit", "This Challan has been taken into Purchase Bill %1, Hence Can Not Be Changed"},
    {"PC taken by PU delete", "This Challan has been taken into Purchase Bill %1, Hence Can Not Be Deleted"},
    {"PC taken by PU cancel", "This Challan has been taken into Purchase Bill %1, Hence Can Not Be Deleted"},
    {"SA taken by ST edit", "This Sale Bill has been taken into Sale Refund %1, Hence Can Not Be Deleted"},
    {"SA taken by ST delete", "This Sale Bill has been taken into Sale Refund %1, Hence Can Not Be Deleted"},
    {"SA taken by ST cancel", "This Sale Bill has been taken into Sale Refund %1, Hence Can Not Be Deleted"},
    {"SA taken by ST renumber",
     "This Sale Bill has been taken into Sale Refund %1, Hence Can Not Be Deleted"},
    {"SA taken by SR edit", "This Sale Bill has been taken into Sale Return %1, Hence Can Not Be Deleted"},
    {"SA taken by SR delete", "This Sale Bill has been taken into Sale Return %1, Hence Can Not Be Deleted"},
    {"SA taken by SR cancel", "This Sale Bill has been taken into Sale Return %1, Hence Can Not Be Deleted"},
    {"SA taken by SR renumber",
     "This Sale Bill has been taken into Sale Return %1, Hence Can Not Be Deleted"},
    {"PE taken by PU edit",
     "This Purchase Order has been taken into Purchase Bill %1, Hence Can Not Be Deleted"},
    {"SO taken by SA edit", "This Indent has been taken into Sale Bill %1, Hence Can Not Be Deleted"},
    {"SO taken by SA cancel", "This Indent has been taken into Sale Bill %1, Hence Can Not Be Deleted"},
};

// A document taken over: its number, the item it moved, and the number of the document that took it.
struct Taken {
    // Stays empty when makeTaken() has no branch for the kind or the save gave no number, which
    // the road test asserts against.
    QString no;
    QString icode;
    // Filled in by takeInto() and only when the taker's save was done.
    QString takerNo;
};

// Fixture that makes a document of any listed kind, has another take it over and runs the roads
// against it. Each document gets its own item, whose number also goes into the numbers of the
// documents made here, so cases run after one another in one database do not collide.
class TakenOver : public PurchaseSaveTest {
protected:
    void SetUp() override
    {
        // The base opens the way to the database first, as the ledger row below goes in through
        // conn().
        PurchaseSaveTest::SetUp();
        // The refund's discount ledger.
        rows::ledger(QStringLiteral("DISCODE"), "SUB").insert(conn());
        app().userLevel = UserLevel::Manager;
    }
    // The user level lives in app() and not in the fixture, so it is put back here; otherwise
    // later tests in the same process would go on as Manager.
    void TearDown() override
    {
        app().userLevel = UserLevel::User;
        PurchaseSaveTest::TearDown();
    }

    // Gives M1, M2 and so on, each with no stock. takeInto() cuts off the first character to get
    // the number back, so the prefix has to stay one letter long.
    QString newItem()
    {
        const QString code = QStringLiteral("M%1").arg(++m_items);
        rows::item(code).name(QStringLiteral("Item ") + code).grp("G1").unit("NOS").balance(0).insert(conn());
        return code;
    }

    // Brings stock in as batch B1 at a rate of 5. The ASSERT ends only this helper and not the
    // test that called it, so a failed purchase is reported and the caller still goes on.
    void buy(const QString &billNo, const QString &icode, double qty, const QString &orderNo = {})
    {
        PurchaseBillDraft d = testPurchase(billNo, {{icode, QStringLiteral("B1"), qty, 5}});
        d.lines[0].desc = QStringLiteral("Item ") + icode;
        d.lines[0].orderNo = orderNo;
        const PurchaseSaveResult r = savePurchaseBill(d, &conn());
        ASSERT_TRUE(r.outcome.done) << qPrintable(noticeTexts(r.outcome).join(QLatin1Char('|')));
    }

    // Uses EXPECT because an ASSERT cannot stand in a function that returns a value; a caller that
    // needs the number has to check it is not empty.
    QString sell(SaleBillDraft d)
    {
        const BillSaveResult r = saveSaleBill(d, &conn());
        EXPECT_TRUE(r.saved) << qPrintable(noticeTexts(r.outcome).join(QLatin1Char('|')));
        return r.billNo;
    }

    // The goods come in as batch CHB, not the B1 of buy(), and the purchase that takes the challan
    // has to name that same batch. A quantity of 5 at rate 5 gives the line an amount of 25.
    QString saveChallanOf(const QString &icode, double qty)
    {
        ChallanDraft d;
        d.billNo = proposeChallanNo(conn());
        d.acode = QStringLiteral("SUPP");
        d.date = QDateTime(QDate(2024, 4, 5), QTime(9, 0));
        d.lines << ChallanLine{
            icode, QStringLiteral("Item ") + icode, QStringLiteral("CHB"), {}, 0, 1, 0, 5, qty, qty * 5};
        const ChallanSaveResult r = saveChallan(d, conn());
        EXPECT_TRUE(r.saved) << qPrintable(r.message);
        return r.billNo;
    }

    // Asks for 5 of the item. takeInto() issues only 2 of them, so the roads are tried on an
    // indent that is taken over though only partly issued.
    Indent indentOf(const QString &icode)
    {
        Indent in;
        in.odate = QDate(2024, 4, 9);
        in.acode = QStringLiteral("PARTY");
        in.patno = QStringLiteral("IP1");
        in.lines = {{1, icode, {}, 5}};
        return in;
    }

    // The amounts are written out by hand: 5 at 5 is 25 on the line and in both totals, and they
    // have to be changed together with the quantity.
    PurchaseOrder orderOf(const QString &icode)
    {
        PurchaseOrder o;
        o.acode = QStringLiteral("SUPP");
        o.name = QStringLiteral("Ledger SUPP");
        o.odate = QDate(2024, 4, 2);
        o.lines = {{icode, {}, 5, 0, 5, 25}};
        o.amt = o.ramt = 25;
        return o;
    }

    // The document to be taken over by the link's taker, saved by its own road.
    Taken makeTaken(const TakeOverLink &l)
    {
        // Must run before the next line, because it counts m_items up: for item M3 the number is
        // then 3, and the documents become P3 and S3.
        const QString icode = newItem();
        const QString n = QString::number(m_items);
        Taken t{{}, icode, {}};
        if (l.taken == TxCode::ChallanPurchase) {
            t.no = saveChallanOf(icode, 5);
        } else if (l.taken == TxCode::Sale) {
            // A new item has no stock, so 10 are bought before 4 are sold. The 6 left over and the
            // sold 4 are in batch B1, which the later return or refund names too.
            buy(QStringLiteral("P") + n, icode, 10);
            // A counter's running bill, which the counter goes on adding to, as any other window may change
            // it.
            SaleBillDraft d = testSaleBill(QStringLiteral("S") + n, {{icode, QStringLiteral("B1"), 4, 10}});
            d.runningBill = true;
            t.no = sell(d);
        } else if (l.taken == TxCode::PurchaseOrder) {
            // The flag says the order is new; the edit road in roads() calls the same function
            // with false.
            const OrderSaveOutcome o = savePurchaseOrder(orderOf(icode), true, &conn());
            EXPECT_TRUE(o.saved) << qPrintable(o.refusal);
            t.no = o.billno;
        } else if (l.taken == TxCode::SaleOrder) {
            // The indent is saved while the item still has no stock. The purchase after it brings
            // in the 10 from which takeInto() issues 2.
            const IndentSaveOutcome o = saveIndent(indentOf(icode), true, &conn());
            EXPECT_TRUE(o.saved) << qPrintable(o.refusal);
            t.no = o.billno;
            buy(QStringLiteral("P") + n, icode, 10);
        }
        // A kind without a branch above comes out with an empty number, so a kind newly added to
        // the program's list needs its branch here.
        return t;
    }

    // The link's taker takes the document over, saved by its own road: what the save told, and the taker's
    // number in `t` when it saved.
    Outcome takeInto(const TakeOverLink &l, Taken &t)
    {
        // The taker's number is made from the item and not from the taken document: item M7 gives
        // PU7, I7, R7 or T7. A test can therefore try the same document again under a fresh taker
        // number just by putting a new item in `t`.
        const QString n = t.icode.mid(1);
        // Hands the outcome through unchanged and writes the number only on success, so after a
        // refusal `t` still holds whatever taker it had before.
        const auto saved = [&t](bool done, const QString &no, const Outcome &o) {
            if (done) t.takerNo = no;
            return o;
        };
        switch (l.taker) {
        case TxCode::Purchase: {
            // The two documents a purchase can take differ in batch and link: a challan's goods
            // already lie in batch CHB, while an order has moved nothing and its goods are
            // received as B1.
            const bool challan = l.taken == TxCode::ChallanPurchase;
            PurchaseBillDraft d = testPurchase(
                QStringLiteral("PU") + n, {{t.icode, QString::fromLatin1(challan ? "CHB" : "B1"), 5, 5}});
            d.lines[0].desc = QStringLiteral("Item ") + t.icode;
            if (challan) {
                // The challan is named twice, on the line that bills its goods and in the
                // purchase's own list of challans.
                d.lines[0].challanNo = t.no;
                d.challans = {t.no};
            } else {
                d.lines[0].orderNo = t.no;
            }
            const PurchaseSaveResult r = savePurchaseBill(d, &conn());
            return saved(r.outcome.done, d.billNo, r.outcome);
        }
        case TxCode::SaleReturn:
        case TxCode::Sale: {
            // One branch serves both kinds, as both are saved as sale bills with the taker's code.
            // An issue takes 2 of the 5 indented and names the indent on its line; a return takes
            // back 1 of the 4 sold and names the bill on the document itself.
            const bool issue = l.taker == TxCode::Sale;
            SaleBillDraft d = testSaleBill(QString::fromLatin1(issue ? "I" : "R") + n,
                                           {{t.icode, QStringLiteral("B1"), issue ? 2.0 : 1.0, 10}}, l.taker);
            if (issue)
                d.lines[0].indentNo = t.no;
            else
                d.againstBillNo = t.no;
            const BillSaveResult r = saveSaleBill(d, &conn());
            return saved(r.saved, r.billNo, r.outcome);
        }
        case TxCode::SaleRefund: {
            RefundDraft r;
            r.billNo = QStringLiteral("T") + n;
            r.date = QDateTime(QDate(2024, 4, 12), QTime(11, 0));
            r.partyCode = QStringLiteral("CASH");
            r.partyName = QStringLiteral("CASH A/C");
            r.saleAccount = QStringLiteral("SALES");
            // The sale bill is named here for the whole refund and once more at the end of its
            // line.
            r.againstBills << t.no;
            r.lines << RefundLine{
                t.icode, QStringLiteral("Item ") + t.icode, QStringLiteral("B1"), {}, 4, 4, 1, 10, 0, 0,
                t.no};
            const RefundSaveResult done = saveRefund(r, &conn());
            return saved(done.saved, done.billNo, done.outcome);
        }
        default:
            // A taker newly added to takeOverLinks() fails here by its code until it is given a
            // case above.
            ADD_FAILURE() << "no way to take over into " << txCodeText(l.taker).toStdString();
            return {};
        }
    }

    // The document and the one that takes it over, each saved by its own road.
    Taken takeOver(const TakeOverLink &l)
    {
        // A failed take-over is reported but the record is still returned, with an empty takerNo,
        // which the caller has to check before it uses it.
        Taken t = makeTaken(l);
        const Outcome o = takeInto(l, t);
        EXPECT_TRUE(o.done) << toldText(o);
        return t;
    }

    // Each road by which the program changes a saved document, by its kind and road, each way it is run (a
    // window, a tool); what it told.
    using Road = std::function<Outcome(const Taken &)>;
    // One way of running a road; `by` goes into the trace, so a failure tells the sale window from
    // the counter.
    struct NamedRoad {
        const char *by;
        Road run;
    };
    // Keyed by kind and road, such as "SA edit", the same text the tests build from the program's
    // list. The helper lambdas are captured by value because the table outlives this call; `this`
    // is captured as well, so the table may not outlive the fixture.
    QHash<QString, QList<NamedRoad>> roads()
    {
        // Brings the functions that answer with a flag and a text into the form of those that
        // return an Outcome. An empty text is not told, so a silent refusal compares as empty text
        // and fails the test.
        const auto outcome = [](bool done, const QString &message) {
            Outcome o;
            o.done = done;
            if (!message.isEmpty()) o.tell(message);
            return o;
        };
        const QString reason = QStringLiteral("wrong party");
        // The sale bill as a window holds it for an edit: its saved line, and a line of another item added at
        // the counter.
        const auto saleDraft = [this](const Taken &t, bool running) {
            SaleBillDraft d = testSaleBill(t.no, {{t.icode, QStringLiteral("B1"), 4, 10}});
            if (running)
                d.lines << testSaleBill(t.no, {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 10}}).lines;
            // The draft is an edit of the saved bill. For the counter the first line is marked as
            // kept and the A1 line after it is the new one; the sale window has no kept lines.
            d.newBill = false;
            d.runningBill = true;
            d.keptLines = running ? 1 : 0;
            // Read when the road is run, which is after the taker has saved. The stamp is then the
            // current one, so the refusal under test is for the take-over and not for a bill
            // changed since it was loaded.
            d.loadedStamp = readBillStamp(conn(), t.no, TxCode::Sale);
            return d;
        };
        return {
            {"PC edit",
             {{"challan window",
               [this, outcome](const Taken &t) {
                   ChallanDraft d;
                   d.billNo = t.no;
                   d.adding = false;
                   d.acode = QStringLiteral("SUPP");
                   d.date = QDateTime(QDate(2024, 4, 5), QTime(9, 0));
                   // Brings the challan down from 5 to 2, a real change of stock that the
                   // comparison of balances would show if the save went through.
                   d.lines << ChallanLine{t.icode, {}, QStringLiteral("CHB"), {}, 0, 1, 0, 5, 2, 10};
                   const ChallanSaveResult r = saveChallan(d, conn());
                   return outcome(r.saved, r.message);
               }}}},
            {"PC delete",
             {{"challan window",
               [this, outcome](const Taken &t) {
                   QString message;
                   const bool done = deleteChallan(t.no, conn(), &message);
                   return outcome(done, message);
               }}}},
            {"PC cancel",
             {{"challan window",
               [this, reason](const Taken &t) { return cancelChallan(t.no, reason, conn()); }}}},
            {"SA edit",
             {{"sale window",
               [this, saleDraft](const Taken &t) {
                   SaleBillDraft d = saleDraft(t, false);
                   return saveSaleBill(d, &conn()).outcome;
               }},
              {"counter",
               [this, saleDraft](const Taken &t) {
                   SaleBillDraft d = saleDraft(t, true);
                   // The false leaves the bill open at the counter instead of completing it.
                   return saveRunningBill(d, false, runningBillStamp(t.no, &conn()), &conn()).outcome;
               }}}},
            {"SA delete",
             {{"sale window", [this](const Taken &t) { return deleteBill(conn(), t.no, TxCode::Sale); }},
              {"delete bill tool",
               [this](const Taken &t) {
                   // The tool's question is answered with Yes beforehand, so that it cannot stop
                   // at the question and must come to the take-over itself.
                   Answers sure;
                   sure.give(QStringLiteral("sure"), Answer::Yes);
                   return deleteSavedBill(t.no, QStringLiteral("SA"), &conn(), sure);
               }}}},
            {"SA cancel",
             {{"bill cancel window",
               [this, reason](const Taken &t) {
                   return cancelBill({t.no, QStringLiteral("SA")}, reason, &conn()).outcome;
               }}}},
            {"SA renumber",
             {{"change bill number tool",
               [this](const Taken &t) {
                   // The new number is the old one with an X, S7X for S7, which no document here
                   // has, so the refusal cannot come from a number already in use.
                   return changeBillNo(conn(), t.no, t.no + QStringLiteral("X"), QStringLiteral("SA"));
               }}}},
            {"PE edit",
             {{"purchase order window",
               [this, outcome](const Taken &t) {
                   PurchaseOrder o = orderOf(t.icode);
                   o.billno = t.no;
                   // Raises the order from 5 to 9, so that a save let through would show in the
                   // ordertr rows.
                   o.lines[0].qty = 9;
                   const OrderSaveOutcome r = savePurchaseOrder(o, false, &conn());
                   return outcome(r.saved, r.refusal);
               }}}},
            {"SO edit",
             {{"indent window",
               [this, outcome](const Taken &t) {
                   Indent in = indentOf(t.icode);
                   in.billno = t.no;
                   // Lowers the indent from 5 to 1, below the 2 already issued on the sale bill.
                   in.lines[0].qty = 1;
                   const IndentSaveOutcome r = saveIndent(in, false, &conn());
                   return outcome(r.saved, r.refusal);
               }}}},
            {"SO cancel",
             {{"indent window",
               [this, outcome, reason](const Taken &t) {
                   const IndentCancelOutcome r = saveIndentCancel(t.no, reason, &conn());
                   return outcome(r.cancelled, r.refusal);
               }}}},
        };
    }

    // The documents, their rows, postings, stock and balances, orders and indents among them, as one text.
    std::string everything()
    {
        // The snapshot starts from the fixture's books() and adds the order and bill tables with
        // their links. Each query has a fixed order and trims its cells, so two snapshots of
        // unchanged data are the same text and can be compared directly.
        std::string out = books();
        for (const char *sql :
             {"SELECT billno, tc, amt, COALESCE(Indentcancel, 0) FROM orderm ORDER BY billno, tc",
              "SELECT billno, tc, icode, qty FROM ordertr ORDER BY billno, tc, icode, qty",
              "SELECT billno, tc, COALESCE(OURBILLNO, ''), COALESCE(prvbillno, '') FROM bill ORDER BY "
              "billno, tc",
              "SELECT billno, tc, icode, COALESCE(chlno, ''), COALESCE(orderno, ''), COALESCE(indentno, ''), "
              "COALESCE(agnsbill, ''), COALESCE(cancel, '') FROM billtr ORDER BY billno, tc, icode"})
            for (const QVariantMap &row : rowsOf(QString::fromLatin1(sql))) {
                QStringList cells;
                for (const QVariant &v : row)
                    cells << toText(v).trimmed();
                out += '\n' + cells.join(QLatin1Char('|')).toStdString();
            }
        return out;
    }

    // Starts at 0 for each test, as the framework makes a new fixture object for each one, and
    // only ever goes up within it.
    int m_items = 0;
};

} // namespace

// Every kind taken over, by every link, down every road of its kind: refused in words, nothing changed.
TEST_P(TakenOver, EveryRoadRefusesADocumentTakenOver)
{
    const QHash<QString, QList<NamedRoad>> run = roads();
    for (const TakeOverLink &link : takeOverLinks()) {
        for (const DocumentRoad road : documentRoads(link.taken)) {
            const QString name = caseName(link, road);
            SCOPED_TRACE(name.toStdString());
            const QString roadKey = txCodeText(link.taken) + QLatin1Char(' ') + documentRoadName(road);
            // Without this check a missing road would give an empty list, the loop below would run
            // zero times and the case would pass untested.
            ASSERT_TRUE(run.contains(roadKey)) << "no way to run the road " << roadKey.toStdString();
            ASSERT_TRUE(kRefusals.contains(name)) << "no words given for " << name.toStdString();
            for (const NamedRoad &by : run.value(roadKey)) {
                SCOPED_TRACE(by.by);
                // Each way of each road gets documents of its own, so a road that wrongly goes
                // through cannot spoil the next case.
                const Taken t = takeOver(link);
                ASSERT_FALSE(t.no.isEmpty());
                ASSERT_FALSE(t.takerNo.isEmpty());
                const double balance = itemBalance(t.icode);
                // Taken after the take-over, so the taking document and its postings are part of
                // what must stay.
                const std::string before = everything();
                const Outcome o = by.run(t);
                EXPECT_FALSE(o.done);
                // The taker's number fills the %1: with challan PC taken by PU1 the edit must say
                // "This Challan has been taken into Purchase Bill PU1, Hence Can Not Be Changed".
                EXPECT_EQ(toldText(o), kRefusals.value(name).arg(t.takerNo).toStdString());
                EXPECT_EQ(everything(), before) << "a refused road changed something";
                EXPECT_DOUBLE_EQ(itemBalance(t.icode), balance);
            }
        }
    }
}

// A cancelled document is not taken over by any of its takers: the taker's save is refused in words and
// nothing of it is saved.
TEST_P(TakenOver, ACancelledDocumentIsNotTakenOver)
{
    const QHash<QString, QList<NamedRoad>> run = roads();
    for (const TakeOverLink &link : takeOverLinks()) {
        const QString cancel = txCodeText(link.taken) + QStringLiteral(" cancel");
        // Kinds that have no cancel road in the program's list, such as the purchase order, have
        // nothing to show here.
        if (!documentRoads(link.taken).contains(DocumentRoad::Cancel)) continue;
        SCOPED_TRACE(caseName(link, DocumentRoad::Cancel).toStdString());
        Taken t = makeTaken(link);
        // Only the first way of cancelling is used, since the cancellation is just the
        // preparation. It must succeed, as nothing has taken the document yet.
        const Outcome cancelled = run.value(cancel).constFirst().run(t);
        ASSERT_TRUE(cancelled.done) << toldText(cancelled);
        // Taken after the cancellation, so the comparison below covers the refused save alone.
        const std::string before = everything();
        const Outcome o = takeInto(link, t);
        EXPECT_FALSE(o.done);
        EXPECT_EQ(toldText(o),
                  (takenKindOf(link.taken)->what + QLatin1Char(' ') + t.no + QStringLiteral(" is cancelled"))
                      .toStdString());
        EXPECT_EQ(everything(), before) << "a refused take-over changed something";
    }
}

// A challan holds its one purchase itself: one no longer saved, or billed on another purchase already, is not
// taken; once that purchase is gone it is taken again.
TEST_P(TakenOver, APurchaseTakesOnlyAChallanStillOpen)
{
    // The test needs the link from challan to purchase and takes it by its place at the head of
    // the list; the assertion stops the test if the list is put in another order.
    const TakeOverLink &link = takeOverLinks().constFirst();
    ASSERT_EQ(link.taken, TxCode::ChallanPurchase);
    Taken billed = makeTaken(link);
    ASSERT_TRUE(takeInto(link, billed).done);
    Taken gone = makeTaken(link);
    QString message;
    ASSERT_TRUE(deleteChallan(gone.no, conn(), &message)) << qPrintable(message);
    const struct {
        const char *name;
        Taken &taken;
        QString refusal;
    } cases[] = {
        {"gone", gone, QStringLiteral("Challan %1 is not saved any more").arg(gone.no)},
        {"billed", billed,
         QStringLiteral("This Challan has been taken into Purchase Bill %1, Hence Can Not Be Taken")
             .arg(billed.takerNo)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the cases hold references and `billed` must keep its own taker number
        // for the deletion further down.
        Taken again = c.taken;
        // A new item gives the purchase a new number. The first two challans use M1 and M2, so the
        // refused purchases are PU3 and PU4 and cannot be mistaken for a second PU1.
        again.icode = newItem();
        const std::string before = everything();
        const Outcome o = takeInto(link, again);
        EXPECT_FALSE(o.done);
        EXPECT_EQ(toldText(o), c.refusal.toStdString());
        EXPECT_EQ(everything(), before);
    }
    // Deleting PU1 opens its challan again; the same challan is then taken by a purchase with the
    // unused number PU5.
    ASSERT_TRUE(deletePurchaseBill(billed.takerNo, TxCode::Purchase, &conn()).done);
    Taken free = billed;
    free.icode = newItem();
    EXPECT_TRUE(takeInto(link, free).done);
}

// Two PCs at once on the server: one bills the challan on a purchase while the other cancels it. The
// purchase holds the challan from its take-over to its commit (here it waits on the stock behind a third
// PC's lock); the cancellation waits for it and then finds the challan taken. Not both pass.
TEST_P(TakenOver, ATakeOverAndACancellationAtOnceDoNotBothPass)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "SQLite runs one writer at a time";
    const QString icode = newItem();
    const QString challan = saveChallanOf(icode, 5);
    // Read once the challan is saved. Billing the challan must not count its goods a second time,
    // so the balance has to be the same at the end.
    const double balance = itemBalance(icode);

    auto holder = openSecond();
    Transaction held(*holder);
    // The lock has to be held before the purchase starts, as it is what stops the purchase
    // halfway, with the challan already held and nothing committed.
    lockItemStock(*holder, {icode});
    // Counts the sessions of this database that are waiting for a lock. It is the only sign the
    // parent has of how far the children are: 1 means the purchase is stopped, 2 that the
    // cancellation is too.
    const auto waiting = [&] {
        return int(scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = "
                                         "current_database() AND wait_event_type = 'Lock' AND "
                                         "backend_type = 'client backend'")));
    };
    // Runs the work in a process of its own, with its own app() state, as on another PC. It opens
    // a new connection because one inherited over a fork would share the parent's socket. The exit
    // code tells the result: 0 for true, 2 for false, 3 for an exception.
    const auto inChild = [&](const std::function<bool(Connection &)> &work) {
        const pid_t child = fork();
        if (child == 0) {
            int rc = 1;
            try {
                auto own = Connection::open(connSpec());
                app().conn = own.get();
                rc = work(*own) ? 0 : 2;
            } catch (...) {
                rc = 3;
            }
            // Leaves without running the destructors and exit handlers copied from the parent,
            // which would otherwise act on the parent's open connections and test run.
            _exit(rc);
        }
        return child;
    };
    const pid_t purchase = inChild([&](Connection &c) {
        PurchaseBillDraft d = testPurchase(QStringLiteral("PU1"), {{icode, QStringLiteral("CHB"), 5, 5}});
        d.lines[0].challanNo = challan;
        d.challans = {challan};
        return savePurchaseBill(d, &c).outcome.done;
    });
    ASSERT_GT(purchase, 0);
    // The cancellation may start only now. Started earlier it could reach the challan first and
    // win, and the outcome would depend on chance.
    ASSERT_TRUE(waitUntil([&] { return waiting() == 1; })) << "the purchase never waited on the stock";
    const pid_t cancel = inChild([&](Connection &c) {
        const Outcome o = cancelChallan(challan, QStringLiteral("wrong party"), c);
        // Here true means refused in exactly these words, so a cancellation that went through ends
        // its child with code 2.
        return !o.done &&
               noticeTexts(o) ==
                   QStringList{QStringLiteral(
                       "This Challan has been taken into Purchase Bill PU1, Hence Can Not Be Deleted")};
    });
    ASSERT_GT(cancel, 0);
    ASSERT_TRUE(waitUntil([&] { return waiting() == 2; })) << "the cancellation never waited on the challan";
    // Lets go of the stock. The purchase can then finish and commit, which in turn frees the
    // challan for the waiting cancellation.
    held.rollback();
    for (const pid_t child : {purchase, cancel}) {
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by a signal fails this too, as it has no exit code of its own.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
    }
    // The challan must name PU1 as its purchase and not be marked cancelled, whatever the two
    // children reported.
    EXPECT_EQ(count(QStringLiteral("bill"),
                    QStringLiteral("billno = ? AND tc = 'PC' AND OURBILLNO = 'PU1' "
                                   "AND COALESCE(CancelBill, 0) = 0"),
                    {challan}),
              1);
    EXPECT_DOUBLE_EQ(itemBalance(icode), balance);
}

DRAV_DB_TEST_KINDS(TakenOver);
