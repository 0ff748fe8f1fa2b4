/*
 * Checks the table browser at two levels: the functions that list, describe and export tables are
 * called directly, and TableBrowserForm is driven by key presses and scripted prompts. SetUp adds
 * tables whose names, keys and column types lead to different answers. Tests that capture a report
 * swap in a sender of their own and later put the former one back, because the sender is shared
 * state. An expected prompt is queued before the action that raises it.
 */
#include "ManagerTest.h"
#include "UiTest.h"

#include "admin/forms/TableBrowserForm.h"
#include "admin/tools/TableBrowser.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/formstate/LineReportSender.h"
#include "core/schema/Schema.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>
#include <sys/stat.h>

using namespace drav;

namespace {

class TableBrowserTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        // The order and number of these columns matter: other tests expect six of them and find ch
        // by its position as the second.
        addTable(QStringLiteral("tbKinds"),
                 {QStringLiteral("code,code varchar(10) not null primary key"),
                  QStringLiteral("ch,ch char(2) null"), QStringLiteral("qty,qty float null"),
                  QStringLiteral("n,n integer null"), QStringLiteral("amt,amt decimal(12,2) null"),
                  QStringLiteral("dt,dt datetime null")});
        addTable(QStringLiteral("tbnokey"), {QStringLiteral("code,code varchar(10) null")});
        // With XTAB below, this gives the XT prefix in mixed and in upper case, so a filter that
        // minds case would let one through.
        addTable(QStringLiteral("xtReport"), {QStringLiteral("a,a varchar(10) null")});
        addTable(QStringLiteral("XTAB"), {QStringLiteral("a,a varchar(10) null")});
        // This name lacks the XT prefix, so the list has to recognise such a work table in another
        // way.
        createWorkTable(conn(), QStringLiteral("tmpledger"));
    }
};

// The list is the database's tables in capitals and sorted, without the work tables, whatever their case.
TEST_P(TableBrowserTest, TablesAreListedInCapitalsWithoutWorkTables)
{
    const QStringList tables = browsableTables(conn());
    EXPECT_TRUE(tables.contains(QStringLiteral("TBKINDS")));
    EXPECT_TRUE(tables.contains(QStringLiteral("SYSTUN")));
    EXPECT_TRUE(tables.contains(QStringLiteral("USERROLE")));
    QStringList sorted = tables;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(tables, sorted);
    for (const QString &t : tables) {
        EXPECT_EQ(t, t.toUpper());
        EXPECT_FALSE(t.startsWith(QLatin1String("XT"))) << t.toStdString();
        EXPECT_NE(t, QStringLiteral("TMPLEDGER"));
    }

    // A search ignores case but needs the whole name: "tbkind" gives -1 although TBKINDS starts
    // with it. "xtreport" gives -1 because the search covers the list, not the database. The
    // expected rows are computed, since the position of TBKINDS depends on the other tables
    // present.
    const struct {
        const char *typed;
        int row;
    } finds[] = {{"tbkinds", int(tables.indexOf(QStringLiteral("TBKINDS")))},
                 {"TbKinds", int(tables.indexOf(QStringLiteral("TBKINDS")))},
                 {"tbkind", -1},
                 {"", -1},
                 {"xtreport", -1}};
    for (const auto &f : finds)
        EXPECT_EQ(findTableRow(tables, QString::fromLatin1(f.typed)), f.row) << f.typed;
}

// "Print dos all tables" prints every table, the work tables too, each under its starred title.
TEST_P(TableBrowserTest, ThePrintOfAllTablesListsEveryTableWithItsColumns)
{
    QStringList printed;
    // Starts as true so that the check below also fails when the sender is never called.
    bool previewed = true;
    const LineReportSender previous = setLineReportSender([&](bool preview, const QStringList &lines) {
        previewed = preview;
        printed = lines;
    });
    TableBrowserForm form(conn());
    test::showActive(&form);
    auto *button = form.findChild<QPushButton *>(QStringLiteral("Command2"));
    ASSERT_TRUE(button);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    setLineReportSender(previous);
    EXPECT_FALSE(previewed);
    const QString title = QChar(18) + alignLeft(QStringLiteral("*****************TBKINDS************"), 79);
    // The title is searched for, since the tables printed before this one decide where it stands;
    // the lines after it are then checked relative to it.
    const qsizetype at = printed.indexOf(title);
    ASSERT_GE(at, 0);
    EXPECT_EQ(printed.at(at + 1),
              alignLeft(QStringLiteral("---Fields--"), 30) + alignLeft(QStringLiteral("---Type--"), 30));
    EXPECT_EQ(printed.at(at + 2).left(30).trimmed(), QStringLiteral("code"));
    // Name and type take 30 characters each, so the line is 60 long even for a name as short as
    // "code".
    EXPECT_EQ(printed.at(at + 2).size(), 60);
    EXPECT_TRUE(
        printed.contains(QChar(18) + alignLeft(QStringLiteral("*****************XTREPORT************"), 79)));
}

