/*
 * Drives the dialog in which pending order lines are picked, by sending keys to its grid. SetUp
 * leaves three pending lines for V1, and the grid shows them below a caption row. Enter marks a
 * line, F7 marks all, F8 clears the marks, F5 accepts and Escape rejects; chosen is read after the
 * dialog has closed.
 */
#include "OrdersFixture.h"

#include "purchase/forms/PendingOrderPicker.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"

#include <QTest>

using namespace drav;

namespace {

class PendingPickerTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        // With the receipt of 4 below, A1 has 4 pending, B1 10 - 4 = 6 and C1 3, which makes the
        // total of 13.
        saveNew(order(QStringLiteral("V1"), {line("B1", 10, 5), line("A1", 4, 2)}));
        saveNew(order(QStringLiteral("V1"), {line("C1", 3, 1)}));
        test::rows::billtr("B", "PU", "B1")
            .acode("V1")
            .qty(4)
            .rate(5)
            .set("orderno", "PO000001")
            .insert(conn());
    }
    static QStringList codes(const QList<PendOrder> &chosen)
    {
        QStringList out;
        for (const PendOrder &p : chosen)
            out << p.orderNo + QLatin1Char(' ') + p.icode + QLatin1Char(' ') + QString::number(p.qty);
        return out;
    }
};

TEST_P(PendingPickerTest, EnterMarksAndF5HandsBackTheMarkedLinesInGridOrder)
{
    PendingOrderPicker picker(QStringLiteral("V1"));
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Select Pending Orders"));
    EXPECT_EQ(picker.totalText(), QStringLiteral("13"));
    Grid *grid = picker.grid();
    ASSERT_EQ(grid->rows(), 5); // captions, three lines, the blank row
    EXPECT_EQ(grid->textMatrix(2, 5), QStringLiteral("6"));
    EXPECT_EQ(grid->textMatrix(2, 4), QStringLiteral("10"));

    // Enter on row 1 marks A1 and moves on, Down passes B1 on row 2, and the next Enter marks C1
    // on row 3 and moves to the blank row 4.
    QTest::keyClick(grid, Qt::Key_Return); // marks row 1, moves to row 2
    QTest::keyClick(grid, Qt::Key_Down);   // row 3 stays unmarked
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Return); // the blank row takes no mark
    EXPECT_TRUE(grid->textMatrix(4, 0).isEmpty());
    EXPECT_EQ(grid->row(), 4);
    QTest::keyClick(grid, Qt::Key_F5);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(codes(picker.chosen()), (QStringList{"PO000001 A1 4", "PO000002 C1 3"}));
}

TEST_P(PendingPickerTest, SelectAllClearAllAndEsc)
{
    {
        PendingOrderPicker picker(QStringLiteral("V1"));
        QTest::keyClick(picker.grid(), Qt::Key_F7);
        QTest::keyClick(picker.grid(), Qt::Key_F5);
        EXPECT_EQ(codes(picker.chosen()), (QStringList{"PO000001 A1 4", "PO000001 B1 6", "PO000002 C1 3"}));
        EXPECT_DOUBLE_EQ(picker.chosen()[1].rate, 5);
    }
    {
        PendingOrderPicker picker(QStringLiteral("V1"));
        QTest::keyClick(picker.grid(), Qt::Key_F7);
        QTest::keyClick(picker.grid(), Qt::Key_F8);
        // Accepting with no marks left is allowed and gives an empty choice.
        QTest::keyClick(picker.grid(), Qt::Key_F5);
        EXPECT_TRUE(picker.chosen().isEmpty());
    }
    {
        PendingOrderPicker picker(QStringLiteral("V1"));
        QTest::keyClick(picker.grid(), Qt::Key_F7);
        // Escape drops the marks set by F7, so a caller gets no lines from a rejected dialog.
        QTest::keyClick(picker.grid(), Qt::Key_Escape);
        EXPECT_EQ(picker.result(), QDialog::Rejected);
        EXPECT_TRUE(picker.chosen().isEmpty());
    }
}

DRAV_DB_TEST_KINDS(PendingPickerTest);

} // namespace
