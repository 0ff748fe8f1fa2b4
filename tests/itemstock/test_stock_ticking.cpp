#include "StockFixture.h"

#include "admin/tools/DatabaseTools.h"
#include "app/StartRoutine.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/settings/SettingsStore.h"
#include "masters/forms/StockTickingForm.h"
#include "masters/stock/StockTicking.h"
#include "support/OutcomeTexts.h"
#include "ui/UiTest.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// What the conversion leaves for the form to show, one message a line.
QString told(const Outcome &outcome)
{
    return noticeTexts(outcome).join(QLatin1Char('\n'));
}

class StockTicking : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        addItem(QStringLiteral("A1"), QStringLiteral("890001"));
        addItem(QStringLiteral("B1"), QStringLiteral("890002"));
        conn().execute(QStringLiteral("update item set rate = 12.5 where code = 'A1'"));
    }
    void TearDown() override
    {
        setStockTickBackup({});
        app().userLevel = UserLevel::Manager;
        StockTest::TearDown();
    }
    static TickLine tick(const char *icode, double qty)
    {
        return TickLine{{}, QString::fromLatin1(icode), {}, qty, 0};
    }
    const QDateTime kDay{QDate(2026, 3, 31), QTime(0, 0)};
};

} // namespace

TEST(StockTickingMerge, RepeatedItemsAreSummedIntoTheFirst)
{
    const QList<TickLine> merged =
        mergeTickLines({TickLine{"1", "A1", "", 1, 0}, TickLine{"2", "B1", "", 2, 0},
                        TickLine{"1", " a1", "", 1, 0}, TickLine{"", "  ", "", 9, 0}});
    ASSERT_EQ(merged.size(), 2);
    EXPECT_EQ(merged[0].icode, QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(merged[0].qty, 2);
    EXPECT_DOUBLE_EQ(merged[1].qty, 2);
}

// The count round-trips through the main database and through a separate file; each save replaces the
// kept count.
TEST_P(StockTicking, CountsAreKeptAndLoadedBack)
{
    const QList<TickLine> lines{TickLine{"890002", "B1", "B1", 4, 3}, TickLine{"890001", "A1", "A1", 2, 12.5},
                                TickLine{"", "", "", 7, 0}};
    saveTickLines(lines, kDay, conn());
    saveTickLines(lines.mid(0, 2), kDay, conn());
    QDateTime date;
    const QList<TickLine> loaded = loadTickLines(conn(), &date);
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[0].icode, QStringLiteral("A1")); // by item code
    EXPECT_DOUBLE_EQ(loaded[0].rate, 12.5);
    EXPECT_EQ(date, kDay);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("count.db"));
    saveTickFile(lines, kDay, path);
    const QList<TickLine> fromFile = loadTickFile(path, &date);
    ASSERT_EQ(fromFile.size(), 2);
    EXPECT_DOUBLE_EQ(fromFile[1].qty, 4);
    EXPECT_THROW(loadTickFile(dir.filePath(QStringLiteral("missing.db"))), std::exception);
}

// Scanning: one row per scan with quantity 1; Refresh Grid merges; the window saves and loads the count.
TEST_P(StockTicking, ScansFillOneRowEach)
{
    StockTickingForm form(conn());
    showActive(&form);
    form.dateBox()->setValue(kDay);
    typeKeys(nullptr, QStringLiteral("890001\r890002\r890001\r"));
    Grid *grid = form.grid();
    EXPECT_EQ(grid->row(), 4);
    EXPECT_EQ(grid->col(), StockTickingForm::Barcode);
    ASSERT_EQ(form.lines().size(), 3);
    EXPECT_EQ(grid->textMatrix(1, StockTickingForm::Icode), QStringLiteral("A1"));
    EXPECT_EQ(grid->textMatrix(1, StockTickingForm::Qty), QStringLiteral("1"));
    EXPECT_EQ(grid->textMatrix(1, StockTickingForm::Rate), QStringLiteral("12.5"));
    EXPECT_EQ(form.totalQty(), QStringLiteral("3"));
    EXPECT_EQ(form.netWorth(), QStringLiteral("25.00"));

    // F6 asks, and Yes empties the row under the cursor; the row stays.
    grid->setCurrent(3, StockTickingForm::Qty);
    prompt.expectMessage(QStringLiteral("Do you Want to delete this Row"), Answer::No);
    QTest::keyClick(grid, Qt::Key_F6);
    EXPECT_EQ(grid->textMatrix(3, StockTickingForm::Icode), QStringLiteral("A1"));
    grid->setCurrent(4, StockTickingForm::Barcode);
    typeKeys(nullptr, QStringLiteral("890002\r"));
    prompt.expectMessage(QStringLiteral("Do you Want to delete this Row"), Answer::Yes);
    grid->setCurrent(4, StockTickingForm::Qty);
    QTest::keyClick(grid, Qt::Key_F6);
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(grid->textMatrix(4, StockTickingForm::Icode).isEmpty());
    EXPECT_TRUE(grid->textMatrix(4, StockTickingForm::Qty).isEmpty());
    EXPECT_EQ(grid->row(), 4);
    EXPECT_EQ(grid->col(), StockTickingForm::Qty);
    EXPECT_EQ(form.lines().size(), 3);

    prompt.expectMessage(QStringLiteral("Done"));
    form.refreshGrid();
    const QList<TickLine> merged = form.lines();
    ASSERT_EQ(merged.size(), 2);
    EXPECT_DOUBLE_EQ(merged[0].qty, 2);
    EXPECT_TRUE(grid->isRowHiddenAt(3));

    prompt.expectMessage(QStringLiteral("Record saved to current database"));
    EXPECT_TRUE(form.saveToDatabase());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("count.db"));
    prompt.expectFile(path);
    prompt.expectMessage(QStringLiteral("STOCK SAVED TO SELECTED DATABASE"));
    EXPECT_TRUE(form.transferToFile());

    StockTickingForm again(conn());
    prompt.expectFile(path);
    EXPECT_TRUE(again.loadFromFile());
    EXPECT_EQ(again.lines().size(), 2);
    EXPECT_EQ(again.dateBox()->value(), kDay);
    EXPECT_TRUE(again.loadFromDatabase());
    EXPECT_EQ(again.lines().size(), 2);
}

