/*
 * Checks reading and writing of settings once the catalogue is registered, and which user levels
 * pass as manager. Reads through settingValue come from a cache in app().tun, writes go to systun
 * and the cache together, and loadTunVars or reloadTunVars fills the cache again from the table.
 * Many tests therefore change the table with plain SQL, which the cache does not notice, and then
 * compare both sides. The manager tests at the end use no settings at all, just the level held in
 * app().
 */
#include "SettingsFixture.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunRegistration.h"
#include "core/settings/TypedSettings.h"

#include <QFile>

using namespace drav;
using namespace drav::test;

class SettingsStore : public SettingsDbTest {
protected:
    // The base set-up has to come first, since registerAndLoad works on the database it provides.
    // Tests can then count on catalogue defaults such as S for syisbilltype.
    void SetUp() override
    {
        SettingsDbTest::SetUp();
        registerAndLoad();
    }
};

TEST_P(SettingsStore, AValueSetInAnyCaseIsReadBackAtTheNextLogin)
{
    for (const char *spelling : {"SYIMWARN", " syImWarn ", "syimwarn"}) {
        const QString value = QStringLiteral("E-") + QLatin1String(spelling).trimmed();
        setSettingValue(QLatin1String(spelling), value, &conn());
        EXPECT_EQ(settingValue("syimwarn"), value) << "the cache follows each write";

        auto other = openSecond();
        // Emptying the cache and loading it through a second connection stands for a new login:
        // the value can now come from nowhere but the table.
        app().tun.clear();
        reloadTunVars(other.get());
        EXPECT_EQ(settingValue(" SyImWaRn"), value);
    }
    EXPECT_EQ(scalar("select count(*) from systun where lower(trim(code)) = 'syimwarn'"), 1);
}

TEST_P(SettingsStore, UnregisteredCodesGiveTheDefaultAndCannotBeSet)
{
    EXPECT_EQ(settingValue("synosuchcode", "dflt"), "dflt");
    EXPECT_EQ(settingValue("synosuchcode"), "");
    EXPECT_FALSE(chkTunCode("synosuchcode"));
    EXPECT_TRUE(chkTunCode("SYLINKZU"));
    // A write does not create an unknown code. It throws, and the count below shows that no row
    // was left behind.
    EXPECT_THROW(setSettingValue("synosuchcode", "Y", &conn()), AppError);
    EXPECT_EQ(scalar("select count(*) from systun where code = 'synosuchcode'"), 0);
}

TEST_P(SettingsStore, FlagsReadThroughIsYes)
{
    struct FlagCase {
        const char *stored;
        bool yes;
    };
    // Blanks and case do not matter, but the word does: " y " and "True" are on, while "Yes" is
    // off.
    for (const FlagCase &c : {FlagCase{"Y", true}, FlagCase{" y ", true}, FlagCase{"True", true},
                              FlagCase{"N", false}, FlagCase{"", false}, FlagCase{"Yes", false}}) {
        setSettingValue("sylinkzu", QLatin1String(c.stored), &conn());
        EXPECT_EQ(settingOn("sylinkzu"), c.yes) << c.stored;
        EXPECT_EQ(isYes(settingValue("sylinkzu")), c.yes) << c.stored;
    }
    EXPECT_FALSE(settingOn("synosuchflag"));
}

TEST_P(SettingsStore, ANoteListGathersTheCodesRead)
{
    QStringList notes;
    settingValue("syisMRP", "Y", &notes);
    settingValue("syisPack", "Y", &notes);
    // Codes are noted in the order of reading and in the caller's spelling, not lowercased.
    EXPECT_EQ(notes, QStringList({"syisMRP", "syisPack"}));
}

TEST_P(SettingsStore, AWriteInsideARolledBackTransactionLeavesTheCacheAsTheDatabase)
{
    {
        // The transaction is never committed, so leaving this block rolls it back. Inside the
        // block the cache already shows C; afterwards it must return to S along with the row.
        Transaction tx(conn());
        setSettingValue("syisbilltype", "C", &conn());
        EXPECT_EQ(settingValue("syisbilltype"), "C");
    }
    EXPECT_EQ(settingValue("syisbilltype"), "S");
    EXPECT_EQ(tunRow("syisbilltype").value("value"), "S");
}

