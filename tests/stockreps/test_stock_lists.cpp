/*
 * Checks the stock movement totals and the reorder list, first through the functions that compute
 * them, then through their windows worked by keys. SetUp plants four items and six lines, and the
 * expected figures follow from those rows, so changing one line can move values in several tests.
 * Some lines sit right at the edge of a day and one is cancelled, so a range that stops early or
 * counts too much shows up as a wrong total.
 */
#include "StockRepsFixture.h"

#include "UiTest.h"
#include "reports/forms/StockMovementForm.h"
#include "reports/stock/StockLists.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"

#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

class StockListsTest : public StockRepsTest {
protected:
    void SetUp() override
    {
        StockRepsTest::SetUp();
        // The last number is the reorder level: 10 for A1, 4 for B2, 5 for D4. C3's level of 0
        // keeps it off the list although it has no stock.
        addItem("A1", "Aspirin", "G1", 8, 10, 9, 10);
        addItem("B2", "Brufen", "G1", 6, 7, 0, 4);
        addItem("C3", "Cough syrup", "G2", 1, 1, 1, 0);
        addItem("D4", "Dettol", "G2", 1, 1, 1, 5);
        // Thirty seconds before midnight: a range ending on the 9th must still count these 12,
        // while S1 at 00:00 belongs to the 10th.
        addLine({"P1", "PU", "A1", "R", 12, at(9, 23, 59, 30)});
        addLine({"S1", "SA", "A1", "I", 2, at(10, 0, 0)});
        addLine({"T1", "ST", "A1", "S", 1, at(11, 9, 0)});
        addLine({"S2", "SA", "A1", "I", 5, at(11, 10, 0), "SUPP", "Y"});
        addLine({"P2", "PU", "B2", "R", 4, at(12, 23, 59, 30)});
        addLine({"S3", "SA", "B2", "I", 1, at(13, 0, 0)});
    }
    static void press(QPushButton *b)
    {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
        settle();
    }
};

// Receipts count R and S rows, issues I rows, cancelled rows nothing; whole days, the last one included.
TEST_P(StockListsTest, MovementCountsWholeDaysByTheStockRule)
{
    const struct {
        int from, to;
        // From the 10th to the 12th, T1 gives 1 and P2 gives 4, S1 is the 2 issued, and S2's 5 is
        // cancelled. A range without lines gives zeros.
        double received, issued;
    } cases[] = {{10, 12, 1 + 4, 2}, {9, 9, 12, 0}, {13, 13, 0, 1}, {14, 20, 0, 0}};
    for (const auto &c : cases) {
        const StockMovementTotals t = stockMovement(day(c.from), day(c.to), &conn());
        EXPECT_DOUBLE_EQ(t.received, c.received) << c.from;
        EXPECT_DOUBLE_EQ(t.issued, c.issued) << c.from;
    }
}

// An item is listed when its stock as on the day is at or below a reorder level above 0; the item master is
// left as it was.
TEST_P(StockListsTest, ReorderListReadsOnly)
{
    const auto snapshot = [&] {
        QStringList rows;
        SqlResult r =
            conn().run("SELECT code, tmpbal, tmpbal2, tmpbal3, balance, reorder FROM item ORDER BY code");
        while (r.next())
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                             r.value(3).toString(), r.value(4).toString(), r.value(5).toString());
        return rows;
    };
    const QStringList before = snapshot();
    const struct {
        int day;
        QStringList codes;
    } cases[] = {{9, {"B2", "D4"}}, {10, {"A1", "B2", "D4"}}, {11, {"B2", "D4"}}, {13, {"B2", "D4"}}};
    // D4 has no lines, so its stock of 0 is below 5 on each day; B2 holds 0 up to the 11th and 3
    // on the 13th.
    for (const auto &c : cases) {
        QStringList codes;
        for (const ReorderLine &l : reorderLevelReport(day(c.day), &conn()))
            codes << l.code;
        EXPECT_EQ(codes, c.codes) << c.day;
    }
    // At its level on the 10th (12 - 2), above it from the 11th (+ 1; the cancelled issue does not count).
    EXPECT_DOUBLE_EQ(reorderLevelReport(day(10), &conn()).at(0).stock, 10);
    EXPECT_DOUBLE_EQ(reorderLevelReport(day(13), &conn()).at(0).stock, 3);
    EXPECT_EQ(snapshot(), before);
}

TEST_P(StockListsTest, MovementAndReorderWindowsByKeys)
{
    StockMovementForm movement;
    showActive(&movement);
    movement.fromBox()->setValue(day(10));
    movement.toBox()->setValue(day(12));
    press(movement.previewButton());
    // Issues come before receipts in this grid: 2, then 1 + 4.
    EXPECT_EQ(movement.grid()->textMatrix(1, 0), "2");
    EXPECT_EQ(movement.grid()->textMatrix(1, 1), "5");
    movement.fromBox()->setValue(day(12));
    movement.toBox()->setValue(day(10));
    prompt.expectMessage("Wrong Range");
    press(movement.previewButton());

    ReorderLevelReportForm reorder;
    showActive(&reorder);
    reorder.dateBox()->setValue(day(9));
    press(reorder.showButton());
    // The heading row plus B2 and D4; A1 still holds 12 on the 9th, above its level.
    ASSERT_EQ(reorder.grid()->rows(), 3);
    EXPECT_EQ(reorder.grid()->textMatrix(1, 0), "B2");
    EXPECT_EQ(reorder.grid()->textMatrix(2, 2), "0");
}

DRAV_DB_TEST_KINDS(StockListsTest);
