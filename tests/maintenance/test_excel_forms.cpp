/*
 * Drives the two import windows with key presses, as staff would, and checks what reaches the
 * grid, the database and the files. The workbook or text file is first written to a temporary
 * folder. Answers to file choosers and messages are queued on prompt before the press that uses
 * them, because the press runs the window's work at once. One test takes a workbook from opening
 * through mapping, validation and import to a correction; the other loads table text files,
 * refused ones included.
 */
#include "ManagerTest.h"

#include "admin/forms/ExcelImportForm.h"
#include "admin/forms/TextFileImportForm.h"
#include "admin/maintenance/XlsxSheet.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;

namespace {

class ExcelFormTest : public ManagerTest {
protected:
    // A failed ASSERT in this helper or in mapColumn ends the helper only, so the calling test
    // runs on and may report further failures.
    void press(QWidget &form, const char *name)
    {
        auto *b = form.findChild<QPushButton *>(QLatin1String(name));
        ASSERT_TRUE(b && b->isEnabled()) << name;
        // Space clicks a button only while it has the focus, so the focus is set first.
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
    }
    // Names the field above a sheet column through the chooser, as the staff key it.
    void mapColumn(ExcelImportForm &form, int column, const QString &field)
    {
        Grid *g = form.grid();
        g->setFocus();
        g->setCurrent(1, column);
        // Return on a cell of grid row 1 opens the chooser as the grid's active editor; the second
        // Return commits the choice.
        QTest::keyClick(g, Qt::Key_Return);
        auto *chooser = qobject_cast<QComboBox *>(g->activeEditor());
        ASSERT_TRUE(chooser);
        // findText gives -1 for an unknown field, which clears the choice, so the last check of
        // this helper would then fail.
        chooser->setCurrentIndex(chooser->findText(field));
        QTest::keyClick(chooser, Qt::Key_Return);
        EXPECT_EQ(g->textMatrix(1, column), field);
    }
};

// Open, map, validate, import: good rows green then blue and inserted, bad ones red and listed, the
// statuses in a new workbook beside the chosen one; an old .xls is refused with its remedy.
TEST_P(ExcelFormTest, ItemsAreCheckedImportedAndTheirStatusesSaved)
{
    test::rows::item("OLD").name("Kept").insert(conn());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("items.xlsx"));
    SheetCells sheet;
    sheet.rows = {{"Code", "Name", "Group", "Maker", "Rate", "Pack"},
                  {"A1", "Para", "TAB", "CIP", "2.5", "10"},
                  {"OLD", "Again", "TAB", "CIP", "1", "1"},
                  {"B2", "No group", "", "CIP", "1", "1"}};
    writeXlsxSheet(path, sheet);

    ExcelImportForm form(conn(), ExcelImportTarget::items());
    form.show();
    prompt.expectFile(dir.filePath(QStringLiteral("old.xls"))).expectMessage(QStringLiteral(".xlsx"));
    press(form, "fillgrid");
    EXPECT_TRUE(form.workbookPath().isEmpty());

    prompt.expectFile(path);
    press(form, "fillgrid");
    Grid *g = form.grid();
    // Four sheet rows make six grid rows because two rows stand above them: sheet row 2 (A1) is
    // grid row 3.
    ASSERT_EQ(g->rows(), 6);
    EXPECT_EQ(g->textMatrix(3, 1), QStringLiteral("A1"));
    const QStringList fields = {"Code", "Name", "GRP", "ItemMakeCode", "Rate", "Packing", "Status"};
    for (int c = 0; c < fields.size(); ++c)
        mapColumn(form, c + 1, fields.at(c));

    // The start row is counted in grid rows, so 3 is the first row under the headings.
    QTest::keyClicks(form.startRow(), QStringLiteral("3"));
    press(form, "cmdvalidate");
    EXPECT_EQ(g->textMatrix(3, 7), QStringLiteral("OK"));
    EXPECT_EQ(g->textMatrix(4, 7), QStringLiteral("Code already exists"));
    EXPECT_EQ(g->textMatrix(5, 7), QStringLiteral("Group cannot be blank"));
    EXPECT_EQ(g->textMatrix(0, 5), QStringLiteral("RATE"));
    // Validation inserts nothing: the one item is still OLD.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select count(*) from item")), 1);