TEST_P(TableBrowserTest, ColumnsShowTheirKindSizeAndAttributes)
{
    // Added by plain SQL and not through addTable, so the column exists in the database but its
    // type is expected as "not defined", not as varchar(5).
    conn().execute(QStringLiteral("alter table tbKinds add extra varchar(5)"));
    const QList<TableColumnInfo> cols = tableColumns(conn(), QStringLiteral("TBKINDS"));
    // The attributes follow the definitions: code, which is not null, has 0, the nullable columns
    // have 2, and the nullable char column has 3.
    const struct {
        const char *name;
        const char *type;
        int attributes;
    } want[] = {{"code", "varChar(10)", 0}, {"ch", "char(2)", 3},        {"qty", "Double", 2},
                {"n", "Integer", 2},        {"amt", "Numeric(12,2)", 2}, {"dt", "Date Time", 2},
                {"extra", "not defined", 2}};
    // Must stop the test on a mismatch, because the loop indexes cols by the length of want and
    // would run past the end of a shorter list.
    ASSERT_EQ(cols.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(cols[i].name.toLower(), QString::fromLatin1(want[i].name)) << i;
        EXPECT_EQ(cols[i].type, QString::fromLatin1(want[i].type)) << i;
        EXPECT_EQ(cols[i].attributes, want[i].attributes) << i;
    }
    EXPECT_TRUE(tableColumns(conn(), QStringLiteral("nosuch")).isEmpty());
}

TEST_P(TableBrowserTest, PrimaryKeyCheckNamesTheTypedTable)
{
    // The typed name is trimmed and matched without regard to case, but the answer repeats the
    // typed spelling: " TbNoKey " comes back as 'TbNoKey'. An empty name gets the same answer as
    // an unknown one.
    const struct {
        const char *typed;
        const char *answer;
    } cases[] = {{"tbkinds", "Primary key: code"},
                 {" TbNoKey ", "No primary set on This 'TbNoKey' table"},
                 {"nosuch", "Table Not found"},
                 {"", "Table Not found"}};
    for (const auto &c : cases)
        EXPECT_EQ(primaryKeyMessage(conn(), QString::fromLatin1(c.typed)), QString::fromLatin1(c.answer))
            << c.typed;
}

// The structure report: one "Field" line per column under the table's name; nothing for no table.
TEST_P(TableBrowserTest, PreviewShowsTheStructureOfTheChosenTable)
{
    ColumnReport rep = tableStructureReport(conn(), QStringLiteral("tbkinds"));
    EXPECT_EQ(rep.headings[0], QStringLiteral("TBKINDS"));
    ASSERT_EQ(rep.columns.size(), 1);
    ASSERT_EQ(rep.rows.recordCount(), 6);
    rep.rows.moveFirst();
    // One step from the first row reaches ch, the second column of tbKinds; its name and type
    // share the single field fld.
    rep.rows.moveNext();
    EXPECT_EQ(rep.rows.text(QStringLiteral("fld")).toLower(), QStringLiteral("ch    char(2)"));
    for (const char *none : {"", "nosuch"})
        EXPECT_TRUE(tableStructureReport(conn(), QString::fromLatin1(none)).rows.isEmpty()) << none;
    // Adds up the rows of every report sent. A total of 6 means that the preview without a chosen
    // table added no rows and that the six columns of tbKinds were sent once.
    int sent = 0;
    ColumnReportSender before =
        setColumnReportSender([&sent](int, ColumnReport &r) { sent += r.rows.recordCount(); });
    TableBrowserForm form(conn());
    form.preview(); // no table chosen yet
    form.showTables();
    // The row number comes from browsableTables, so this relies on the window listing the tables
    // in the same order, one to a row.
    form.tableList()->setCurrentCell(findTableRow(browsableTables(conn()), QStringLiteral("tbkinds")), 0);
    QTest::keyClick(form.tableList(), Qt::Key_Return);
    form.columnList()->setFocus();
    QTest::keyClick(form.columnList(), Qt::Key_Return);
    setColumnReportSender(before);
    EXPECT_EQ(sent, 6);
}

