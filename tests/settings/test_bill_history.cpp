// The history of modified bills and the versions of one bill; the running counters; the edit lock.
#include "UiTest.h"
#include "ui_picklist/PickFixture.h"

#include "admin/forms/BillHistoryForms.h"
#include "admin/forms/SettingsSmallForms.h"
#include "admin/settings/BillVersions.h"
#include "admin/settings/EditLock.h"
#include "admin/settings/RunningCounters.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/numbering/Counters.h"
#include "core/schema/Schema.h"
#include "core/startup/Counters.h"
#include "core/startup/Login.h"
#include "core/startup/Prepare.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// Checks each feature on two levels: first the functions that work on the connection, then the
// window built on them, with plain SQL to confirm what was stored. The fixture puts one session
// row in progLoginStat and sets the same session id and user name in app(), which is where the
// copies of a bill get their machine and user. An edit is played out by copying the live bill to
// the history and then replacing its row, so the order of those two calls decides what the history
// holds.
class BillHistory : public PickTest {
protected:
    void SetUp() override
    {
        PickTest::SetUp();
        // The table has to exist before the insert that follows.
        ensureLoginStatTable(conn());
        conn().execute(QStringLiteral(
            "insert into progLoginStat (code, machineName) values ('S0000007', 'PHARMACY-PC')"));
        // The same code as the row just inserted: it is the link by which a copy finds the machine
        // name PHARMACY-PC.
        app().sessionId = QStringLiteral("S0000007");
        app().userName = QStringLiteral("ANNA");
    }
    void TearDown() override
    {
        // The session id lives in app() and not in the fixture, so it is emptied here instead of
        // passing on to later code.
        app().sessionId.clear();
        PickTest::TearDown();
    }
    // Deletes before it inserts, so a number and code have one live row however often this is
    // called. The values are bound, which lets a number with a quote in it, such as B'1, through.
    // The bill's date is fixed at 15 March 2024.
    void putBill(const char *no, const char *tc, double net, double tax)
    {
        conn().execute(QStringLiteral("delete from bill where billno = ? and tc = ?"),
                       {QLatin1String(no), QLatin1String(tc)});
        conn().execute(
            QStringLiteral("insert into bill (billno, tc, date, ramt, staxamt) values (?, ?, ?, ?, ?)"),
            {QLatin1String(no), QLatin1String(tc), QDateTime(QDate(2024, 3, 15), QTime(0, 0)), net, tax});
    }
    // A bill edited twice: 100/5, then 120/5, now 120/7.
    void editTwice()
    {
        // Each copy must be taken before the next putBill, which deletes the row: the history then
        // holds 100/5 and 120/5, while 120/7 is found in the live bill alone.
        putBill("B'1", "SA", 100, 5);
        copyBillToHistory(conn(), QStringLiteral("B'1"), QStringLiteral("SA"));
        putBill("B'1", "SA", 120, 5);
        copyBillToHistory(conn(), QStringLiteral("B'1"), QStringLiteral("SA"));
        putBill("B'1", "SA", 120, 7);
        // Another bill of the same number under another code.
        putBill("B'1", "SR", 999, 0);
    }
};

} // namespace

