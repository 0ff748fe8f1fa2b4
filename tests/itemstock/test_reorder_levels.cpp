/*
 * Checks the reorder, minimum and maximum levels of a group's items, from the grid they are typed
 * in to the item rows. One test keys them through ReorderLevelForm; the other calls the load and
 * save functions directly as a user without the right. The current user in app() is shared state
 * outside the fixture, so a test that changes it must put it back.
 */
#include "StockFixture.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/rights/Rights.h"
#include "masters/forms/ReorderLevelForm.h"
#include "masters/stock/ReorderLevels.h"
#include "ui/UiTest.h"
#include "ui/grid/Grid.h"

#include <QLineEdit>

using namespace drav;
using namespace drav::test;

namespace {

class ReorderLevels : public StockTest {
protected:
    // T2 is added before T1, so the grid's T1 first cannot come from insertion order. Only T1 gets
    // a level; the rest stay null, and S1 sits in a second group to show that a save leaves other
    // groups alone.
    void SetUp() override
    {
        StockTest::SetUp();
        conn().execute(QStringLiteral("insert into igroup (code, name) values ('TABS', 'Tablets')"));
        conn().execute(QStringLiteral("insert into igroup (code, name) values ('SYR', 'Syrups')"));
        addItem(QStringLiteral("T2"), {}, QStringLiteral("TABS"));
        addItem(QStringLiteral("T1"), {}, QStringLiteral("TABS"));
        addItem(QStringLiteral("S1"), {}, QStringLiteral("SYR"));
        conn().execute(QStringLiteral("update item set reorder = 12.5 where code = 'T1'"));
    }
    // Reset here and not in the test body, because TearDown still runs when a failed ASSERT leaves
    // the body early.
    void TearDown() override
    {
        app().userLevel = UserLevel::Manager;
        StockTest::TearDown();
    }
    // Gives the three levels as one text, keeping null apart from 0: T1 starts as "12.5 null
    // null". An unknown code gives an empty string.
    QString levels(const QString &code)
    {
        SqlResult q =
            conn().run(QStringLiteral("select reorder, minlavel, maxlavel from item where code = ?"), {code});
        if (!q.next()) return {};
        return QStringLiteral("%1 %2 %3")
            .arg(q.value(0).isNull() ? QStringLiteral("null") : QString::number(toNumber(q.value(0))),
                 q.value(1).isNull() ? QStringLiteral("null") : QString::number(toNumber(q.value(1))),
                 q.value(2).isNull() ? QStringLiteral("null") : QString::number(toNumber(q.value(2))));
    }
};

} // namespace

// Keyed through the window: Enter moves across the levels and on to the next item; a value still in the
// editor at Save is saved with the rest; null levels show and save as 0.
TEST_P(ReorderLevels, KeyedLevelsAreSavedTogether)
{
    ReorderLevelForm form(conn());
    showActive(&form);
    form.groupBox()->setText(QStringLiteral("TABS"));
    form.showGroup();
    Grid *grid = form.grid();
    ASSERT_EQ(grid->rows(), 4); // heading, two items, the blank row
    EXPECT_EQ(grid->textMatrix(1, 0), QStringLiteral("T1"));
    EXPECT_EQ(grid->textMatrix(1, 2), QStringLiteral("12.5"));
    EXPECT_EQ(grid->textMatrix(2, 3), QStringLiteral("0"));
    ASSERT_EQ(grid->row(), 1);
    ASSERT_EQ(grid->col(), 2);
    // The values go into columns 2, 3 and 4 of T1's row; the Enter after 40 moves on to column 2
    // of the next row.
    typeKeys(nullptr, QStringLiteral("20\r5\r40\r"));
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), 2);
    // One Enter passes a level left as it is.
    typeKeys(nullptr, QStringLiteral("\r"));
    EXPECT_EQ(grid->col(), 3);
    grid->setCurrent(2, 2);
    typeKeys(nullptr, QStringLiteral("7")); // left in the editor
    prompt.expectMessage(QStringLiteral("Data is save"));
    EXPECT_TRUE(form.save());
    EXPECT_EQ(levels(QStringLiteral("T1")), QStringLiteral("20 5 40"));
    // Only 7 was typed for T2; its other two levels were null and are now stored as 0.
    EXPECT_EQ(levels(QStringLiteral("T2")), QStringLiteral("7 0 0"));
    EXPECT_EQ(levels(QStringLiteral("S1")), QStringLiteral("null null null"));

    form.groupBox()->setText(QStringLiteral("SYR"));
    form.showGroup();
    // The heading and the blank row are not counted, so one item gives 1.
    EXPECT_EQ(form.rows().size(), 1);
}

TEST_P(ReorderLevels, WithoutTheItemMasterRightNothingIsWritten)
{
    // The list names what is withheld from CLERK: with mnuitemmaster in it, the save below is
    // refused.
    saveMenuRights(conn(), QStringLiteral("CLERK"), {QStringLiteral("mnuitemmaster")});
    app().userName = QStringLiteral("CLERK");
    app().userLevel = UserLevel::User;
    // Loading still works without the right; only the save is refused. Rows come in code order, so
    // rows[0] is T1, the item checked at the end.
    QList<ReorderRow> rows = groupReorderLevels(QStringLiteral("TABS"), conn());
    ASSERT_EQ(rows.size(), 2);
    rows[0].reorder = 99;
    QString message;
    EXPECT_FALSE(saveReorderLevels(rows, conn(), &message));
    EXPECT_EQ(message, QStringLiteral("You are not allowed to use this option"));
    EXPECT_EQ(levels(QStringLiteral("T1")), QStringLiteral("12.5 null null"));
    app().userName = QStringLiteral("ADMIN");
}

DRAV_DB_TEST_KINDS(ReorderLevels);
