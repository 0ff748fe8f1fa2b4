/*
 * Runs the main window's menu commands by name and checks what opens, what is refused and what the
 * user is asked. A test logs a user on, builds its own MainWindow, queues the expected messages or
 * modal forms on prompt and only then calls runCommand, because the replies are needed while the
 * command is still running. Where a command's window is registered from outside, a small lambda
 * stands in for it and records the opening. Outcomes are read from the MDI area, the settings,
 * app() and those lambdas.
 */
#include "UiTest.h"
#include "core_rights/RightsFixture.h"

#include "admin/forms/MaintenanceGate.h"
#include "admin/forms/SettingsForm.h"
#include "core/db/DbAccess.h"
#include "core/db/QueryLog.h"
#include "core/rights/MenuTree.h"
#include "masters/forms/MasterCommands.h"
#include "shell/forms/MainWindow.h"
#include "shell/forms/QueryAnalyzerForm.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"
#include "ui/picklist/PickCommands.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace drav;
using drav::test::typeKeys;

class MenuCommandTest : public RightsTest {
protected:
    // Logs on before building the window, so that the constructor already finds a current user of
    // the wanted level. The name is the same for every level, so only the level can make a
    // difference between tests.
    std::unique_ptr<MainWindow> startFor(UserLevel level)
    {
        logOnAs(QStringLiteral("counter"), level);
        auto w = std::make_unique<MainWindow>();
        // No test here queues a reply to a question on closing, so the window is told not to ask
        // one.
        w->askOnClose = false;
        return w;
    }
    static int openWindows(MainWindow &w) { return int(w.mdiArea()->subWindowList().size()); }
};

// The commands that change data or settings, each reserved to managers wherever it is bound.
const char *const kManagerCommands[] = {"Mnugeneraltuning",
                                        "mnutuningsale",
                                        "mnupurchasetuning",
                                        "mnutuningsalereturn",
                                        "mnutuningpurchasereturn",
                                        "mnuledgertuning",
                                        "mnugenral",
                                        "mnuindex",
                                        "mnusetdrav",
                                        "mnubillsettings",
                                        "mnusetbillseries",
                                        "mnusetcounter",
                                        "mnuwindowsbillsetup",
                                        "mnudosbillestup",
                                        "WindowPrintSetUp",
                                        "mnuprofitmargin",
                                        "mnuRegionalSettings",
                                        "mnuimportdravolin",
                                        "mnuQuryAnalyser",
                                        "mnuruncommand",
                                        "mnuexpdata",
                                        "mnuclosingYear",
                                        "mnuSetRunningCounter",
                                        "mnuTable",
                                        "mnuusermaster",
                                        "mnuuserrihgt",
                                        "mnuuseractions",
                                        "mnusalebill",
                                        "mnupurbill",
                                        "mnuSaleret",
                                        "mnupurreturn",
                                        "mnuchallansale",
                                        "mnuchallanreceived"};

TEST_P(MenuCommandTest, AUserIsRefusedEveryCommandThatChangesDataOrSettings)
{
    // Each command is rebound to a handler that fails the test, so a command that slips past the
    // level check is reported by name even if it would have opened nothing.
    auto w = startFor(UserLevel::User);
    // Bound or not, the gate comes first, so a later area's form behind it stays closed to a user too.
    for (const char *n : kManagerCommands)
        w->setCommand(QString::fromLatin1(n), [n] { ADD_FAILURE() << "ran " << n; });
    for (const char *n : kManagerCommands) {
        const QString name = QString::fromLatin1(n);
        prompt.expectMessage(QStringLiteral("You need Manager password to access this option"));
        // This command gives a second message after the general one, and both must be queued in
        // the order they appear.
        if (name == QLatin1String("mnuruncommand"))
            prompt.expectMessage(QStringLiteral("ONLY USER HAVE RIGHT TO ACCESS THIS FILE"));
        EXPECT_FALSE(w->runCommand(name)) << n;
        // A refusal has to be spoken as well as returned: a queued message that was never shown
        // fails here.
        EXPECT_TRUE(prompt.allAnswered()) << n;
        EXPECT_EQ(openWindows(*w), 0) << n;
    }
    // The query analyzer command is among those refused, and for a manager it switches tracing on,
    // so tracing must still be off.
    EXPECT_EQ(app().debugSql, 0);
}

