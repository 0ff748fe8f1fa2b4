/*
 * Checks the bill-by-bill comparison of pharmacy sales with what the hospital charged for the same
 * items, first as plain rows, then on the form and then as a printed report. The fixture writes
 * pharmacy bills through conn() and the hospital's own lines through hospExec, so compareBills has
 * two sources to match. Both form tests keep their form in m_form, which is deleted before the
 * base fixture's own teardown. The same two rows are expected each time: 30 against 40 for A1, and
 * 50 against 0 for B2.
 */
#include "BooksFixture.h"
#include "UiTest.h"

#include "admin/forms/BillComparisonForm.h"
#include "support/Rows.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class BillComparison : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        for (const char *code : {"A1", "B2"})
            rows::item(QLatin1String(code))
                .name(QStringLiteral("Item ") + QLatin1String(code))
                .insert(conn());
        struct Bill {
            const char *no, *tc, *patno;
        };
        // B1 alone can give rows: B2 has no patient number and B3 has the code SR where the sales
        // have SA. Both still get a line below, so a lost filter would change the result.
        for (const Bill &b : {Bill{"B1", "SA", "IP1"}, Bill{"B2", "SA", ""}, Bill{"B3", "SR", "IP1"}})
            rows::bill(QLatin1String(b.no), QLatin1String(b.tc))
                .date(at(2010, 6, 15, 10))
                .set({{"partyname", "Ravi"}, {"patno", QLatin1String(b.patno)}})
                .insert(conn());
        struct Line {
            const char *bill, *tc, *item, *batch;
            double qty, amt;
        };
        // B1 sells A1 from batch X twice, 2 for 20 and 1 for 10, so the two lines have to come
        // together as 3 for 30.
        const Line lines[] = {{"B1", "SA", "A1", "X", 2, 20},
                              {"B1", "SA", "A1", "X", 1, 10},
                              {"B1", "SA", "B2", "Y", 5, 50},
                              {"B2", "SA", "A1", "X", 1, 10},
                              {"B3", "SR", "A1", "X", 1, 10}};
        for (const Line &l : lines)
            rows::billtr(QLatin1String(l.bill), QLatin1String(l.tc), QLatin1String(l.item))
                .batch(QLatin1String(l.batch))
                .qty(l.qty)
                .amt(l.amt)
                .insert(conn());
        // The hospital charged the first item on two lines, and the second one under another batch.
        hospExec(QStringLiteral(
            "INSERT INTO billtr (patno, dravsno, icode, batchno, Amt) VALUES "
            "('IP1', 'B1', 'A1', 'X', 35), ('IP1', 'B1', 'A1', 'X', 5), ('IP1', 'B1', 'B2', 'Z', 50), "
            "('IP1', 'B3', 'A1', 'X', 99)"));
    }
    void TearDown() override
    {
        // A QPointer turns null once its object is gone, and deleting null does nothing, so this
        // also suits a test that opens no form.
        delete m_form.data();
        BooksTest::TearDown();
    }
    QPointer<BillComparisonForm> m_form;
};

TEST_P(BillComparison, OneRowPerPharmacyLineWithTheHospitalsAmount)
{
    const QList<ComparisonRow> rows = compareBills(QDate(2010, 6, 15), QDate(2010, 6, 15), conn(), hosp());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].item, QStringLiteral("Item A1"));
    EXPECT_EQ(rows[0].qty, 3);
    EXPECT_EQ(rows[0].pharmacyAmount, 30);
    // The hospital's two lines are added, 35 + 5 = 40. The 99 it charged under B3 must not get in.
    EXPECT_EQ(rows[0].ipdAmount, 40);
    EXPECT_EQ(rows[1].item, QStringLiteral("Item B2"));
    // The hospital has this item under batch Z and the pharmacy under Y, so nothing matches and
    // the amount is 0 although 50 was charged. Profit is the hospital's amount less the
    // pharmacy's, 0 - 50 = -50.
    EXPECT_EQ(rows[1].ipdAmount, 0);
    EXPECT_EQ(rows[1].profit(), -50);
    EXPECT_TRUE(compareBills(QDate(2010, 6, 16), QDate(2010, 6, 30), conn(), hosp()).isEmpty());
}

