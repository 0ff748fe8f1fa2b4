/*
 * Tests the grid through what its model, header and view report after a change, and then the
 * editing done by a box laid over the current cell. Two row counts run side by side: the grid's
 * own methods count from the first fixed row, the model from the first ordinary one, so with one
 * fixed row grid row 2 is model row 1. In most editing cases a key goes to the grid, its keyPress
 * signal hands it to passKeyToControl, and Enter or Esc in the editor brings the focus back.
 */
#include "UiTest.h"
#include "core/db/Recordset.h"
#include "support/ClockDays.h"
#include "support/DbTest.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>

namespace drav::test {

namespace {

QString shown(const Grid &g, int modelRow, int col)
{
    return g.model()->index(modelRow, col).data(Qt::DisplayRole).toString();
}

QString heading(const Grid &g, int col)
{
    return g.model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
}

// A 1-fixed-row grid of 4 columns and 4 rows (3 ordinary ones), filled "r,c".
std::unique_ptr<Grid> sampleGrid()
{
    auto g = std::make_unique<Grid>();
    g->setCols(4);
    g->setFixedRows(1);
    g->setRows(4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            g->setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    return g;
}

// One row of the table: op changes a fresh sample grid, and check then reads it through a const
// reference. The name also becomes the test's name, so it must be unique and made of letters,
// digits or underscores.
struct GridOp {
    const char *name;
    std::function<void(Grid &)> op;
    std::function<void(const Grid &)> check;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const GridOp &c, std::ostream *os)
{
    *os << c.name;
}

class GridOps : public ::testing::TestWithParam<GridOp> {};

TEST_P(GridOps, RenderedModelFollows)
{
    auto g = sampleGrid();
    GetParam().op(*g);
    GetParam().check(*g);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GridOps,
    ::testing::Values(
        GridOp{"FixedRowIsTheHeading", [](Grid &) {},
               [](const Grid &g) {
                   EXPECT_EQ(g.model()->rowCount(), 3);
                   EXPECT_EQ(heading(g, 2), QStringLiteral("0,2"));
                   EXPECT_EQ(shown(g, 0, 2), QStringLiteral("1,2"));
                   EXPECT_FALSE(g.horizontalHeader()->isHidden());
               }},
        GridOp{"TextMatrixWriteAndRead",
               [](Grid &g) { g.setTextMatrix(2, 3, QStringLiteral("Paracetamol")); },
               [](const Grid &g) {
                   EXPECT_EQ(g.textMatrix(2, 3), QStringLiteral("Paracetamol"));
                   EXPECT_EQ(shown(g, 1, 3), QStringLiteral("Paracetamol"));
                   EXPECT_EQ(g.textMatrix(9, 9), QString());
               }},
        GridOp{"TwoFixedRowsShareTheHeading", [](Grid &g) { g.setFixedRows(2); },
               [](const Grid &g) {
                   EXPECT_EQ(g.rows(), 4);
                   EXPECT_EQ(g.model()->rowCount(), 2);
                   // Fixed rows are joined by a line break in the header, while textMatrix still
                   // reads them one by one.
                   EXPECT_EQ(heading(g, 1), QStringLiteral("0,1\n1,1"));
                   EXPECT_EQ(g.textMatrix(1, 1), QStringLiteral("1,1"));
                   EXPECT_EQ(shown(g, 0, 1), QStringLiteral("2,1"));
               }},
        GridOp{"HiddenColumn", [](Grid &g) { g.setColWidth(2, 0); },
               [](const Grid &g) {
                   EXPECT_TRUE(g.isColumnHidden(2));
                   EXPECT_EQ(g.colWidth(2), 0);
                   EXPECT_EQ(g.textMatrix(1, 2), QStringLiteral("1,2"));
               }},
        GridOp{"WidthInTwips", [](Grid &g) { g.setColWidth(1, 1500); },
               [](const Grid &g) {
                   // A twip is 1/1440 inch; at 15 twips to the pixel 1500 become 100.
                   EXPECT_EQ(g.columnWidth(1), 100);
                   EXPECT_EQ(g.colWidth(1), 1500);
               }},
        GridOp{"RowHeightZeroHides", [](Grid &g) { g.setRowHeight(2, 0); },
               [](const Grid &g) { EXPECT_TRUE(g.isRowHidden(1)); }},
        GridOp{"InsertRowAt",
               [](Grid &g) {
                   g.insertRowAt(2);
                   g.setTextMatrix(2, 0, QStringLiteral("new"));
               },
               [](const Grid &g) {
                   EXPECT_EQ(g.rows(), 5);
                   EXPECT_EQ(shown(g, 0, 0), QStringLiteral("1,0"));
                   EXPECT_EQ(shown(g, 1, 0), QStringLiteral("new"));
                   // The old row 2 has moved to grid row 3, which is model row 2.
                   EXPECT_EQ(shown(g, 2, 0), QStringLiteral("2,0"));
               }},
        GridOp{"RemoveRow", [](Grid &g) { g.removeRowAt(1); },
               [](const Grid &g) {
                   EXPECT_EQ(g.rows(), 3);
                   EXPECT_EQ(g.textMatrix(1, 0), QStringLiteral("2,0"));
               }},
        GridOp{"AddItemAtEnd",
               [](Grid &g) {
                   g.addItem({QStringLiteral("a"), QStringLiteral("b")});
               },
               [](const Grid &g) {
                   EXPECT_EQ(shown(g, 3, 0), QStringLiteral("a"));
                   EXPECT_EQ(shown(g, 3, 1), QStringLiteral("b"));
               }},
        GridOp{"CellColoursAndBold",
               [](Grid &g) {
                   g.setCellBackColor(2, 1, QColor(200, 0, 0));
                   g.setCellFontBold(2, 1, true);
               },
               [](const Grid &g) {
                   EXPECT_EQ(g.model()->index(1, 1).data(Qt::BackgroundRole).value<QBrush>().color(),
                             QColor(200, 0, 0));
                   EXPECT_TRUE(g.model()->index(1, 1).data(Qt::FontRole).value<QFont>().bold());
                   EXPECT_EQ(g.cellBackColor(2, 1), QColor(200, 0, 0));
               }},
        GridOp{"ColumnAlignment", [](Grid &g) { g.setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter); },
               [](const Grid &g) {
                   EXPECT_EQ(g.model()->index(0, 3).data(Qt::TextAlignmentRole).toInt(),
                             int(Qt::AlignRight | Qt::AlignVCenter));
               }},
        GridOp{"FixedColumnIsNeverCurrent",
               [](Grid &g) {
                   g.setFixedCols(1);
                   g.setCurrent(2, 0);
               },
               [](const Grid &g) {
                   // Column 0 is fixed, so the request for it lands on the first ordinary column.
                   EXPECT_EQ(g.col(), 1);
                   EXPECT_FALSE(g.model()->flags(g.model()->index(0, 0)) & Qt::ItemIsSelectable);
               }},
        GridOp{"ShadeEverySecondRow", [](Grid &g) { shadeGridRows(g, false); },
               [](const Grid &g) {
                   // Shading starts at the first ordinary row: 1 and 3 are shaded, and 2 has no
                   // colour of its own, read as an invalid QColor.
                   EXPECT_EQ(g.cellBackColor(1, 0), QColor(240, 240, 240));
                   EXPECT_EQ(g.cellBackColor(2, 0), QColor());
                   EXPECT_EQ(g.cellBackColor(3, 3), QColor(240, 240, 240));
               }}),
    [](const auto &info) { return std::string(info.param.name); });

// A cell joins the one above when the texts are equal and the merged column to its left joins
// there too. Column 0 therefore gives runs of 3 and 2, and the three B2 cells of column 1 split
// into 1 and 2 where the date changes.
TEST(GridMerge, EqualCellsMergeWithinTheColumnToTheirLeft)
{
    Grid g;
    g.setCols(3);
    g.setFixedRows(1);
    g.setRedraw(false);
    const char *rows[][3] = {{"01/04", "B1", "x"},
                             {"01/04", "B1", "x"},
                             {"01/04", "B2", "x"},
                             {"02/04", "B2", "x"},
                             {"02/04", "B2", "y"}};
    for (const auto &r : rows)
        g.addItem({QLatin1String(r[0]), QLatin1String(r[1]), QLatin1String(r[2])});
    g.setMergeCells(true);
    g.setMergeCol(0, true);
    g.setMergeCol(1, true);
    g.setRedraw(true);
    EXPECT_EQ(g.rowSpan(0, 0), 3);
    EXPECT_EQ(g.rowSpan(3, 0), 2);
    EXPECT_EQ(g.rowSpan(0, 1), 2);
    EXPECT_EQ(g.rowSpan(2, 1), 1); // B2 on 01/04 does not join B2 on 02/04
    EXPECT_EQ(g.rowSpan(3, 1), 2);
    EXPECT_EQ(g.rowSpan(0, 2), 1); // column 2 is not merged

    // Grid row 2 is the second B1, so the pair is broken, and the merge has to follow the write of
    // a single cell.
    g.setTextMatrix(2, 1, QStringLiteral("B9"));
    EXPECT_EQ(g.mergedRowSpan(1, 1), 1);
}

TEST(GridBind, FieldNamesHeadTheRows)
{
    Recordset rs;
    rs.appendField(QStringLiteral("code"), ColumnKind::Text, 10);
    rs.appendField(QStringLiteral("amt"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("dt"), ColumnKind::Date);
    for (int i = 0; i < 3; ++i) {
        rs.addNew();
        rs.setValue(QStringLiteral("code"), QStringLiteral("C%1").arg(i));
        rs.setValue(QStringLiteral("amt"), 12.5 * i);
        rs.setValue(QStringLiteral("dt"), QDateTime(QDate(2019, 4, 15 + i), QTime(0, 0)));
    }
    Grid g;
    g.bind(rs);
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(heading(g, 1), QStringLiteral("amt"));
    EXPECT_EQ(g.textMatrix(3, 0), QStringLiteral("C2"));
    // The display text is formed by the field's kind: 12.5 * 1 shows as 12.50, and model row 2
    // holds 15 + 2 = 17 April.
    EXPECT_EQ(shown(g, 1, 1), QStringLiteral("12.50"));
    EXPECT_EQ(shown(g, 2, 2), QStringLiteral("17/04/2019"));
}

// Reopened rows replace the old ones: the current cell is left first, as a form expects on any move, and
// columns added after the fill start blank.
TEST(GridBind, RebindLeavesTheCurrentCellAndExtraColumnsStartBlank)
{
    Recordset rs;
    rs.appendField(QStringLiteral("code"), ColumnKind::Text, 10);
    for (const char *code : {"A", "B", "C"}) {
        rs.addNew();
        rs.setValue(0, QString::fromLatin1(code));
    }
    Grid g;
    g.bind(rs);
    g.setCols(2);
    g.setTextMatrix(2, 1, QStringLiteral("*"));
    g.setCurrent(2, 0);
    QList<QPoint> left;
    // Connected after setCurrent, so the list holds the rebind's signal alone. The handler reads
    // row and col, which must still name the old cell when it runs.
    QObject::connect(&g, &Grid::leaveCell, &g, [&] { left << QPoint(g.row(), g.col()); });
    g.bind(rs);
    EXPECT_EQ(left, QList<QPoint>{QPoint(2, 0)});
    // Column 1 is asked for again after the fill; the "*" written to the old row must not come
    // back.
    g.setCols(2);
    EXPECT_EQ(g.textMatrix(2, 0), QStringLiteral("B"));
    EXPECT_EQ(g.textMatrix(2, 1), QString());
}

// The editor laid over the current cell.
class GridEditing : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        form = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(form.get());
        // release is needed because the form becomes the owner on the next line; without it the
        // temporary unique_ptr would delete the grid at the end of this statement.
        grid = sampleGrid().release();
        grid->setParent(form.get());
        editor = new NumberBox(form.get());
        editor->setNumeric(true);
        editor->setDecimalPlaces(2);
        // Hidden and left out of the layout, because it is placed over a cell when a key opens it.
        editor->hide();
        layout->addWidget(grid);
        QObject::connect(grid, &Grid::keyPress, grid,
                         [this](int key) { passKeyToControl(grid, editor, key); });
        new FormKeys(form.get());
        showActive(form.get());
        grid->setCurrent(2, 1);
        grid->setFocus();
        settle();
    }
    void TearDown() override
    {
        form.reset();
        HomeTest::TearDown();
    }
    std::unique_ptr<QWidget> form;
    Grid *grid = nullptr;
    NumberBox *editor = nullptr;
};

TEST_F(GridEditing, EnterCommitsTheTypedValue)
{
    int edited = 0;
    // Adds 21 for one commit of grid cell (2, 1); a second signal or a model row number would give
    // another sum.
    QObject::connect(grid, &Grid::cellEdited, grid, [&](int r, int c) { edited += r * 10 + c; });
    typeKeys(nullptr, QStringLiteral("7"));
    ASSERT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->text(), QStringLiteral("7")); // the first key alone, caret after it
    EXPECT_EQ(editor->tag(), QStringLiteral("1"));
    const QRect cell = grid->visualRect(grid->model()->index(1, 1));
    EXPECT_EQ(editor->geometry().topLeft(), cell.topLeft());
    EXPECT_EQ(editor->width(), cell.width());
    // These keys follow the "7" already there, giving 75.5, and the cell gets the text as typed,
    // not padded to two decimals.
    typeKeys(nullptr, QStringLiteral("5.5\r"));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(shown(*grid, 1, 1), QStringLiteral("75.5"));
    EXPECT_EQ(edited, 21);
}

