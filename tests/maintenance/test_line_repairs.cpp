/*
 * Checks two repairs of stored bill lines on a test database: deleting lines whose item code has
 * no item, and filling in missing gross totals on sale and sale-return bills. The deletion runs
 * over the same small set of lines twice, once through direct calls and once through its window,
 * where the questions to the user are queued before each click. In the direct calls, the rows
 * handed to the deletion come from the listing. After a deletion the kept batch stock has to equal
 * what a full rebuild from the remaining lines gives.
 */
#include "ManagerTest.h"

#include "admin/forms/LineRepairForms.h"
#include "admin/maintenance/LineRepairs.h"
#include "core/AppError.h"
#include "stock/BatchDetail.h"
#include "stock/KeptStockInternal.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"

#include <QPushButton>
#include <QTest>

using namespace drav;

namespace {

class LineRepairTest : public ManagerTest {
protected:
    // Writes one bill line straight to the table, with no bill row of its own; the amount is qty
    // times rate, so 10 pieces at the default rate of 10 give 100.
    void addLine(const QString &billNo, const QString &tc, const QString &icode, const QString &batch,
                 const QString &ri, double qty, const QDateTime &at, double rate = 10)
    {
        test::rows::billtr(billNo, tc, icode)
            .batch(batch)
            .stockMark(ri)
            .qty(qty)
            .rate(rate)
            .amt(qty * rate)
            .date(at)
            .insert(conn());
    }
    void addBill(const QString &billNo, const QString &tc, const QDateTime &at)
    {
        test::rows::bill(billNo, tc).date(at).amt(100).insert(conn());
    }
    // Adds up the batch's rows; a batch with no row reads as 0, so the sum can be compared without
    // a null case.
    double batchQty(const QString &icode, const QString &batch)
    {
        return scalar(QStringLiteral("select coalesce(sum(qty), 0) from item_Batch_Detail "
                                     "where icode = ? and Batchno = ?"),
                      {icode, batch});
    }
    // The kept batch table against its rebuild from the lines.
    void expectBatchTableEqualsRebuild()
    {
        // The fixed sort order lets the two readings be compared as plain lists, row by row.
        const QString sql =
            QStringLiteral("select icode, Batchno, qty from item_Batch_Detail order by icode, Batchno");
        const auto read = [&] {
            QStringList rows;
            SqlResult q = conn().run(sql);
            // Quantities are turned into text with six significant digits, so tiny floating-point
            // differences between running updates and a fresh sum do not matter.
            while (q.next())
                rows << q.value(0).toString().trimmed() + QLatin1Char('|') + q.value(1).toString() +
                            QLatin1Char('|') + QString::number(q.value(2).toDouble());
            return rows;
        };
        // The kept rows must be read before the rebuild, which replaces them; afterwards the table
        // holds the rebuilt figures.
        const QStringList kept = read();
        rebuildBatchDetail(&conn());
        EXPECT_EQ(kept, read());
    }
    // Called by the tests that need it, not from SetUp, so the gross total test starts without
    // these rows. Four of the five lines are orphans: three of M1 and one with a blank code. Only
    // K1 has an item.
    void fixture()
    {
        test::rows::item("K1").name("KNOWN").insert(conn());
        const QDateTime day(QDate(2026, 3, 5), QTime(0, 0));
        addBill(QStringLiteral("P1"), QStringLiteral("PU"), day);
        addLine(QStringLiteral("P1"), QStringLiteral("PU"), QStringLiteral("M1"), QStringLiteral("X1"),
                QStringLiteral("R"), 10, day.addSecs(10 * 3600 + 30 * 60)); // a time of day
        addLine(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral("M1"), QStringLiteral("X1"),
                QStringLiteral("I"), 4, day.addDays(1));
        addLine(QStringLiteral("S2"), QStringLiteral("SA"), QStringLiteral("M1"), QStringLiteral("X1"),
                QStringLiteral("I"), 1, day.addDays(2));
        addLine(QStringLiteral("S3"), QStringLiteral("SA"), QStringLiteral("K1"), QStringLiteral("X2"),
                QStringLiteral("I"), 2, day);
        addLine(QStringLiteral("S4"), QStringLiteral("SA"), QString(), QString(), QStringLiteral("I"), 1,
                day);
        // Runs after all lines are in, so that the batch table starts in step with them: M1/X1
        // holds 10 received less 4 and 1 issued, which is 5.
        rebuildBatchDetail(&conn());
    }
};

// Marked rows go by their identity, the time of day no hindrance; the batch stock and history follow; bills
// and vouchers stay; a row gone meanwhile stops the deletion with nothing changed.
TEST_P(LineRepairTest, OrphanRowsAreDeletedByIdentityAndTheBatchTableFollows)
{
    fixture();
    // A voucher unrelated to the lines, there to show that the deletion leaves accounts alone.
    conn().execute(QStringLiteral(
        "insert into accounts (vcode, acode, amt, drcr, tc) values ('V1', 'A1', 100, 'D', 'PU')"));
    QList<OrphanLine> lines = listOrphanLines(conn());
    ASSERT_EQ(lines.size(), 4); // M1 three times and the blank code; K1 has its item
    EXPECT_TRUE(lines.at(0).icode.trimmed().isEmpty());
    EXPECT_EQ(batchQty(QStringLiteral("M1"), QStringLiteral("X1")), 5);

    // Position 0 is the blank code, so the M1 rows follow at 1 to 3; the copy is kept to ask for
    // the same row again once it is gone.
    const OrphanLine purchase = lines.at(1);
    ASSERT_EQ(purchase.billNo.trimmed(), QStringLiteral("P1"));
    EXPECT_EQ(deleteOrphanLines(conn(), {purchase, lines.at(2)}), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr where billno in ('P1', 'S1')")), 0);
    // Taking out the receipt of 10 and the issue of 4 turns 5 into 5 - 10 + 4 = -1; a negative
    // balance is kept as it is, not cut off at 0.
    EXPECT_EQ(batchQty(QStringLiteral("M1"), QStringLiteral("X1")), -1);
    expectBatchTableEqualsRebuild();
    EXPECT_GT(scalar(QStringLiteral("select count(*) from billtr_History where billno = 'P1'")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from bill")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from accounts")), 1);

    // The same row again: gone, so nothing of the request happens.
    const int before = int(scalar(QStringLiteral("select count(*) from billtr")));
    // The row that still exists comes first in the request, so the unchanged count shows that its
    // deletion does not survive the failure on the second one.
    EXPECT_THROW(deleteOrphanLines(conn(), {lines.at(3), purchase}), AppError);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr")), before);

    EXPECT_EQ(deleteAllOrphanLines(conn()), 2); // S2 and the blank code
    // The line left is S3, whose code K1 has an item.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr")), 1);
    expectBatchTableEqualsRebuild();
}

// Enter on the code marks the run of that code and moves below it; elsewhere one row; blank codes are never
// deleted from a mark; Delete All asks and takes them all.
TEST_P(LineRepairTest, TheWindowMarksRunsByKeyAndDeletesAfterTheQuestion)
{
    fixture();
    RemoveTransactionItemForm form(conn());
    form.show();
    Grid *g = form.grid();
    // Data starts at grid row 2: the blank code is in row 2 and the three M1 lines are in rows 3
    // to 5.
    ASSERT_EQ(g->rows(), 2 + 4);
    g->setCurrent(3, RemoveTransactionItemForm::CodeCol); // the first M1 row
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_TRUE(form.isMarked(3) && form.isMarked(4) && form.isMarked(5));
    EXPECT_FALSE(form.isMarked(2));
    // Enter on a row already marked takes its mark off, and outside the code column it touches
    // that row alone; rows 3 and 5 stay marked.
    g->setCurrent(4, RemoveTransactionItemForm::DescCol);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_FALSE(form.isMarked(4));
    EXPECT_TRUE(form.isMarked(3));
    EXPECT_EQ(g->col(), int(RemoveTransactionItemForm::CodeCol));
    g->setCurrent(2, RemoveTransactionItemForm::DescCol); // the blank code
    QTest::keyClick(g, Qt::Key_Return);

    // Answering No must leave all five lines in place and the marks too, as the next click deletes
    // by them without marking again.
    prompt.expectMessage(QStringLiteral("Do you want to delete selected records?"), Answer::No);
    form.deleteSelectedButton()->click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr")), 5);
    prompt.expectMessage(QStringLiteral("Do you want to delete selected records?"), Answer::Yes)
        .expectMessage(QStringLiteral("Selected records successfully deleted."));
    form.deleteSelectedButton()->click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr")), 3); // two M1 rows gone, blank kept
    // The grid is filled again after the deletion: the blank code and the M1 line of row 4 remain.
    EXPECT_EQ(g->rows(), 2 + 2);

    prompt.expectMessage(QStringLiteral("Do you want to delete all displayed records?"), Answer::Yes)
        .expectMessage(QStringLiteral("All records successfully deleted."));
    form.deleteAllButton()->click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr")), 1);
    // With no orphan left, the button gives this message and asks no question; the K1 line is not
    // among the displayed records.
    prompt.expectMessage(QStringLiteral("No data to delete."));
    form.deleteAllButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
}

// Only empty values of sale and sale-return bills in the days are filled; the last day counts to its end.
TEST_P(LineRepairTest, GrossTotalsFillOnlyEmptyValuesOfSalesInTheDays)
{
    const QDateTime first(QDate(2026, 4, 1), QTime(0, 0));
    const QDateTime last(QDate(2026, 4, 30), QTime(23, 59, 30));
    // S1 and S2 are sales at the start of the range and R1 is a return in its last minute. P1 has
    // the right day but the wrong code, and S3 falls on 1 May at 00:00:30, just past the end.
    for (const auto &[no, tc, at] :
         {std::tuple{"S1", "SA", first}, std::tuple{"R1", "SR", last}, std::tuple{"S2", "SA", first},
          std::tuple{"P1", "PU", first}, std::tuple{"S3", "SA", last.addSecs(60)}})
        addBill(QLatin1String(no), QLatin1String(tc), at);
    // S2 gets a bill total beforehand, while its line stays empty, to tell the filling of lines
    // from the filling of bills.
    conn().execute(QStringLiteral("update bill set billgrossamt = 99 where billno = 'S2'"));
    const auto line = [&](const char *no, const char *tc, QVariant rate, QVariant qty, QVariant discp,
                          QVariant gross, const QDateTime &at) {
        // As given: a missing figure stays NULL, as an older program left it.
        test::rows::billtr(QLatin1String(no), QLatin1String(tc), "I1")
            .rate(rate)
            .qty(qty)
            .set({{"discp", discp}, {"grossamt", gross}})
            .date(at)
            .insertAsGiven(conn());
    };
    // A null of type double, stored as NULL and so distinct from a figure of 0.
    const QVariant none(QMetaType(QMetaType::Double));
    line("S1", "SA", 12.5, 3, 10, none, first);
    line("S1", "SA", 5, 2, none, 20, first); // set: kept and still summed
    line("R1", "SR", none, 4, none, none, last);
    line("S2", "SA", 2, 2, none, none, first);
    line("P1", "PU", 3, 3, none, none, first);
    line("S3", "SA", 1, 1, none, none, last.addSecs(60));

    // The range is given as dates without times, so R1 at 23:59:30 is only reached if the last day
    // is taken whole.
    updateGrossTotals(conn(), first.date(), last.date());
    const auto gross = [&](const char *no) {
        return scalar(QStringLiteral("select sum(grossamt) from billtr where billno = ?"),
                      {QLatin1String(no)});
    };
    // The empty line becomes 12.5 * 3 = 37.5, before discount, and the line already set adds its
    // 20.
    EXPECT_DOUBLE_EQ(gross("S1"), 57.5);
    // A missing rate counts as 0, so the line's gross is 0.
    EXPECT_DOUBLE_EQ(gross("R1"), 0);
    EXPECT_DOUBLE_EQ(gross("S2"), 4);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr where billno in ('P1', 'S3') "
                                    "and grossamt is not null")),
              0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select billgrossamt from bill where billno = 'S1'")), 57.5);
    // Ten percent of 37.5 is 3.75; the second line has no discount percentage and adds nothing.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select billdiscount from bill where billno = 'S1'")), 3.75);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select billgrossamt from bill where billno = 'R1'")), 0);
    // The line of S2 was filled with 4, yet the bill keeps the 99 it already had.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select billgrossamt from bill where billno = 'S2'")), 99);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from bill where billno in ('P1', 'S3') "
                                    "and billgrossamt is not null")),
              0);
    // A second run finds nothing empty.
    const GrossTotalRun again = updateGrossTotals(conn(), first.date(), last.date());
    // R1's 0 counts as a filled value, so it is not picked up again.
    EXPECT_EQ(again.rowsFilled, 0);
    EXPECT_EQ(again.billsFilled, 0);
}

DRAV_DB_TEST_KINDS(LineRepairTest);

} // namespace
