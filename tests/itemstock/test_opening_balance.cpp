#include "StockFixture.h"

#include "core/Utility.h"
#include "masters/forms/OpeningBalanceForm.h"
#include "masters/stock/OpeningBalance.h"
#include "ui/UiTest.h"
#include "ui/grid/Grid.h"

#include <QApplication>

using namespace drav;
using namespace drav::test;

namespace {

class OpeningBalance : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        addItem(QStringLiteral("A1"));
        addItem(QStringLiteral("B1"));
    }
    static OpeningBalanceLine line(const char *code, const char *batch, double qty)
    {
        OpeningBalanceLine l;
        l.icode = QString::fromLatin1(code);
        l.batch = QString::fromLatin1(batch);
        l.qty = qty;
        l.rpack = 80;
        l.packing = 10;
        l.rateUnit = 8;
        return l;
    }
    // The item's opening rows as "tc batch qty".
    QStringList openings(const QString &code)
    {
        QStringList out;
        SqlResult q =
            conn().run(QStringLiteral("select tc, codefld1, qty, billno, ri from billtr where icode = ? "
                                      "order by tc, codefld1, qty"),
                       {code});
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(toText(q.value(0)).trimmed(), toText(q.value(1)).trimmed(),
                            QString::number(toNumber(q.value(2))), toText(q.value(3)).trimmed(),
                            toText(q.value(4)).trimmed());
        return out;
    }
};

} // namespace

// Lines of two items interleaved, one typed in another case: one posting per item, stored under the master's
// code; saving again replaces an item's openings, its single opening row included.
TEST_P(OpeningBalance, EachItemIsSavedAsAWholeUnderItsStoredCode)
{
    conn().execute(QStringLiteral("update item set opbal = 7 where code = 'B1'"));
    ItemMastScreen plain(conn());
    plain.item(QStringLiteral("B1"), QStringLiteral("N"), 7, false);
    prompt.expectMessage(QStringLiteral("Item Saved"));
    ASSERT_EQ(runMasterHook(plain, QStringLiteral("OK")), HookAnswer::Done);
    ASSERT_DOUBLE_EQ(balance(QStringLiteral("B1")), 7);

    const QList<OpeningBalanceLine> lines{line("A1", "X", 10), line("B1", "Y", 4), line(" a1 ", "Z", 5),
                                          line("", "W", 99)};
    EXPECT_EQ(saveOpeningBalances(lines, conn()), 2);
    EXPECT_EQ(openings(QStringLiteral("A1")), (QStringList{"CO X 10 A1 R", "CO Z 5 A1 R"}));
    EXPECT_EQ(openings(QStringLiteral("B1")), (QStringList{"CO Y 4 B1 R"}));
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 15);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("B1")), 4);

    EXPECT_EQ(saveOpeningBalances({line("A1", "X", 3)}, conn()), 1);
    EXPECT_EQ(openings(QStringLiteral("A1")), (QStringList{"CO X 3 A1 R"}));
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), rowsStock(QStringLiteral("A1")));
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 3);

    const QList<OpeningBalanceLine> loaded = loadOpeningBalance(QStringLiteral("A1"), conn());
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded[0].batch, QStringLiteral("X"));
    EXPECT_DOUBLE_EQ(loaded[0].rateUnit, 8);
    EXPECT_TRUE(loaded[0].expiry.isEmpty());
}

TEST_P(OpeningBalance, AFailureOrAnUnknownItemSavesNothing)
{
    EXPECT_EQ(saveOpeningBalances({line("A1", "X", 10)}, conn()), 1);
    const QStringList a1 = snapshot(QStringLiteral("A1"));
    EXPECT_THROW(saveOpeningBalances({line("A1", "X", 1), line("NOPE", "Q", 1)}, conn()), std::exception);
    EXPECT_EQ(snapshot(QStringLiteral("A1")), a1);

    failOn(QStringLiteral("billtr"), QStringLiteral("INSERT"));
    EXPECT_THROW(saveOpeningBalances({line("A1", "X", 2), line("B1", "Y", 4)}, conn()), std::exception);
    EXPECT_EQ(snapshot(QStringLiteral("A1")), a1);
    EXPECT_TRUE(openings(QStringLiteral("B1")).isEmpty());
}