// The bill series and counter masters are reached from the menu beside "Settings for Billing".
TEST_P(MenuCommandTest, TheBillSeriesAndCounterMastersHaveAWayIn)
{
    auto w = startFor(UserLevel::Manager);
    registerMasterCommands(*w);
    // Only the first entry spells out std::pair; the element type of the list is deduced from it,
    // and the second entry relies on that.
    for (const auto &[item, caption] :
         {std::pair{"mnusetbillseries", "Bill Series"}, {"mnusetcounter", "Enter COUNTER"}}) {
        ASSERT_TRUE(w->menuItem(QString::fromLatin1(item))) << item;
        EXPECT_TRUE(w->isReachable(QString::fromLatin1(item))) << item;
        EXPECT_TRUE(w->runCommand(QString::fromLatin1(item))) << item;
        // Asserted rather than expected, because first() below must not be called on an empty
        // list.
        ASSERT_EQ(openWindows(*w), 1) << item;
        QWidget *form = w->mdiArea()->subWindowList().first()->widget();
        // Both masters open in the same kind of grid form, so the window title is what tells them
        // apart.
        EXPECT_EQ(form->objectName(), QStringLiteral("dbformgrid"));
        EXPECT_EQ(form->windowTitle(), QString::fromLatin1(caption));
        // The next pass again expects exactly one window, so this one has to be gone from the area
        // first.
        w->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
    }
}

TEST_P(MenuCommandTest, AManagerEditsASettingThroughTheTuningScreen)
{
    auto w = startFor(UserLevel::Admin);
    QString edited;
    // The callback plays the user while the form is up, and the value it returns stands for the
    // form's result.
    prompt.expectModal(QStringLiteral("systune"), [&edited](QObject *o) {
        auto *form = qobject_cast<SettingsForm *>(o);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("System Tuning..."));
        EXPECT_GT(form->grid()->rowCount(), 0);
        // The screen opened by this command must list only settings whose code begins with "sylm",
        // in either case.
        for (int r = 0; r < form->grid()->rowCount(); ++r)
            EXPECT_TRUE(
                form->grid()->item(r, 0)->text().startsWith(QStringLiteral("sylm"), Qt::CaseInsensitive));
        // The code is taken from whatever row comes first, so the test does not depend on one
        // particular setting. Column 0 holds the code and column 2 the value.
        edited = form->grid()->item(0, 0)->text();
        form->grid()->item(0, 2)->setText(QStringLiteral("edited 30"));
        form->okButton()->click();
        return form->result();
    });
    EXPECT_TRUE(w->runCommand(QStringLiteral("mnuledgertuning")));
    // Reading the setting back by its code shows that OK stored the typed value and did not just
    // close the form.
    EXPECT_EQ(settingValue(edited), QStringLiteral("edited 30"));
}

TEST_P(MenuCommandTest, PickCommandsStayDisabledUntilTheirWindowIsRegistered)
{
    auto w = startFor(UserLevel::Manager);
    // Nothing has been registered for these names on this window, so the menu item is disabled and
    // runCommand returns false. The ledger test below shows the item enabled once
    // registerPickCommand has been called.
    for (const char *n : {"mnuledger", "mnugroupledger", "mnustockledger"}) {
        EXPECT_FALSE(w->menuItem(QString::fromLatin1(n))->isEnabled()) << n;
        EXPECT_FALSE(w->runCommand(QString::fromLatin1(n))) << n;
    }
}

// "Delete Bills" opens the bill deletion form on both database kinds, so a bare window leaves it disabled
// until that form is registered, whatever the kind.
TEST_P(MenuCommandTest, DeleteBillsWaitsForItsFormOnBothDatabaseKinds)
{
    auto w = startFor(UserLevel::Manager);
    const QString name = QStringLiteral("mnudeletebill");
    EXPECT_FALSE(w->menuItem(name)->isEnabled());
    EXPECT_FALSE(w->runCommand(name));
    EXPECT_EQ(openWindows(*w), 0);
}

