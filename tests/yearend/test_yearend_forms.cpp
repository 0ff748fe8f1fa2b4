/*
 * Drives the year closing and close data windows through key presses, with the expected prompts
 * queued beforehand, and checks the result in the database. Both tests start from the same small
 * stock, whose balance of 70 is the figure each closing must carry forward. One test closes into a
 * separate new database, the other closes inside the current one after reaching its window through
 * the hub. The second also changes the named form openers, which are shared beyond the test, so it
 * clears them before and after.
 */
#include "UiTest.h"
#include "YearEndFixture.h"

#include "admin/forms/AdminToolCommands.h"
#include "admin/forms/CloseDataForm.h"
#include "admin/forms/MaintenanceHubForm.h"
#include "admin/forms/YearClosingForm.h"
#include "core/db/ConnectionFile.h"
#include "core/db/TableBuilder.h"
#include "core/formstate/NamedForms.h"
#include "shell/forms/MainWindow.h"
#include "ui/controls/DateBox.h"
#include "ui/dialogs/ReauthDialog.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

using namespace drav;

namespace {

class YearEndFormsTest : public YearEndTest {
protected:
    // Sends Space to whichever widget holds the focus, not to the button directly, so the press
    // also depends on the button accepting focus. The window must be active first, because
    // focusWidget() is null without an active window.
    static void press(QPushButton *b)
    {
        b->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    // Leaves a balance of 70 in batch B1: 100 bought on 1 March less 30 sold on 31 March. The sale
    // is at 23:59 so that a closing up to 31 March must take in the whole day; a cut at midnight
    // would give 100.
    void fillStock()
    {
        addItem(QStringLiteral("A"), QStringLiteral("Amoxy 250"), QStringLiteral("Y"), 5, 10);
        addBill(QStringLiteral("P1"), QStringLiteral("PU"), QStringLiteral("R"), at(2026, 3, 1),
                {{.icode = "A", .batch = "B1", .qty = 100, .ri = "R", .mrp = 12, .packing = 10}});
        addBill(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral("C"), at(2026, 3, 31, 23, 59),
                {{.icode = "A", .batch = "B1", .qty = 30}});
    }
};

// The closing window: the run asks first, and after Yes the new database holds the opening stock and the
// log is written; choosing the same database again tells it whole and refuses a second closing into it.
TEST_P(YearEndFormsTest, YearClosingRunsAfterTheQuestion)
{
    fillStock();
    // The new database is an SQLite file whatever kind conn() is.
    const QString path = home() + QStringLiteral("/newyear.db");
    {
        // The block ends this connection before the form opens the same file.
        auto fresh = Connection::open({DbKind::Sqlite, path});
        test::expectQuiet(upgradeSchema(*fresh));
        createDefaultData(fresh.get());
    }
    // openNew() takes no path, so the file's location is put in the connection file first.
    writeConnectionFile(connectionFilePath(QString::fromLatin1(kExportConnFileName)), {DbKind::Sqlite, path});
    YearClosingForm form(conn());
    test::showActive(&form);
    EXPECT_EQ(form.tables()->findItems(QStringLiteral("BILLTR"), Qt::MatchFixedString).size(), 1);
    // Expectations are queued before the press because the prompt comes up while the press is
    // still being handled.
    prompt.expectMessage(QStringLiteral("Choose the new database"));
    press(form.closeYearButton());

    ASSERT_TRUE(form.openNew());
    form.dateBox()->setValue(QDate(2026, 3, 31));
    prompt.expectMessage(QStringLiteral(" Do you want to export close year ?"), Answer::No);
    press(form.closeYearButton());
    // Answering No must leave the new database without items.
    EXPECT_EQ(Connection::open({DbKind::Sqlite, path})->run(QStringLiteral("select * from item")).next(),
              false);

    prompt.expectMessage(QStringLiteral(" Do you want to export close year ?"), Answer::Yes)
        .expectMessage(QStringLiteral("Data Export Successfully."))
        .expectMessage(QStringLiteral("Translog.log file."));
    press(form.closeYearButton());
    auto next = Connection::open({DbKind::Sqlite, path});
    // The opening stock is the CO row: 100 - 30 = 70.
    SqlResult r = next->run(QStringLiteral("select qty from billtr where tc = 'CO' and icode = 'A'"));
    ASSERT_TRUE(r.next());
    EXPECT_EQ(toNumber(r.value(0)), 70);
    // Ends the read so that no open statement holds the SQLite file when the form chooses it
    // again.
    r.finish();

    // Chosen again, the new year is told it holds the old year whole; it takes no second closing.
    prompt.expectMessage(QStringLiteral("it holds every document of the old year dated after that day"));
    // Choosing the filled database still succeeds, with a message; the refusal comes only when the
    // closing is pressed.
    EXPECT_TRUE(form.openNew());
    prompt.expectMessage(QStringLiteral("a new closing needs a fresh database"));
    press(form.closeYearButton());
}

// Close Data is reached through the hub once its window is registered; Show fixes the day and allows the
// closing, Refresh clears the preview once, and Close Data closes up to the day.
TEST_P(YearEndFormsTest, CloseDataFromTheHub)
{
    fillStock();
    conn().execute(QStringLiteral("insert into Split_Date_Setting (IsAutoSplit, DateUpTo) values (0, ?)"),
                   {at(2026, 4, 1)});
    // With no opener under this name the hub's button must be disabled, so anything registered
    // earlier is cleared first.
    setNamedFormOpener(QStringLiteral("frmclosedata"), {});
    {
        MaintenanceHubForm hub(conn(), [] {});
        EXPECT_FALSE(hub.button(QStringLiteral("btnclose"))->isEnabled());
    }
    MainWindow window;
    window.askOnClose = false;
    registerAdminToolCommands(window);
    // A new hub is built after the registration, so the test doesn't depend on an open hub
    // noticing it.
    MaintenanceHubForm hub(conn(), [] {});
    test::showActive(&hub);
    ASSERT_TRUE(hub.button(QStringLiteral("btnclose"))->isEnabled());
    // The handler types the password into the modal dialog and hands back the dialog's own result.
    prompt.expectModal(QStringLiteral("passwdfrm"), [](QObject *o) {
        auto *d = qobject_cast<ReauthDialog *>(o);
        QTest::keyClicks(d->password(), QStringLiteral("right1"));
        QTest::keyClick(d->password(), Qt::Key_Return);
        return d->result();
    });
    press(hub.button(QStringLiteral("btnclose")));
    CloseDataForm *form = window.findChild<CloseDataForm *>();
    ASSERT_TRUE(form);
    test::showActive(form);

    EXPECT_FALSE(form->closeButton()->isEnabled());
    form->dateBox()->setValue(QDate(2026, 3, 31));
    press(form->showButton());
    ASSERT_EQ(form->grid()->rowCount(), 1);
    EXPECT_EQ(form->grid()->item(0, 3)->text(), QStringLiteral("70"));
    // The leading space belongs to the expected header text.
    EXPECT_EQ(form->grid()->horizontalHeaderItem(12)->text(), QStringLiteral(" company"));
    EXPECT_TRUE(form->dateBox()->isReadOnly());
    EXPECT_TRUE(form->closeButton()->isEnabled());

    press(form->refreshButton());
    // Refresh blanks the first row's cell but keeps the item, which is read here.
    EXPECT_EQ(form->grid()->item(0, 0)->text(), QString());
    EXPECT_FALSE(form->closeButton()->isEnabled());
    EXPECT_FALSE(form->refreshButton()->isEnabled());
    EXPECT_FALSE(form->dateBox()->isReadOnly());

    // Refresh disabled Close Data again, so the day must be shown once more before closing.
    press(form->showButton());
    prompt.expectMessage(QStringLiteral("Task Completed Successfully"));
    press(form->closeButton());
    // Both bills fall on or before 31 March, so none remain, and their balance survives only as
    // the CO row of 70.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from bill")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select qty from billtr where tc = 'CO'")), 70);
    // The opener registration would otherwise outlast the window, which is local to this test.
    setNamedFormOpener(QStringLiteral("frmclosedata"), {});
}

} // namespace

// Instantiates the parameterised tests; without it the TEST_P bodies would never run.
DRAV_DB_TEST_KINDS(YearEndFormsTest);