TEST_P(SettingsStore, ABatchOfEditsIsSavedWholeOrNotAtAll)
{
    saveTunEdits({{"syisbilltype", "C"}, {"SYHEAD2", "Main Road"}}, &conn());
    EXPECT_EQ(settingValue("syisbilltype"), "C");
    EXPECT_EQ(tunRow("syhead2").value("value"), "Main Road");

    // The first edit is valid and the second names an unknown code. The whole batch is refused, so
    // syisbilltype stays at C from the earlier save and does not become R.
    EXPECT_THROW(saveTunEdits({{"syisbilltype", "R"}, {"synosuchcode", "x"}}, &conn()), AppError);
    EXPECT_EQ(tunRow("syisbilltype").value("value"), "C");
    EXPECT_EQ(settingValue("syisbilltype"), "C");
}

TEST_P(SettingsStore, ARowDeletedOnAnotherPcIsWrittenAgainRatherThanLost)
{
    // The row is deleted behind the cache's back. Unlike an unknown code, a registered one gets
    // its row back on writing, description included.
    conn().execute("delete from systun where code = 'syhead3'");
    setSettingValue("syhead3", "Ward 4", &conn());
    EXPECT_EQ(tunRow("syhead3").value("value"), "Ward 4");
    EXPECT_EQ(tunRow("syhead3").value("descr"), "Address Line2");
}

TEST_P(SettingsStore, PasswordSettingsAreNeverReadableOrWritable)
{
    // Plain SQL is needed to fill these rows, because setSettingValue refuses the codes. Reading
    // gives an empty text even when the caller passes a default, so "x" must not come back either.
    conn().execute("update systun set value = 'hunter2' where code in ('sypass', 'symanpass')");
    reloadTunVars(&conn());
    EXPECT_TRUE(isSecretSetting(" SYPASS"));
    EXPECT_TRUE(isSecretSetting("symanpass"));
    EXPECT_FALSE(isSecretSetting("syhead1"));
    EXPECT_EQ(settingValue("sypass", "x"), "");
    EXPECT_EQ(settingValueFrom(conn(), "symanpass", "x"), "");
    EXPECT_THROW(setSettingValue("SyPass", "secret", &conn()), AppError);

    Recordset rows = settingsGridRows({}, &conn());
    // The two password rows are left out of the 381, and naming them explicitly, as below, does
    // not bring them in.
    EXPECT_EQ(rows.recordCount(), 379);
    EXPECT_FALSE(rows.find("code = 'sypass'"));
    EXPECT_TRUE(settingsGridRows({{}, {"sypass", "symanpass"}}, &conn()).isEmpty());
}

TEST_P(SettingsStore, TheGridShowsTheChosenRowsByDescription)
{
    // The first part of the filter is a pattern for the code, the second a list of codes.
    Recordset byPrefix = settingsGridRows({"syvp%", {}}, &conn());
    ASSERT_EQ(byPrefix.recordCount(), 7);
    byPrefix.moveFirst();
    EXPECT_EQ(byPrefix.text("descr"), "Ask for printing receipts");
    EXPECT_EQ(byPrefix.text("value"), "N");

    Recordset byCodes = settingsGridRows({{}, {"SYHEAD1", " syhead2"}}, &conn());
    ASSERT_EQ(byCodes.recordCount(), 2);
    byCodes.moveFirst();
    // Sorting is by description, not by the order asked for: "Address Line1" of syhead2 comes
    // before "Company Name" of syhead1.
    EXPECT_EQ(byCodes.text("descr"), "Address Line1");
}

TEST_P(SettingsStore, AnotherDatabaseIsReadDirectly)
{
    conn().execute("update systun set value = 'Z' where code = 'syisbilltype'");
    EXPECT_EQ(settingValue("syisbilltype"), "S");
    EXPECT_EQ(settingValueFrom(conn(), " SYISBILLTYPE", "d"), "Z");
    EXPECT_EQ(settingValueFrom(conn(), "synosuchcode", "d"), "d");
    conn().execute("update systun set value = NULL where code = 'syisbilltype'");
    // The default stands in for a missing row, not for a NULL value: the row exists, so the result
    // is empty and not "d".
    EXPECT_EQ(settingValueFrom(conn(), "syisbilltype", "d"), "");
}