// Only a listed table is exported, under the program's spelling of its name; the users' table never is.
TEST_P(TableBrowserTest, ExportTakesAListedTableAndNeverThePasswords)
{
    // The rows are the shop's: the file is its user's alone, even under a desktop's usual umask.
    const mode_t umaskBefore = ::umask(022);
    const QString path = exportListedTable(conn(), QStringLiteral(" Systun "));
    ::umask(umaskBefore);
    EXPECT_TRUE(path.endsWith(QStringLiteral("/systun.xml"))) << path.toStdString();
    // Under umask 022 a file created with mode 0666 ends up as 0644, so this exact match holds
    // only if the export narrows the permissions itself. Qt reports the User flags for the current
    // user, who is the owner here, hence both pairs.
    EXPECT_EQ(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadUser | QFileDevice::WriteUser);
    // The users' table is in the browsable list, so being listed cannot be enough to allow an
    // export. "../systun" must fail as a name and never become part of a path; xtreport and
    // tmpledger exist but are not listed.
    for (const char *typed : {"userrole", "USERROLE", "../systun", "xtreport", "tmpledger", "nosuch"})
        EXPECT_THROW(exportListedTable(conn(), QString::fromLatin1(typed)), AppError) << typed;
    // An exception alone would not show that nothing was written first, so the file is looked for
    // under the lower-case name an export would use.
    EXPECT_FALSE(QFile::exists(QDir(appFolder()).filePath(QStringLiteral("userrole.xml"))));
}

// Keys only: "Show tables", Enter on a table lists its columns, "Find Table" moves to a name typed in
// another case and names one it cannot find; Esc closes.
TEST_P(TableBrowserTest, TheWindowBrowsesByKeys)
{
    TableBrowserForm form(conn());
    test::showActive(&form);
    auto *show = form.findChild<QPushButton *>(QStringLiteral("Command1"));
    ASSERT_EQ(QApplication::focusWidget(), show);
    QTest::keyClick(show, Qt::Key_Space);
    ASSERT_GT(form.tableList()->rowCount(), 3);
    // Showing the tables must also move the focus to the list, or the user could not go on by keys
    // alone.
    ASSERT_EQ(QApplication::focusWidget(), form.tableList());

    prompt.expectInput(QStringLiteral("Enter The table Name To Search"), QStringLiteral("tbkinds"));
    form.findTable();
    ASSERT_EQ(form.tableList()->item(form.tableList()->currentRow(), 0)->text(), QStringLiteral("TBKINDS"));
    QTest::keyClick(form.tableList(), Qt::Key_Return);
    EXPECT_EQ(form.chosenTable(), QStringLiteral("TBKINDS"));
    EXPECT_EQ(form.tableNameBox()->text(), QStringLiteral("TBKINDS"));
    ASSERT_EQ(form.columnList()->rowCount(), 6);
    // Row 1 is ch, the second column of tbKinds, and cell 1 of a row holds the type.
    EXPECT_EQ(form.columnList()->item(1, 1)->text(), QStringLiteral("char(2)"));

    prompt.expectInput(QStringLiteral("Enter The table Name To Search"), QStringLiteral("tbkind"));
    prompt.expectMessage(QStringLiteral("tbkindDoes not found"));
    form.findTable();

    // The failed search must leave the earlier choice in place: the key shown is still that of
    // TBKINDS.
    prompt.expectMessage(QStringLiteral("Primary key: code"));
    QTest::keyClick(form.findChild<QPushButton *>(QStringLiteral("cmdIndex")), Qt::Key_Space);

    // In the window the refusal has to arrive as a message; the exception that exportListedTable
    // throws for this name must not escape from exportTable.
    prompt.expectInput(QStringLiteral("Please enter the name of table"), QStringLiteral("userrole"));
    prompt.expectMessage(QStringLiteral("holds passwords"));
    form.exportTable();

    // The key goes to the list and not to the form, so Esc has to work while a child widget has
    // the focus.
    QTest::keyClick(form.tableList(), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

DRAV_DB_TEST_KINDS(TableBrowserTest);

} // namespace
