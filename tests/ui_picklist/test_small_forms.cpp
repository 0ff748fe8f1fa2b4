/*
 * Covers the small helpers around the pick lists: searching a grid, reading the order and width
 * strings of a set-up, and the forms that add an item or a ledger. The search tests work on a grid
 * built by sampleGrid and need no database. The string tests compare parsed results with expected
 * values. The add tests run on the fixture's database, queueing the answers to windows and
 * messages before the click that brings them up.
 */
#include "PickFixture.h"
#include "UiTest.h"

#include "core/picklist/PickOrders.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/GridSearchForm.h"
#include "ui/picklist/QuickAddForms.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace drav;

namespace {

// A grid of ten rows below its caption row: column 0 "No", 1 "Name", 2 hidden "Key", 3 "Qty", 4 no caption.
std::unique_ptr<Grid> sampleGrid()
{
    auto g = std::make_unique<Grid>();
    g->setCols(5);
    g->setRows(11);
    g->setFixedRows(1);
    const QStringList caps = {"No", "Name", "Key", "Qty", ""};
    for (int c = 0; c < 5; ++c)
        g->setTextMatrix(0, c, caps.at(c));
    for (int r = 1; r <= 10; ++r) {
        g->setTextMatrix(r, 0, QString::number(r));
        g->setTextMatrix(r, 1, QStringLiteral("item %1").arg(r));
        // Row 4 is the only one with a quantity other than 0, so a search by number has exactly
        // one right answer.
        g->setTextMatrix(r, 3, r == 4 ? QStringLiteral("5.00") : QStringLiteral("0"));
    }
    // These rows hold the searched text inside other letters and in capitals, so finding "abc"
    // shows that the match may start anywhere and ignores case.
    for (int r : {3, 7, 9})
        g->setTextMatrix(r, 1, QStringLiteral("XABCY %1").arg(r));
    // A column of width 0 counts as hidden. Key has a caption, so its width alone keeps it out of
    // the search.
    g->setColWidth(2, 0);
    return g;
}

} // namespace

TEST(GridSearch, OffersCaptionedVisibleColumnsAndWrapsAround)
{
    auto g = sampleGrid();
    GridSearchForm f(g.get(), nullptr);
    EXPECT_EQ(f.columns(), (QList<int>{0, 1, 3}));
    // This is a place in the box, not a grid column. Place 1 happens to be column 1, but place 2
    // is column 3, because hidden column 2 is left out.
    f.columnBox()->setCurrentIndex(1);
    f.findBox()->setText(QStringLiteral("abc"));
    EXPECT_TRUE(f.search(true));
    EXPECT_EQ(g->row(), 3);
    EXPECT_EQ(g->col(), 1);
    g->setRow(7);
    // Passing false goes on from the row below the current one: from 7 to 9, then past the end and
    // round to 3, then 7.
    for (int expected : {9, 3, 7}) {
        EXPECT_TRUE(f.search(false));
        EXPECT_EQ(g->row(), expected);
    }
    // Numbers: a typed 5.0 finds 5.00; a typed 0 never matches by number.
    f.columnBox()->setCurrentIndex(2);
    f.findBox()->setText(QStringLiteral("5.0"));
    EXPECT_TRUE(f.search(true));
    EXPECT_EQ(g->row(), 4);
}

TEST(GridSearch, NothingFoundLeavesTheCurrentCell)
{
    drav::test::ScriptedPrompt prompt;
    // The backend is shared by the whole program and prompt is local to this test, so the previous
    // one is kept here and put back before prompt goes away.
    PromptBackend *previous = setPromptBackend(&prompt);
    auto g = sampleGrid();
    // The start is outside the searched column, so a failed search that moved only the column
    // would show too.
    g->setCurrent(5, 0);
    GridSearchForm f(g.get(), nullptr);
    f.columnBox()->setCurrentIndex(1);
    f.findBox()->setText(QStringLiteral("nothing like it"));
    prompt.expectMessage(QStringLiteral("Sorry! The Entered Value Does not exist"));
    EXPECT_FALSE(f.search(false));
    EXPECT_EQ(g->row(), 5);
    EXPECT_EQ(g->col(), 0);
    EXPECT_TRUE(prompt.allAnswered());
    setPromptBackend(previous);
}