TEST_P(BillHistory, TheReportListsBothVersionsWithTheMachineAndTheBillsOwnAmount)
{
    editTwice();
    const QDate today = QDate::currentDate();
    // The range is matched against the day of the copying: the bill itself is dated 2024 and would
    // fall outside it.
    const QList<BillCopy> copies = modifiedBills(conn(), today, today);
    ASSERT_EQ(copies.size(), 2);
    // The newest copy comes first: 120/5 is version 1.1 and the older 100/5 is version 1.
    EXPECT_EQ(versionText(copies.at(0).version), "1.1");
    EXPECT_EQ(versionText(copies.at(1).version), "1");
    for (const BillCopy &c : copies) {
        EXPECT_EQ(c.tc, "SA");
        EXPECT_EQ(c.machine, "PHARMACY-PC");
        EXPECT_EQ(c.user, "ANNA");
        // Both copies show the live amount of the SA bill. A match on the number alone could bring
        // in the 999 of the SR bill.
        EXPECT_DOUBLE_EQ(c.currentAmt, 120);
    }
    // A range whose start lies after its end gives an empty list, as does one that ends yesterday.
    EXPECT_TRUE(modifiedBills(conn(), today.addDays(1), today).isEmpty());
    EXPECT_TRUE(modifiedBills(conn(), today.addDays(-3), today.addDays(-1)).isEmpty());

    HistoryReportForm form;
    form.fromDate()->setValue(today);
    form.toDate()->setValue(today);
    QTest::mouseClick(form.showButton(), Qt::LeftButton);
    Grid *g = form.grid();
    ASSERT_EQ(g->rows(), 4); // heading, two copies, the empty row
    EXPECT_EQ(g->textMatrix(1, HistoryReportForm::BillNoCol), "B'1");
    EXPECT_EQ(g->textMatrix(1, HistoryReportForm::MachineCol), "PHARMACY-PC");
    EXPECT_EQ(g->textMatrix(1, HistoryReportForm::CurrentCol), "120.00");
    EXPECT_EQ(g->textMatrix(2, HistoryReportForm::NetCol), "100.00");
    EXPECT_EQ(g->textMatrix(2, HistoryReportForm::VersionCol), "1");
    EXPECT_FALSE(form.showButton()->isEnabled());
    // Row 3 is the empty last row, with no bill to open, so the result is null. Row 1 gives a
    // window that the test owns and deletes.
    EXPECT_EQ(form.openVersions(3), nullptr);
    QWidget *versions = form.openVersions(1);
    ASSERT_NE(versions, nullptr);
    delete versions;

    const Recordset printed = historyPrintRows(copies);
    EXPECT_EQ(printed.recordCount(), 2);
    // Six widths of which two are above zero give two columns: a width of 0 leaves its column out
    // of the print.
    EXPECT_EQ(historyPrintColumns({12, 12, 0, 0, 0, 0}).size(), 2);
}

TEST_P(BillHistory, TheVersionsMarkOnlyTheAmountsThatDiffer)
{
    editTwice();
    const BillVersions v = billVersions(conn(), QStringLiteral("B'1"), QStringLiteral("SA"));
    ASSERT_TRUE(v.now.exists);
    EXPECT_DOUBLE_EQ(v.now.taxAmt, 7);
    ASSERT_EQ(v.versions.size(), 2);
    // Version 0 is 120/5 against the live 120/7, so the tax alone differs. Version 1 has a net of
    // 100 where the later states have 120.
    EXPECT_FALSE(v.versions.at(0).netChanged);
    EXPECT_TRUE(v.versions.at(0).taxChanged);
    EXPECT_TRUE(v.versions.at(1).netChanged);

    BillVersionsForm form(QStringLiteral("B'1"), QStringLiteral("SA"));
    Grid *prev = form.previousGrid();
    const QColor mark = BillVersionsForm::markColour();
    // Row 0 is the heading, so version 0 stands in row 1 and version 1 in row 2.
    EXPECT_EQ(prev->cellBackColor(1, BillVersionsForm::TaxCol), mark);
    EXPECT_NE(prev->cellBackColor(1, BillVersionsForm::NetCol), mark);
    EXPECT_EQ(prev->cellBackColor(2, BillVersionsForm::NetCol), mark);
    EXPECT_EQ(form.currentGrid()->cellBackColor(1, BillVersionsForm::TaxCol), mark);
    EXPECT_EQ(prev->textMatrix(1, BillVersionsForm::MachineCol), "PHARMACY-PC");

    // The other code's bill has no copies.
    EXPECT_TRUE(billVersions(conn(), QStringLiteral("B'1"), QStringLiteral("SR")).versions.isEmpty());
}

