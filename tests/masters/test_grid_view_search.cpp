/*
 * Checks the two searches of the grid view by typing into their boxes, clicking their buttons and
 * reading which row is current afterwards. Both tests open the view in name order over the same
 * three clients, so the expected row follows from the names and not from the codes. A search
 * without a match must show its message and leave the current row alone.
 */
#include "MastersFixture.h"
#include "masters/forms/MasterGridView.h"
#include "masters/master/MasterOpeners.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"

#include <QComboBox>

using namespace drav;

// The grid view's search: a column by the chosen field, and the current order's column.
class GridViewSearch : public MastersTest {
protected:
    // The base class sets up first, because the inserts use its connection. The clients go in as
    // ZB, ZA, YC, while name order is YC, ZA, ZB, so a view that kept the order of insertion would
    // be noticed.
    void SetUp() override
    {
        MastersTest::SetUp();
        for (const auto &[code, name] :
             QList<QPair<QString, QString>>{{"ZB", "Zed Beta"}, {"ZA", "Zed Alpha"}, {"YC", "Yew Care"}})
            test::rows::client(code)
                .name(name)
                .grp("DEBTOR")
                .set({{"opbal", 0}, {"opbaldc", "D"}})
                .insert(conn());
    }
    QString currentCode(MasterGridView &v) const
    {
        return v.grid()->textMatrix(v.grid()->row(), 0).trimmed();
    }
    // Qt::MatchFixedString ignores case, so "name" also finds a caption in capitals. A field that
    // is not in the list gives index -1, which the check below catches.
    void chooseField(MasterGridView &v, const QString &field)
    {
        QComboBox *list = v.searchField();
        list->setCurrentIndex(list->findText(field, Qt::MatchFixedString));
        ASSERT_GE(list->currentIndex(), 0);
    }
};

TEST_P(GridViewSearch, FindAndNextGoFromMatchToMatchAndStopAtTheEnd)
{
    MasterGridView view(clientMasterDef(), conn(), nullptr, QStringLiteral("NAME"));
    test::showActive(&view);
    chooseField(view, QStringLiteral("name"));
    QTest::keyClicks(view.searchText(), QStringLiteral("zed"));
    QTest::mouseClick(view.findButton(), Qt::LeftButton);
    EXPECT_EQ(currentCode(view), QStringLiteral("ZA")); // in name order, Zed Alpha comes first
    QTest::mouseClick(view.nextButton(), Qt::LeftButton);
    EXPECT_EQ(currentCode(view), QStringLiteral("ZB"));
    // The position and the text are noted before the search that fails, to be compared with what
    // is there after its message.
    const int row = view.grid()->row(), col = view.grid()->col();
    const QString cell = view.grid()->textMatrix(row, view.columnOf("NAME"));
    // Past the last match: the message, and the current cell and its text stay as they were.
    prompt.expectMessage("Sorry not found");
    QTest::mouseClick(view.nextButton(), Qt::LeftButton);
    EXPECT_EQ(view.grid()->row(), row);
    EXPECT_EQ(view.grid()->col(), col);
    EXPECT_EQ(view.grid()->textMatrix(row, view.columnOf("NAME")), cell);
    EXPECT_EQ(view.grid()->activeEditor(), nullptr);
    // Find starts again from the first row; the typed text is compared ignoring case.
    view.searchText()->setText(QStringLiteral("YEW"));
    // YC is the first row and the current row is ZB, the last. A search that went on downwards
    // from the current row would miss it.
    QTest::mouseClick(view.findButton(), Qt::LeftButton);
    EXPECT_EQ(currentCode(view), QStringLiteral("YC"));
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(GridViewSearch, TheOrderSearchFindsInTheCurrentOrderAndNothingLeavesTheRow)
{
    MasterGridView view(clientMasterDef(), conn(), nullptr, QStringLiteral("NAME"));
    test::showActive(&view);
    // The letters up to the b matter: "zed" alone would fit Zed Alpha, which comes first in name
    // order, and "zed b" fits only Zed Beta.
    QTest::keyClicks(view.orderText(), QStringLiteral("zed b"));
    QTest::mouseClick(view.orderFindButton(), Qt::LeftButton);
    EXPECT_EQ(currentCode(view), QStringLiteral("ZB"));
    prompt.expectMessage("Sorry not found");
    view.orderText()->setText(QStringLiteral("qqq"));
    QTest::mouseClick(view.orderFindButton(), Qt::LeftButton);
    // The row found before is still current, so a failed search does not jump to the top or to the
    // nearest name.
    EXPECT_EQ(currentCode(view), QStringLiteral("ZB"));
}

DRAV_DB_TEST_KINDS(GridViewSearch);