TEST_F(GridEditing, EscCancels)
{
    typeKeys(nullptr, QStringLiteral("3\x1b"));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->textMatrix(2, 1), QStringLiteral("2,1"));
}

TEST_F(GridEditing, RefusedCheckKeepsEditing)
{
    // Enter asks this check before it commits, so 500 stays in the editor and the cell is
    // untouched. Two backspaces then leave "5", which passes.
    editor->onValidate([this] { return editor->value() < 100; });
    typeKeys(nullptr, QStringLiteral("500\r"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(grid->textMatrix(2, 1), QStringLiteral("2,1"));
    typeKeys(nullptr, QStringLiteral("\b\b\r"));
    EXPECT_EQ(grid->textMatrix(2, 1), QStringLiteral("5"));
}

TEST_F(GridEditing, EnterOnCellOpensWithItsText)
{
    grid->setTextMatrix(2, 1, QStringLiteral("12.5"));
    typeKeys(nullptr, QStringLiteral("\r"));
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->text(), QStringLiteral("12.5"));
    // Opened by Enter, the text is selected, so the next key replaces it; opened by a digit, the
    // editor starts with that digit alone.
    EXPECT_EQ(editor->selectedText(), QStringLiteral("12.5"));
}

TEST_F(GridEditing, DateEditorTakesTheCellsDateOrToday)
{
    auto *dateEditor = new DateBox(form.get());
    dateEditor->hide();
    grid->setTextMatrix(2, 1, QString());
    const test::ClockDays days;
    // Called directly, because the fixture ties the grid's keyPress signal to the number box; 13
    // is the carriage return of Enter.
    passKeyToControl(grid, dateEditor, 13);
    EXPECT_TRUE(days.hold(dateEditor->value().date()));
    EXPECT_EQ(dateEditor->tag(), QStringLiteral("1"));
    typeKeys(nullptr, QStringLiteral("\x1b"));

    grid->setTextMatrix(2, 1, QStringLiteral("15/Apr/2019"));
    passKeyToControl(grid, dateEditor, 13);
    EXPECT_EQ(dateEditor->value().date(), QDate(2019, 4, 15));
    QTest::keyClick(dateEditor, Qt::Key_3, Qt::AltModifier);
    typeKeys(nullptr, QStringLiteral("\r"));
    // Alt+3 added a day, and the cell gets the date back in the form it had, with the month's
    // name.
    EXPECT_EQ(grid->textMatrix(2, 1), QStringLiteral("16/Apr/2019"));
}

TEST_F(GridEditing, KeyDownHandledStopsTheKey)
{
    QList<int> pressed;
    // handled is a reference, so the slot must run directly, inside the emit. F5 is then stopped
    // before keyPress, while Space goes on to it with code 32.
    QObject::connect(grid, &Grid::keyDown, grid,
                     [](int key, Qt::KeyboardModifiers, bool &handled) { handled = key == Qt::Key_F5; });
    QObject::connect(grid, &Grid::keyPress, grid, [&](int key) { pressed << key; });
    QTest::keyClick(grid, Qt::Key_F5);
    EXPECT_TRUE(pressed.isEmpty());
    EXPECT_FALSE(editor->isVisible());
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(pressed, QList<int>{32});
}

TEST_F(GridEditing, LeaveCellSeesTheCellBeingLeft)
{
    QList<QPoint> seen;
    QObject::connect(grid, &Grid::leaveCell, grid, [&] { seen << QPoint(grid->row(), grid->col()); });
    QObject::connect(grid, &Grid::enterCell, grid, [&] { seen << QPoint(grid->row(), grid->col()); });
    // leaveCell is sent while row and col still give the old cell, enterCell after they have
    // changed; a handler that reads them depends on this order.
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], QPoint(2, 1));
    EXPECT_EQ(seen[1], QPoint(3, 1));
}

} // namespace

} // namespace drav::test
