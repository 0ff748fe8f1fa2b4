// The stock checks a sale's save repeats inside its transaction: lines of one batch are summed, the
// batches of one item are judged apart, an item not kept by batch on its whole stock, an edited bill
// without its own stored rows; the first shortage in the bill's order is the refusal. Both kinds.
#include "SaveFixture.h"

#include "billing/salebill/BillSaveTransaction.h"
#include "billing/salebill/SaleBillChecks.h"
#include "core/AppState.h"
#include "stock/BillItems.h"
#include "stock/StockLocks.h"
#include "support/OutcomeTexts.h"
#include "support/SaleSaveShown.h"

#include <tuple>

using namespace drav;
using namespace drav::test;

namespace {

// A line past its batch of A1: the words, then the item, its batch and the stock it has without the bill.
QString overBatch(const char *batch, double stock)
{
    return QStringLiteral(
               "Sorry the quantity is greater than the stock. Item A1 (Item A1) Batch %1: %2 in stock.")
        .arg(QString::fromLatin1(batch))
        .arg(stock);
}

QString shortOf(const char *opening, double qty, const char *icode, const char *batch, double left,
                const char *end)
{
    return QString::fromLatin1(opening) +
           QStringLiteral(" for %1 in the Item %2\r\n for Batch no %3 as it "
                          "will create the negative balance %4  for this item")
               .arg(qty)
               .arg(QString::fromLatin1(icode), QString::fromLatin1(batch))
               .arg(left) +
           QString::fromLatin1(end);
}

// A new bill is saved, not modified: its refusal does not speak of a modification.
QString newShort(double qty, const char *icode, const char *batch, double left)
{
    return shortOf("Sale Invoice cannot be saved", qty, icode, batch, left, "");
}

QString editShort(double qty, const char *icode, const char *batch, double left)
{
    return shortOf("Sale invoice cannot be modified", qty, icode, batch, left, " after modification");
}

class SaleStockRecheck : public SaveTest {
protected:
    // A1's stock as its batches keep it: the item's kept balance must equal it.
    double stockOfA1()
    {
        return scalar(QStringLiteral("select sum(qty) from item_Batch_Detail where icode = 'A1'"));
    }

    void SetUp() override
    {
        SaveTest::SetUp();
        // A1 is kept by batch and holds B1 10 and B2 5; C3 is not, and holds B1 10 and X9 4.
        conn().execute(QStringLiteral("update item set batchopt = 'Y' where code = 'A1'"));
        QList<BillItemRow> bought;
        for (const auto &[icode, batch, qty] : {std::tuple{"A1", "B2", 5}, std::tuple{"C3", "X9", 4}}) {
            BillItemRow r;
            r.billNo = QStringLiteral("P2");
            r.tc = QStringLiteral("PU");
            r.icode = QString::fromLatin1(icode);
            r.batchNo = QString::fromLatin1(batch);
            r.qty = qty;
            r.stockMark = QStringLiteral("R");
            r.date = QDateTime(QDate(2024, 4, 2), QTime(9, 0));
            bought << r;
        }
        saveBillItems(bought, true, &conn());
        // S1, the bill the edits change, holds A1 B1 4 and C3 2: without it A1 B1 has 10, C3 14 in all.
        SaleBillDraft s1 = bill(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 4, 10},
                                                       {QStringLiteral("C3"), QString(), 2, 10}});
        setTun(QStringLiteral("syisqtbal"), QStringLiteral("Y"));
        const BillSaveResult saved = saveSaleBill(s1, &conn());
        ASSERT_TRUE(saved.saved);
    }
};

} // namespace