TEST(OpeningBalanceRate, RatePerUnitNeedsBothFigures)
{
    EXPECT_DOUBLE_EQ(*ratePerUnit(100, 8), 12.5);
    EXPECT_DOUBLE_EQ(*ratePerUnit(10, 3), 3.33);
    EXPECT_FALSE(ratePerUnit(100, 0));
    EXPECT_FALSE(ratePerUnit(0, 8));
}

// Keyed through the window: the name fills in, the rate per unit is worked out, and after the quantity the
// cursor goes to the next row's code. A failed save keeps the grid; a saved one empties it.
TEST_P(OpeningBalance, KeyedThroughTheWindow)
{
    OpeningBalanceForm form(conn());
    showActive(&form);
    Grid *grid = form.grid();
    ASSERT_EQ(grid->row(), 1);
    ASSERT_EQ(grid->col(), 0);
    typeKeys(nullptr, QStringLiteral("A1\rBT1\r"));
    EXPECT_EQ(grid->textMatrix(1, OpeningBalanceForm::Code), QStringLiteral("A1"));
    EXPECT_EQ(grid->textMatrix(1, OpeningBalanceForm::Name), QStringLiteral("A1"));
    EXPECT_EQ(grid->col(), OpeningBalanceForm::Expiry);
    // The expiry takes today; the worked-out rate per unit is passed over.
    typeKeys(nullptr, QStringLiteral("\r100\r8\r\r6\r"));
    EXPECT_EQ(toNumber(grid->textMatrix(1, OpeningBalanceForm::RateUnit)), 12.5);
    EXPECT_EQ(toNumber(grid->textMatrix(1, OpeningBalanceForm::Qty)), 6);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), OpeningBalanceForm::Code);

    failOn(QStringLiteral("billtr"), QStringLiteral("INSERT"));
    prompt.expectMessage(QStringLiteral("injected failure"));
    // The save the window's close question runs: refused whole, told, the grid kept.
    TypedChanges &typed = form;
    EXPECT_FALSE(typed.saveTypedChanges());
    settle();
    EXPECT_TRUE(prompt.allAnswered()) << "the failure was told";
    EXPECT_TRUE(typed.hasTypedChanges());
    EXPECT_EQ(form.lines().size(), 1);
    EXPECT_TRUE(openings(QStringLiteral("A1")).isEmpty());
    conn().execute(QStringLiteral("DROP TRIGGER t_fail") +
                   (kind() == DbKind::Sqlite ? QString() : QStringLiteral(" ON billtr")));

    prompt.expectMessage(QStringLiteral("Saved successfully"));
    EXPECT_TRUE(typed.saveTypedChanges());
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(typed.hasTypedChanges());
    EXPECT_TRUE(form.lines().isEmpty());
    EXPECT_EQ(openings(QStringLiteral("A1")), (QStringList{"CO BT1 6 A1 R"}));
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 6);

    // The item again: its saved lines are offered and fill the grid from the row.
    grid->setCurrent(1, 0);
    grid->setFocus();
    prompt.expectMessage(QStringLiteral("This item's opening balance has already been saved."), Answer::Yes);
    typeKeys(nullptr, QStringLiteral("A1\r"));
    EXPECT_EQ(grid->textMatrix(1, OpeningBalanceForm::Batch), QStringLiteral("BT1"));
    EXPECT_EQ(toNumber(grid->textMatrix(1, OpeningBalanceForm::Qty)), 6);
}

DRAV_DB_TEST_KINDS(OpeningBalance);