TEST_P(SettingsStore, ARepeatedCodeIsOfferedForResetAndRegisteredAgain)
{
    // The trailing blank makes this a different stored text but the same setting, since codes are
    // compared trimmed and in lower case.
    conn().execute("insert into systun (code, descr, value) values ('syisbilltype ', 'copy', 'X')");
    const auto rows = [this] {
        return scalar("select count(*) from systun where lower(trim(code)) = 'syisbilltype'");
    };
    const Outcome asked = loadTunVars(&conn());
    ASSERT_TRUE(asked.asks());
    EXPECT_EQ(asked.question->text,
              "The following code is repeated in System Tunning (syisbilltype). Do you want to reset.");
    EXPECT_EQ(asked.question->defaultAnswer, Answer::No) << "Enter keeps the rows";
    EXPECT_EQ(settingValue("syisbilltype"), "S") << "the cache is whole before the question";
    // A question is answered by calling loadTunVars again with the answer filed under the
    // question's key. No leaves both rows and is not remembered, so a load without answers asks
    // again.
    Answers no;
    no.give(asked.question->key, Answer::No);
    EXPECT_FALSE(loadTunVars(&conn(), no).asks());
    EXPECT_EQ(rows(), 2);
    EXPECT_TRUE(loadTunVars(&conn()).asks()) << "offered again at the next load";
    Answers yes;
    yes.give(asked.question->key, Answer::Yes);
    EXPECT_TRUE(loadTunVars(&conn(), yes).done);
    // Only the copy goes; the setting keeps its row and value.
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(loadTunVars(&conn()).asks());
    registerAndLoad();
    EXPECT_EQ(settingValue("syisbilltype"), "S");
}

TEST_P(SettingsStore, AfterEveryLoadThePageSettingsAreRead)
{
    int reads = 0;
    // A read that finds the right value adds 1 and any other adds 100. The total of 2 thus shows
    // that the reload and the save each ran the callback once, with the cache already filled.
    setAfterTunLoad([&reads] { reads += settingValue("synolpp") == " 72" ? 1 : 100; });
    reloadTunVars(&conn());
    saveTunEdits({{"sytop", "1"}}, &conn());
    // The callback refers to the local variable reads, so it must be removed before this test
    // returns; a later load would otherwise write to a variable that is gone.
    setAfterTunLoad({});
    EXPECT_EQ(reads, 2);
}

TEST_P(SettingsStore, SqlTracingLogsEveryLookup)
{
    app().debugSql = -1;
    settingValue("syhead2");
    settingValue("synosuchcode", "d");
    app().debugSql = 0;
    QFile log(app().qryLogPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // A code that is found is logged with its description, an unknown one with the default handed
    // back.
    EXPECT_TRUE(text.contains("Tunning syhead2 Address Line1  value .")) << text.toStdString();
    EXPECT_TRUE(text.contains("Tunning synosuchcode Not Found in tunnig    value d"));
}

struct LevelCase {
    const char *role; // as stored in userrole
    UserLevel level;
    bool manager;
};

class ManagerGate : public HomeTest, public ::testing::WithParamInterface<LevelCase> {};

// The stored role reads as its level, trimmed and in any case; any other text is an ordinary user.
TEST_P(ManagerGate, AcceptsManagersAndAdminsOnly)
{
    // chkManager takes no argument, so the level has to be placed in app() before it is asked.
    app().userLevel = userLevelFrom(QLatin1String(GetParam().role));
    EXPECT_EQ(app().userLevel, GetParam().level);
    EXPECT_EQ(chkManager(), GetParam().manager);
    // The text written for a level must read back as the same level.
    EXPECT_EQ(userLevelFrom(userLevelText(GetParam().level)), GetParam().level);
}

// MANAGERS guards against matching by prefix: the whole word has to fit, or the user counts as
// ordinary.
INSTANTIATE_TEST_SUITE_P(Levels, ManagerGate,
                         ::testing::Values(LevelCase{" manager ", UserLevel::Manager, true},
                                           LevelCase{"Admin", UserLevel::Admin, true},
                                           LevelCase{"MANAGER", UserLevel::Manager, true},
                                           LevelCase{"USER", UserLevel::User, false},
                                           LevelCase{"", UserLevel::User, false},
                                           LevelCase{"MANAGERS", UserLevel::User, false},
                                           LevelCase{"CLERK", UserLevel::User, false}));

DRAV_DB_TEST_KINDS(SettingsStore);