TEST_P(SaleStockRecheck, EachBatchOfTheBillIsJudgedAsBefore)
{
    struct Case {
        const char *name;
        QList<TestLine> lines;
        bool edit = false;      // S1 changed, else a new bill S9
        bool batchValid = true; // "sysbatvalid"
        QString refusal;        // empty: none
    };
    const QString A1 = QStringLiteral("A1"), C3 = QStringLiteral("C3");
    const QString B1 = QStringLiteral("B1"), B2 = QStringLiteral("B2"), X9 = QStringLiteral("X9"), none;
    const QList<Case> cases{
        // With S1 saved, A1 B1 holds 6, A1 B2 5, C3 12 in all.
        {"lines of one batch within it", {{A1, B1, 2}, {A1, QStringLiteral(" b1 "), 4}}, false, true, {}},
        {"lines of one batch past it",
         {{A1, B1, 2}, {A1, QStringLiteral("b1"), 5}},
         false,
         true,
         newShort(7, "A1", "B1", -1)},
        {"one line past its batch", {{A1, B1, 7}}, false, true, overBatch("B1", 6)},
        {"one line past its batch, batches not checked",
         {{A1, B1, 7}},
         false,
         false,
         newShort(7, "A1", "B1", -1)},
        {"two batches of one item, each within", {{A1, B1, 6}, {A1, B2, 5}}, false, true, {}},
        {"two batches of one item, the second past",
         {{A1, B1, 1}, {A1, B2, 6}},
         false,
         true,
         overBatch("B2", 5)},
        {"two batches of one item, the second summed past",
         {{A1, B1, 1}, {A1, B2, 3}, {A1, QStringLiteral("b2"), 3}},
         false,
         true,
         newShort(6, "A1", "B2", -1)},
        {"a batch met again after another",
         {{A1, B2, 4}, {A1, B1, 1}, {A1, QStringLiteral("b2"), 2}},
         false,
         true,
         newShort(6, "A1", "B2", -1)},
        {"not kept by batch, its whole stock", {{C3, none, 8}, {C3, X9, 4}}, false, true, {}},
        {"not kept by batch, past its whole stock",
         {{C3, X9, 9}, {C3, none, 4}},
         false,
         true,
         newShort(13, "C3", "X9", -1)},
        {"first shortage in the bill's order",
         {{C3, none, 13}, {A1, B1, 7}},
         false,
         false,
         newShort(13, "C3", "", -1)},
        {"first shortage in the bill's order, reversed",
         {{A1, B1, 7}, {C3, none, 13}},
         false,
         false,
         newShort(7, "A1", "B1", -1)},
        {"a line past its batch before a whole-stock shortage",
         {{C3, none, 13}, {A1, B2, 6}},
         false,
         true,
         overBatch("B2", 5)},
        // S1's own rows are left out: A1 B1 10, C3 14.
        {"edit kept as it was", {{A1, B1, 4}, {C3, none, 2}}, true, true, {}},
        {"edit raised within the stock without it", {{A1, B1, 10}, {C3, none, 14}}, true, true, {}},
        {"edit raised past its batch", {{A1, B1, 11}}, true, true, overBatch("B1", 10)},
        {"edit raised past its batch, batches not checked",
         {{A1, B1, 11}, {C3, none, 2}},
         true,
         false,
         editShort(11, "A1", "B1", -1)},
        {"edit's lines of one batch summed past it",
         {{A1, B1, 3}, {A1, B1, 8}},
         true,
         true,
         editShort(11, "A1", "B1", -1)},
        {"edit past the whole stock of an item not kept by batch",
         {{A1, B1, 4}, {C3, X9, 15}},
         true,
         true,
         editShort(15, "C3", "", -1)},
        {"edit adding a batch past it",
         {{A1, B1, 4}, {A1, B2, 5}, {C3, none, 2}, {A1, B2, 1}},
         true,
         false,
         editShort(6, "A1", "B2", -1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setTun(QStringLiteral("sysbatvalid"), c.batchValid ? QStringLiteral("Y") : QStringLiteral("N"));
        SaleBillDraft b = bill(c.edit ? QStringLiteral("S1") : QStringLiteral("S9"), c.lines);
        b.newBill = !c.edit;
        const std::optional<QString> refusal = saleStockRefusal(b, conn());
        EXPECT_EQ(refusal.value_or(QString()).toStdString(), c.refusal.toStdString());
    }
}

// A counter's sale has passed its stock check and begun its save (on a server its rows are written and it
// waits for its items' locks, taken in its last step; on SQLite it waits for the write lock) when another
// counter sells of the same batch. Judged again under the items' locks, the first sale is refused when
// the batch no longer holds it, nothing of it stays and it draws no number; when the batch still holds it,
// both are saved. Numbers come from the counter: none is given twice or left out.
TEST_P(SaleStockRecheck, ASaleAnotherCounterMadeShortMeanwhileIsRefusedUnderTheItemsLocks)
{
    setTun(QStringLiteral("syusecontr"), QStringLiteral("Y"));
    struct Case {
        const char *name;
        const char *batch; // A1's: B1 holds 6, B2 5
        bool batchValid;   // "sysbatvalid"
        double otherQty, ownQty;
        QString refusal; // empty: both saved
        double left;     // the batch's kept stock afterwards
    };
    const QList<Case> cases{
        {"still held after the other's sale", "B2", true, 2, 3, {}, 0},
        {"made short, its batch checked", "B1", true, 4, 3, overBatch("B1", 2), 2},
        {"made short, the bill's quantity checked", "B1", false, 1, 2, newShort(2, "A1", "B1", -1), 1},
    };
    auto other = openSecond();
    QStringList numbers;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setTun(QStringLiteral("sysbatvalid"), c.batchValid ? QStringLiteral("Y") : QStringLiteral("N"));
        const QString batch = QString::fromLatin1(c.batch);
        const double bills = count(QStringLiteral("bill"));
        BillSaveResult own;
        WaitingCounter waiting(connSpec(), [&](Connection &mine) {
            SaleBillDraft b = bill({}, {{QStringLiteral("A1"), batch, c.ownQty, 10}});
            own = saveSaleBill(b, &mine);
        });
        BillSaveResult first;
        {
            // The other counter's transaction holds A1's stock (on SQLite the write lock) until its sale is
            // saved.
            Transaction tx(*other);
            lockItemStock(*other, {QStringLiteral("A1")});
            EXPECT_TRUE(waiting.go()) << "the first counter never waited";
            SaleBillDraft b = bill({}, {{QStringLiteral("A1"), batch, c.otherQty, 10}});
            first = saveSaleBillShown(b, other.get());
            tx.commit();
        }
        waiting.join();
        ASSERT_TRUE(first.saved) << noticeTexts(first.outcome).join(QLatin1Char('|')).toStdString();
        numbers << first.billNo;
        if (c.refusal.isEmpty()) {
            ASSERT_TRUE(own.saved) << noticeTexts(own.outcome).join(QLatin1Char('|')).toStdString();
            numbers << own.billNo;
        } else {
            EXPECT_FALSE(own.saved);
            EXPECT_TRUE(noticeTexts(own.outcome).contains(c.refusal))
                << noticeTexts(own.outcome).join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(count(QStringLiteral("bill")), bills + (c.refusal.isEmpty() ? 2 : 1));
        EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("billno like '~%'")), 0);
        EXPECT_EQ(count(QStringLiteral("accounts"), QStringLiteral("billno like '~%'")), 0);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select qty from item_Batch_Detail where icode = 'A1' and "
                                               "batchno = ?"),
                                {batch}),
                         c.left);
        EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), stockOfA1());
    }
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("CA0000001"), QStringLiteral("CA0000002"),
                                    QStringLiteral("CA0000003"), QStringLiteral("CA0000004")}));
    EXPECT_EQ(counterValue(QStringLiteral("CAS")), QStringLiteral("CA0000004"));
}

DRAV_DB_TEST_KINDS(SaleStockRecheck);