    press(form, "cmdimport");
    EXPECT_FALSE(conn().inTransaction());
    // Rate per pack is 2.5 x 10 = 25.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select rpack from item where code = 'A1'")), 25);
    const SheetCells saved = readXlsxSheet(dir.filePath(QStringLiteral("items status.xlsx")));
    // The saved workbook has no mapping row, so grid row 3 is its row 2 and grid row 5 its row 4.
    EXPECT_EQ(saved.cell(2, 7), QStringLiteral("OK"));
    EXPECT_EQ(saved.cell(4, 7), QStringLiteral("Group cannot be blank"));

    press(form, "showinvalidrecord");
    // The first column of the list holds the grid's row number, not the sheet's.
    EXPECT_EQ(form.errorGrid()->textMatrix(1, 0), QStringLiteral("4"));
    EXPECT_EQ(form.errorGrid()->textMatrix(2, 0), QStringLiteral("5"));
    EXPECT_EQ(form.errorGrid()->textMatrix(2, 1), QStringLiteral("B2"));
    // The group keyed in the list reaches the saved workbook.
    form.errorGrid()->setTextMatrix(2, 3, QStringLiteral("TAB"));
    prompt.expectMessage(QStringLiteral("succefully iinserted"));
    press(form, "excel_save");
    EXPECT_EQ(readXlsxSheet(dir.filePath(QStringLiteral("items status.xlsx"))).cell(4, 3),
              QStringLiteral("TAB"));
}

// Four outcomes follow on the same table: no file chosen, the question answered No, answered Yes,
// and a file that is not there.
TEST_P(ExcelFormTest, TextFileReplacesTheTableAfterTheQuestion)
{
    conn().execute(QStringLiteral("insert into igroup (code, name) values ('OLD', 'Old')"));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("groups.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each value ends with }} and each record with [[]]; the three lines before them are the
    // signature, the table and its columns.
    file.write("108765447\r\nIGROUP}}\r\nCODE}}NAME}}\r\n001}}Tablets}}[[]]002}}Syrups}}[[]]");
    file.close();

    TextFileImportForm form(conn());
    form.show();
    prompt.expectFile(std::nullopt).expectMessage(QStringLiteral("No File Selected"));
    press(form, "cmdConvert");
    prompt.expectFile(file.fileName())
        .expectMessage(QStringLiteral("Data of IGROUP will be overwritten"), Answer::No);
    press(form, "cmdConvert");
    // Answer No must leave the old row in place.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select count(*) from igroup where code = 'OLD'")), 1);
    prompt.expectFile(file.fileName()).expectMessage(QStringLiteral("Are you sure"), Answer::Yes);
    press(form, "cmdConvert");
    // Two rows mean OLD is gone and both records are in; had the file been added to the table,
    // there would be three.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select count(*) from igroup")), 2);
    prompt.expectFile(dir.filePath(QStringLiteral("missing.txt")))
        .expectMessage(QStringLiteral("does not recognise it"));
    press(form, "cmdConvert");
    // The users' table is refused before the question, and left as it was.
    QFile users(dir.filePath(QStringLiteral("users.txt")));
    ASSERT_TRUE(users.open(QIODevice::WriteOnly));
    users.write("108765447\r\nuserrole}}\r\nUSERNAME}}ROLE}}\r\nEVE}}MANAGER}}[[]]");
    users.close();
    const double before = scalar(QStringLiteral("select count(*) from userrole"));
    prompt.expectFile(users.fileName())
        .expectMessage(QStringLiteral("The table USERROLE holds the users or their rights"));
    press(form, "cmdConvert");
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select count(*) from userrole")), before);
    // An equal count alone would not show a replaced row, so the name from the file is looked for
    // too.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select count(*) from userrole where username = 'EVE'")), 0);
}

DRAV_DB_TEST_KINDS(ExcelFormTest);

} // namespace