TEST(PickOrders, ReadsBothFormsOfTheOrderList)
{
    // In this form the heading comes before the bars and the expression after them; a part without
    // bars, such as billno, stands alone. Passing true, as below, reads the two sides the other
    // way round.
    const auto single = parseOrders(QStringLiteral("billno`Date||odate`IndentedBy||client.name"));
    ASSERT_EQ(single.size(), 3);
    EXPECT_EQ(single.at(1).name, QStringLiteral("Date"));
    EXPECT_EQ(single.at(1).expression, QStringLiteral("odate"));
    const auto multi = parseOrders(QStringLiteral("odate||Date"), true);
    EXPECT_EQ(multi.at(0).expression, QStringLiteral("odate"));
    EXPECT_EQ(searchColumnOf(QStringLiteral("client.name")), QStringLiteral("name"));
    // An expression of more than one column has no single column to search, so the answer is
    // empty.
    EXPECT_TRUE(searchColumnOf(QStringLiteral("name,code")).isEmpty());
    // The string is a count followed by pairs of column and width. Column 0 gets 1300; column 3
    // has width 0 and is left out.
    EXPECT_EQ(parseDefLens(QStringLiteral("2~0~1300~3~0")), (QMap<int, int>{{0, 1300}}));
    // The last argument is the number the string gives its first column, so column 1 becomes grid
    // column 0.
    EXPECT_EQ(parseDefLens(QStringLiteral("1~1~1300"), 1), (QMap<int, int>{{0, 1300}}));
}

// Widths come from set-ups an imported settings file can carry: a number outside what a grid can take
// drops its pair instead of overflowing the conversion or making a column miles wide.
TEST(PickOrders, WidthsOutOfRangeAreDropped)
{
    // A bad pair is dropped alone: in the case with 1e20, columns 0 and 2 survive and 900.7 is cut
    // to 900. A count larger than the pairs present does no harm, as "9~3~30000" shows, but a
    // count that does not fit gives nothing. Column 0 in a string that counts from 1 would become
    // -1 and is dropped.
    const struct {
        const char *text;
        int firstColumn;
        QMap<int, int> widths;
    } cases[] = {
        {"7~14444~441244444444447", 0, {}},
        {"1~0~99999999", 0, {}},
        {"1~0~1e300", 0, {}},
        {"1~2147483648~1300", 0, {}},
        {"1~-2147483649~1300", 0, {}},
        {"1~nan~1300", 0, {}},
        {"2~0~inf~1~-1", 0, {}},
        {"3~0~1300~1~1e20~2~900.7", 0, {{0, 1300}, {2, 900}}},
        {"1~1001~1300", 1, {{1000, 1300}}},
        {"1~0~1300", 1, {}},
        {"99999999999~0~1300", 0, {}},
        {"9~3~30000", 0, {{3, 30000}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseDefLens(QString::fromLatin1(c.text), c.firstColumn), c.widths) << c.text;
}

class QuickAddTest : public PickTest {};

TEST_P(QuickAddTest, ItemWithAnUnknownGroupIsClearedAndEscSavesNothing)
{
    // The one group that exists, so TAB can be saved and NOPE cannot.
    conn().execute(QStringLiteral("insert into igroup (code, name) values ('TAB', 'Tablets')"));
    {
        AddItemForm f;
        f.codeBox()->setText(QStringLiteral("PARA"));
        f.nameBox()->setText(QStringLiteral("Paracetamol"));
        f.groupBox()->setText(QStringLiteral("NOPE"));
        // Not a group: the groups' list opens; left with Escape, the group is refused.
        prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
            // Escape closes the list; the 0 returned is the value of a rejected dialog.
            QTest::keyClick(static_cast<QWidget *>(o), Qt::Key_Escape);
            return 0;
        });
        prompt.expectMessage(QStringLiteral("Please Enter Correct Item Group"));
        f.saveButton()->click();
        // The refused group is cleared while the other boxes keep their text, so the second save
        // needs only a group and a rate.
        EXPECT_TRUE(f.groupBox()->text().isEmpty());
        EXPECT_TRUE(f.savedCode().isEmpty());
        f.groupBox()->setText(QStringLiteral("TAB"));
        f.rateBox()->setValue(12.5);
        prompt.expectMessage(QStringLiteral("The item Has Been added"));
        f.saveButton()->click();
        // savedCode stays empty until a save succeeds, so a caller can tell from it whether
        // anything was added.
        EXPECT_EQ(f.savedCode(), QStringLiteral("PARA"));
    }
    EXPECT_EQ(scalar(QStringLiteral(
                  "select count(*) from item where code = 'PARA' and grp = 'TAB' and rate = 12.5")),
              1);
    AddItemForm f;
    f.codeBox()->setText(QStringLiteral("OTHER"));
    // Leaves the form with a code already typed: that alone must store nothing, and the count
    // below still finds only PARA.
    QTest::keyClick(f.nameBox(), Qt::Key_Escape);
    EXPECT_TRUE(f.savedCode().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item")), 1);
    AddLedgerForm l;
    // A new ledger form has an empty code, which is refused before anything is stored.
    prompt.expectMessage(QStringLiteral("Please Enter a Valid Client Code"));
    l.saveButton()->click();
}

DRAV_DB_TEST_KINDS(QuickAddTest);