TEST_P(MenuCommandTest, AFormThatClosesItselfTakesItsFrameWithIt)
{
    auto w = startFor(UserLevel::Manager);
    const int before = openWindows(*w);
    // The form is handed over to the window by showChild and is not deleted here.
    auto *form = new QWidget;
    w->showChild(form);
    ASSERT_EQ(openWindows(*w), before + 1);
    // The inner form is closed, not its MDI frame; the frame has to follow by itself.
    form->close();
    // Outside a running event loop, processEvents does not deliver deferred deletes, so they are
    // sent explicitly. Without this the frame could still be counted below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(openWindows(*w), before);
}

TEST_P(MenuCommandTest, LedgerPicksAnAccountAndOpensItsWindowWithTheName)
{
    // Both names start with "Challan ", so the typed text must go one letter further: "challan r"
    // fits only "Challan Receive A/C".
    for (const char *code : {"CHALSALE", "CHALRECV"})
        test::rows::client(code)
            .name(code == QLatin1String("CHALSALE") ? "Challan Issue A/C" : "Challan Receive A/C")
            .insert(conn());
    auto w = startFor(UserLevel::User);
    QStringList opened;
    // The handler gets the code and the chosen row, keyed by column name. The name is trimmed so
    // that padding from the database does not affect the comparison.
    registerPickCommand(*w, QStringLiteral("mnuledger"), [&](const QString &code, const QVariantMap &row) {
        opened << code + QLatin1Char('|') + row.value(QStringLiteral("name")).toString().trimmed();
    });
    EXPECT_TRUE(w->menuItem(QStringLiteral("mnuledger"))->isEnabled());
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Choose Account"));
        typeKeys(f->grid(), QStringLiteral("challan r\r"));
        return f->result();
    });
    EXPECT_TRUE(w->runCommand(QStringLiteral("mnuledger")));
    EXPECT_EQ(opened, QStringList{QStringLiteral("CHALRECV|Challan Receive A/C")});

    // Left without a choice, nothing opens.
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        QTest::keyClick(f->findText(), Qt::Key_Escape);
        return f->result();
    });
    // The return value says that the command ran, not that something was chosen. The list
    // therefore still holds the one entry from the first pick.
    EXPECT_TRUE(w->runCommand(QStringLiteral("mnuledger")));
    EXPECT_EQ(opened.size(), 1);
}

TEST_P(MenuCommandTest, StockLedgerPicksAnItem)
{
    // The code "AMX" does not begin with "amox", so the item can only be found by its name, while
    // the handler must still receive the code.
    test::rows::item("AMX").name("Amoxycillin 500").insert(conn());
    auto w = startFor(UserLevel::User);
    QString opened;
    registerPickCommand(*w, QStringLiteral("mnustockledger"),
                        [&](const QString &code, const QVariantMap &) { opened = code; });
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Search Item"));
        typeKeys(f->grid(), QStringLiteral("amox\r"));
        return f->result();
    });
    EXPECT_TRUE(w->runCommand(QStringLiteral("mnustockledger")));
    EXPECT_EQ(opened, QStringLiteral("AMX"));
}