TEST_P(BillHistory, ACounterSetAnewGivesTheNextNumberFromIt)
{
    createDefaultCounters(conn());
    // The check returns the value in capitals and stores nothing; setRunningCounter does that in a
    // step of its own.
    const CounterValueCheck check =
        checkCounterValue(conn(), QStringLiteral("SRT"), QStringLiteral("srt0000100"));
    EXPECT_EQ(check.value, "SRT0000100");
    EXPECT_TRUE(check.doubts.isEmpty());
    setRunningCounter(conn(), QStringLiteral("SRT"), check.value);
    QString value;
    // The value set counts as already used, so 100 is followed by 101.
    EXPECT_EQ(getCounter(QStringLiteral("SRT"), value, {}, &conn()), "SRT0000101");

    EXPECT_EQ(checkCounterValue(conn(), QStringLiteral("SRT"), QStringLiteral("abc")).doubts.size(), 1);
    // 50 lies below the 100 just set and raises a doubt, while 200 lies above it and raises none.
    EXPECT_EQ(checkCounterValue(conn(), QStringLiteral("SRT"), QStringLiteral("SRT0000050")).doubts.size(),
              1);
    EXPECT_TRUE(
        checkCounterValue(conn(), QStringLiteral("SRT"), QStringLiteral("SRT0000200")).doubts.isEmpty());
}

TEST_P(BillHistory, TheCounterWindowAsksAndSetsTheChosenCounter)
{
    createDefaultCounters(conn());
    RunningCounterForm form;
    showActive(&form);
    // The expected message is queued before the call that shows it; here save stops because no
    // counter is chosen.
    prompt.expectMessage(QStringLiteral("Please select counter to change"));
    EXPECT_FALSE(form.save());

    QTest::mouseClick(form.changeButton(), Qt::LeftButton);
    EXPECT_TRUE(form.changePanel()->isVisible());
    form.option(QStringLiteral("optpurchasechallan"))->click();
    EXPECT_EQ(form.selectedLabel()->text(), "Purchase Challan");
    typeKeys(form.valueBox(), QStringLiteral("puc000040"));
    // Two messages in the order they appear: the question, answered with Yes, and then the
    // confirmation.
    prompt.expectMessage(QStringLiteral("ARE YOU SURE YOU WANT TO CHANGE THE COUNTER"), Answer::Yes);
    prompt.expectMessage(QStringLiteral("Data Updated Successfully"));
    EXPECT_TRUE(form.save());
    // The typed puc000040 is stored in capitals, under a name whose words stand in another order
    // than on the label.
    EXPECT_EQ(
        scalar(QStringLiteral("select count(*) from ccounter where name = 'Challan Purchase' and cvalue = "
                              "'PUC000040'")),
        1);
    EXPECT_FALSE(form.changePanel()->isVisible());
}

TEST_P(BillHistory, TheEditLockKeepsOneRowAndSwitchesAtOnce)
{
    EditLockForm form;
    EXPECT_FALSE(form.stopBox()->isChecked());
    form.stopBox()->setChecked(true);
    // Answering No must leave everything as it was: save returns false, no row is made and editing
    // stays allowed.
    prompt.expectMessage(QStringLiteral("Are you sure you want to Save Settings"), Answer::No);
    EXPECT_FALSE(form.save());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MasterSettings")), 0);
    EXPECT_TRUE(isEditAllowed(conn()));

    // The first pass creates the row, the second saves the same value again and the third turns it
    // off. The count stays at 1 throughout, so a save updates the row instead of adding one.
    for (const bool stop : {true, true, false}) {
        prompt.expectMessage(QStringLiteral("Are you sure you want to Save Settings"), Answer::Yes);
        form.stopBox()->setChecked(stop);
        EXPECT_TRUE(form.save());
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from MasterSettings")), 1);
        EXPECT_EQ(editStopSet(conn()), stop);
        // The level is changed with no new save or log-in between, so isEditAllowed must read it
        // afresh at each call.
        app().userLevel = UserLevel::User;
        EXPECT_EQ(isEditAllowed(conn()), !stop) << "a user is held by it";
        app().userLevel = UserLevel::Manager;
        EXPECT_TRUE(isEditAllowed(conn())) << "a manager passes it";
    }
    // A StopEdit of 2 reads as not set, so a value other than zero is not enough to lock editing.
    conn().execute(QStringLiteral("update MasterSettings set StopEdit = 2"));
    EXPECT_FALSE(editStopSet(conn()));
}

DRAV_DB_TEST_KINDS(BillHistory);
