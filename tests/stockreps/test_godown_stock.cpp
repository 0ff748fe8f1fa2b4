/*
 * Plants purchases and sales of one item across three godowns, then checks the balance per godown
 * twice: from the godownStock query itself, and through the window's grid. Both tests start from
 * the rows SetUp writes, so changing a quantity or time there shifts the expected balances in
 * each.
 */
#include "StockRepsFixture.h"

#include "UiTest.h"
#include "reports/forms/GodownStockForm.h"
#include "reports/stock/GodownStock.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"

#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// An item's stock per godown as on a day: the one stock rule, the whole day, godowns without rows on request.
class GodownStockTest : public StockRepsTest {
protected:
    void SetUp() override
    {
        StockRepsTest::SetUp();
        addItem("A1", "Aspirin", "G1", 8, 10, 9, 10);
        // G3 gets no rows below, so it can appear only when every godown is asked for.
        conn().execute(
            "INSERT INTO godownmast (code, name) VALUES ('G1', 'Main Store'), ('G2', 'Cold Room'), "
            "('G3', 'Annexe')");
        line("P1", "PU", "R", 10, at(1, 9, 0), "G1");
        line("S1", "SA", "I", 3, at(2, 9, 0), "G1");
        line("S2", "SA", "I", 2, at(2, 10, 0), "G1", "Y"); // cancelled: no stock moves
        line("P2", "PU", "R", 5, at(5, 23, 59, 30), "G2"); // late on the as-on day: in
        line("P3", "PU", "R", 4, at(6, 0, 0), "G2");       // the next day: out
    }
    // Line has no godown, so the row is saved first and stamped afterwards. The update matches on
    // bill number and code: reusing a pair would move the earlier row too.
    void line(const char *bill, const char *tc, const char *ri, double qty, const QDateTime &when,
              const char *godown, const char *cancel = "")
    {
        addLine(
            {.billNo = bill, .tc = tc, .icode = "A1", .ri = ri, .qty = qty, .date = when, .cancel = cancel});
        conn().execute("UPDATE billtr SET godowncode = ? WHERE billno = ? AND tc = ?",
                       {QString::fromLatin1(godown), QString::fromLatin1(bill), QString::fromLatin1(tc)});
    }
    static QStringList text(const QList<GodownBalance> &rows)
    {
        QStringList out;
        for (const GodownBalance &g : rows)
            out << QStringLiteral("%1 %2 %3").arg(g.code, g.name).arg(g.balance);
        return out;
    }
};

TEST_P(GodownStockTest, EachGodownHoldsItsOwnStockAsOnTheDay)
{
    // G1 is 10 - 3 = 7, the cancelled 2 left out; G2 has the 5 of P2 but not the next day's 4.
    EXPECT_EQ(text(godownStock("A1", day(5), false)), (QStringList{"G1 Main Store 7", "G2 Cold Room 5"}));
    EXPECT_EQ(text(godownStock("A1", day(1), false)), (QStringList{"G1 Main Store 10"}));
    // Every godown on request: those without rows follow with 0, by name.
    EXPECT_EQ(text(godownStock("A1", day(1), true)),
              (QStringList{"G1 Main Store 10", "G3 Annexe 0", "G2 Cold Room 0"}));
    EXPECT_TRUE(godownStock("NONE", day(5), false).isEmpty());
}

TEST_P(GodownStockTest, TheWindowShowsTheDayTypedIntoIt)
{
    GodownStockForm form("A1", day(1));
    showActive(&form);
    EXPECT_EQ(form.grid()->textMatrix(0, 2), QStringLiteral("Balance"));
    EXPECT_EQ(form.grid()->textMatrix(1, 2), QStringLiteral("10"));
    form.dateBox()->setFocus();
    // The closing tab leaves the box, which ends the entry; the date reads day first, 5 April.
    typeKeys(form.dateBox(), QStringLiteral("05/04/2024\t"));
    // Stops here on a wrong count, before grid row 2 is read; row 0 holds the captions.
    ASSERT_EQ(form.rows().size(), 2);
    EXPECT_EQ(form.grid()->textMatrix(1, 2), QStringLiteral("7"));
    EXPECT_EQ(form.grid()->textMatrix(2, 0), QStringLiteral("G2"));
}

} // namespace

// GoogleTest runs TEST_P bodies only for an instantiated suite.
DRAV_DB_TEST_KINDS(GodownStockTest);