TEST_P(MenuCommandTest, QueryAnalyzerSwitchesTracingOnAndThenShowsTheStatements)
{
    auto w = startFor(UserLevel::Manager);
    // Runs before tracing is on and must not appear later. Its odd condition "descr = descr" is
    // the mark that the loop below searches for.
    execQuery(QStringLiteral("update systun set descr = descr where descr = descr and code = ?"),
              {QStringLiteral("x")});
    prompt.expectMessage(QStringLiteral("Query tracing is on"));
    // The command works as a switch: this first run sets debugSql to -1 and opens no window, the
    // second sets it back to 0 and shows what was recorded in between.
    EXPECT_TRUE(w->runCommand(QStringLiteral("mnuQuryAnalyser")));
    EXPECT_EQ(app().debugSql, -1);
    EXPECT_EQ(openWindows(*w), 0);
    // The only statement the test itself runs while tracing is on. Its value "syhead1" is bound to
    // a placeholder, so finding that text in the grid would mean values are being recorded.
    execQuery(QStringLiteral("update systun set descr = descr where code = ?"), {QStringLiteral("syhead1")});
    EXPECT_TRUE(w->runCommand(QStringLiteral("mnuQuryAnalyser")));
    EXPECT_EQ(app().debugSql, 0);
    ASSERT_EQ(openWindows(*w), 1);
    auto *form = qobject_cast<QueryAnalyzerForm *>(w->mdiArea()->subWindowList().first()->widget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->grid()->rowCount(), int(recentStatements().size()));
    // Newest first, with placeholders and never the values.
    ASSERT_GT(form->grid()->rowCount(), 0);
    EXPECT_TRUE(form->grid()->item(0, 0)->text().startsWith(QStringLiteral("update systun")));
    // Each with the time it ran; nothing from before tracing was switched on.
    EXPECT_FALSE(form->grid()->item(0, 1)->text().isEmpty());
    for (int r = 0; r < form->grid()->rowCount(); ++r)
        EXPECT_FALSE(form->grid()->item(r, 0)->text().contains(QStringLiteral("where descr = descr")));
    for (int r = 0; r < form->grid()->rowCount(); ++r)
        EXPECT_FALSE(form->grid()->item(r, 0)->text().contains(QStringLiteral("syhead1")));
}

// Commands with nothing to show say so instead of doing nothing.
TEST_P(MenuCommandTest, ErrorLogAndIndexingSayWhatTheyDid)
{
    auto w = startFor(UserLevel::Manager);
    app().errLogPath = home() + QStringLiteral("/Error.txt");
    // remove returns false when there is no such file, which does not matter here: the command
    // only has to find no log.
    QFile::remove(app().errLogPath);
    prompt.expectMessage(QStringLiteral("No error has been logged."));
    EXPECT_TRUE(w->runCommand(QStringLiteral("mnnuerrorlog")));
    prompt.expectMessage(QStringLiteral("Indexing completed."));
    EXPECT_TRUE(w->runCommand(QStringLiteral("mnuindex")));
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(MenuCommandTest, SetRunningCounterOpensOnlyAfterTwoYes)
{
    auto w = startFor(UserLevel::Manager);
    int opened = 0;
    registerRunningCounterTool(*w, [&] { ++opened; });
    // The pair No, Yes is left out because after a first No the second question is not asked.
    const struct {
        Answer first, second;
        int opens;
    } cases[] = {{Answer::No, Answer::No, 0}, {Answer::Yes, Answer::No, 0}, {Answer::Yes, Answer::Yes, 1}};
    for (const auto &c : cases) {
        opened = 0;
        prompt.expectMessage(QStringLiteral("Are You Authorized to Use This Option?"), c.first);
        // The second question is queued only when it will come; otherwise it would stay unanswered
        // and allAnswered would fail.
        if (c.first == Answer::Yes)
            prompt.expectMessage(QStringLiteral(" Are You Sure to Proceed?"), c.second);
        // Declining still counts as a command that ran, so true is expected in all three cases.
        EXPECT_TRUE(w->runCommand(QStringLiteral("mnuSetRunningCounter")));
        EXPECT_EQ(opened, c.opens);
        EXPECT_TRUE(prompt.allAnswered());
    }
}

TEST_P(MenuCommandTest, ImportOpensOnlyOnADatabaseWithoutBills)
{
    auto w = startFor(UserLevel::Manager);
    int opened = 0;
    registerImportTool(*w, [&] { ++opened; });
    // With no bill stored, the tool opens straight away and no message is queued.
    EXPECT_TRUE(w->runCommand(QStringLiteral("mnuimportdravolin")));
    EXPECT_EQ(opened, 1);
    // A single bill is enough to close the import; the count then stays at 1 from the first run.
    test::rows::bill("1", "SA").insert(conn());
    prompt.expectMessage(QStringLiteral("This is not the blank Database, so Data cannot be imported here."));
    EXPECT_TRUE(w->runCommand(QStringLiteral("mnuimportdravolin")));
    EXPECT_EQ(opened, 1);
}

// TEST_P only defines a test pattern in GoogleTest, so the tests above run only once this fixture
// is instantiated.
DRAV_DB_TEST_KINDS(MenuCommandTest);