// The conversion: refused to a user and without a backup; for a manager, after the backup, one transaction
// that makes the count every item's opening stock.
TEST_P(StockTicking, ConversionIsGuardedAndWhole)
{
    addBillRow(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral("A1"), {}, 5, QStringLiteral("R"));
    addBillRow(QStringLiteral("S2"), QStringLiteral("SA"), QStringLiteral("B1"), {}, 8, QStringLiteral("R"));
    const QList<TickLine> count{tick("A1", 3), tick("a1", 4), tick("B1", 0)};

    app().userLevel = UserLevel::User;
    EXPECT_EQ(told(convertTickToOpening(count, conn())),
              QStringLiteral("You need Manager password to access this option"));
    app().userLevel = UserLevel::Manager;
    EXPECT_TRUE(told(convertTickToOpening(count, conn())).contains(QStringLiteral("backup")));
    int backups = 0;
    setStockTickBackup([&backups](Connection &, QString *error) {
        *error = QStringLiteral("disk full");
        ++backups;
        return false;
    });
    EXPECT_TRUE(told(convertTickToOpening(count, conn())).contains(QStringLiteral("disk full")));
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 5);

    setStockTickBackup([&backups](Connection &, QString *) {
        ++backups;
        return true;
    });
    // An item not in the master stops the conversion before anything is kept.
    EXPECT_THROW(convertTickToOpening({tick("A1", 3), tick("NOPE", 1)}, conn()), std::exception);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 5);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr")), 2);

    EXPECT_TRUE(convertTickToOpening(count, conn()).done);
    EXPECT_EQ(backups, 3);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 7);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("B1")), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select opbal from item where code = 'A1'")), 7);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr where tc <> 'IO'")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from bill")), 0);
    EXPECT_DOUBLE_EQ(rowsStock(QStringLiteral("A1")), 7);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from AuditLog where action = 'Stock Ticking'")), 1);
}

// With the program's own backup installed, a manager's conversion leaves a backup file in the backup folder
// of the settings and then converts; a folder that is not there stops it with nothing changed.
TEST_P(StockTicking, ConversionBacksUpThroughTheBackupTool)
{
    addBillRow(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral("A1"), {}, 5, QStringLiteral("R"));
    installStockTickBackup();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    setSettingValue(QStringLiteral("sybakdir"), dir.path() + QStringLiteral("/missing"), &conn());
    reloadTunVars(&conn());
    EXPECT_TRUE(
        told(convertTickToOpening({tick("A1", 3)}, conn())).startsWith(QStringLiteral("The backup failed")));
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 5);

    setSettingValue(QStringLiteral("sybakdir"), dir.path(), &conn());
    reloadTunVars(&conn());
    EXPECT_TRUE(convertTickToOpening({tick("A1", 3)}, conn()).done);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 3);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr where tc = 'SA'")), 0);
}

// The program's exclusive-use check: the other connections of this computer (a second window of the program,
// its own log connection) leave the database to it, so the conversion goes on; what another computer keeps
// open stops it, with nothing changed.
TEST_P(StockTicking, ConversionAsksTheInstalledExclusiveUseCheck)
{
    addBillRow(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral("A1"), {}, 5, QStringLiteral("R"));
    app().userLevel = UserLevel::Manager;
    setStockTickBackup([](Connection &, QString *) { return true; });
    installOtherUsersCheck();
    const std::unique_ptr<Connection> second = openSecond();
    second->run(QStringLiteral("select count(*) from item")).next();
    EXPECT_EQ(otherDatabaseClients(conn()), QStringList());
    EXPECT_TRUE(convertTickToOpening({tick("A1", 3)}, conn()).done);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 3);
}

DRAV_DB_TEST_KINDS(StockTicking);