TEST_P(BillComparison, TheFormShowsTheRowsAndAYellowTotal)
{
    auto *f = new BillComparisonForm;
    m_form = f;
    showActive(f);
    EXPECT_EQ(QApplication::focusWidget(), f->fromDate());
    typeKeys(f->fromDate(), QStringLiteral("15/06/2010\r"));
    typeKeys(f->toDate(), QStringLiteral("15/06/2010\r"));
    EXPECT_EQ(QApplication::focusWidget(), f->showButton());
    typeKeys(f->showButton(), QStringLiteral(" "));
    Grid *g = f->grid();
    // A heading row, the two items and the total. The check is fatal because the cells below are
    // read by fixed row numbers.
    ASSERT_EQ(g->rows(), 4);
    EXPECT_EQ(g->textMatrix(0, 7), QStringLiteral("IPD Amount"));
    EXPECT_EQ(g->textMatrix(1, 1), QStringLiteral("15/Jun/2010"));
    EXPECT_EQ(g->textMatrix(1, 3), QStringLiteral("IP1"));
    EXPECT_EQ(g->textMatrix(2, 8), QStringLiteral("-50.00"));
    EXPECT_EQ(g->textMatrix(3, 0), QStringLiteral("Total"));
    EXPECT_EQ(g->textMatrix(3, 6), QStringLiteral("80.00"));
    EXPECT_EQ(g->textMatrix(3, 7), QStringLiteral("40.00"));
    // The profits 10 and -50 add up to -40, the same as 40 - 80 from the two totals before it.
    EXPECT_EQ(g->textMatrix(3, 8), QStringLiteral("-40.00"));
    EXPECT_EQ(g->cellBackColor(3, 4), QColor(255, 255, 0));
    EXPECT_EQ(f->sink().title,
              QStringLiteral("Dravolin Bill wise profitability from 15/Jun/10 to 15/Jun/10"));
}

// The print frame prints the rows of the Show: the hospital's amount under "ZU Amount", the figures totalled,
// each column as wide as its box says and a width of 0 leaving it out; before a Show nothing is printed.
TEST_P(BillComparison, ThePrintNamesTheHospitalsAmountZuAmountAndTakesTheWidths)
{
    auto *f = new BillComparisonForm;
    m_form = f;
    showActive(f);
    QStringList captions;
    QList<int> lengths;
    QStringList totalled;
    QString title;
    int printed = 0;
    QStringList zu;
    const ColumnReportSender previous = setColumnReportSender([&](int, ColumnReport &rep) {
        ++printed;
        for (const ReportColumn &c : rep.columns) {
            captions << c.caption;
            lengths << c.length;
            if (c.gtotal == QLatin1String("Y")) totalled << c.caption;
        }
        // Each row becomes one text such as "Item A1=40", so item and amount are checked as a
        // pair.
        for (rep.rows.moveFirst(); !rep.rows.eof(); rep.rows.moveNext())
            zu << rep.rows.text(QStringLiteral("Item")) + QLatin1Char('=') +
                      QString::number(rep.rows.number(QStringLiteral("zuamt")));
        title = rep.headings[0];
    });
    f->printFrame()->print(0);
    EXPECT_EQ(printed, 0);
    f->fromDate()->setValue(QDate(2010, 6, 15));
    f->toDate()->setValue(QDate(2010, 6, 15));
    f->showComparison();
    QTest::keyClick(f->grid(), Qt::Key_F5);
    ASSERT_TRUE(f->widthFrame()->isVisible());
    // The 0 takes one column out, which leaves the eight captions below; the 14 has to arrive as
    // the length of ZU Amount, at index 6.
    f->widthBox(QStringLiteral("zqip"))->setText(QStringLiteral("0"));
    f->widthBox(QStringLiteral("zqzu"))->setText(QStringLiteral("14"));
    f->printFrame()->print(0);
    setColumnReportSender(previous);
    ASSERT_EQ(printed, 1);
    EXPECT_EQ(captions, (QStringList{"Billno", "Date", "Patient", "Medicine", "Qty", "Pharmacy Amount",
                                     "ZU Amount", "Profit"}));
    EXPECT_EQ(lengths.at(6), 14);
    EXPECT_EQ(totalled, (QStringList{"Qty", "Pharmacy Amount", "ZU Amount", "Profit"}));
    EXPECT_EQ(zu, (QStringList{"Item A1=40", "Item B2=0"}));
    EXPECT_EQ(title, QStringLiteral("Dravolin Bill wise profitability from 15/Jun/10 to 15/Jun/10"));
}

DRAV_DB_TEST_KINDS(BillComparison);

} // namespace
