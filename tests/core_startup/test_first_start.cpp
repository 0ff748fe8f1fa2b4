/*
 * Tests what an installation keeps between starts: the users' passwords, the hours they may log
 * on, the private settings file and the connection file. The tests of the fixture work on a
 * database through conn() and on the one settings file at InstallSettings::path(), which a missing
 * file makes load() create. Two of them stand a folder at that path to make writing fail, and have
 * to remove it before anything can be stored there. The ConnectionFileTest cases need no database:
 * they write the connection file into a temporary folder, read it back and, for relative names,
 * read a copy of it from a second folder.
 */
#include "StartupFixture.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/ConnectionFile.h"
#include "core/db/Conninfo.h"
#include "core/db/DbAccess.h"
#include "core/formula/TemplateQuery.h"
#include "core/startup/Login.h"
#include "core/startup/Passwords.h"
#include "core/startup/Prepare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <functional>

using namespace drav;

class FirstStartTest : public StartupTest {
protected:
    // Reads lpass straight from userrole, past the log-on code, so a test sees whether the text
    // lies there in clear or hashed.
    QString storedPassword(const QString &user)
    {
        return lookupValue(QStringLiteral("username"), user, QStringLiteral("userrole"),
                           QStringLiteral("lpass"), {}, {}, &conn());
    }
    // Handed to tryLogin in place of the real time, so no result depends on the hour at which the
    // tests run.
    const QDateTime ten{QDate(2026, 12, 16), QTime(10, 0)};
};

TEST_P(FirstStartTest, APasswordStoredInClearIsHashedAtItsFirstGoodLogOn)
{
    // Inserted by SQL because the password must lie in the table in clear; a user made by addUser
    // gets a hash.
    conn().execute(
        QStringLiteral("insert into userrole (username, role, lpass) values ('OLDHAND', 'USER', 'Plain9')"));
    EXPECT_EQ(tryLogin(conn(), QStringLiteral("OLDHAND"), QStringLiteral("wrong"), ten).outcome,
              LoginResult::BadPassword);
    EXPECT_EQ(storedPassword(QStringLiteral("OLDHAND")), QStringLiteral("Plain9"))
        << "a refused log-on changes nothing";

    // The name has a trailing blank and the password a leading one, both in other letter case than
    // stored, and still match. This first good log-on is also what replaces the clear text by its
    // hash.
    EXPECT_EQ(tryLogin(conn(), QStringLiteral("oldhand "), QStringLiteral(" plain9"), ten).outcome,
              LoginResult::Ok);
    const QString stored = storedPassword(QStringLiteral("OLDHAND"));
    EXPECT_TRUE(isPasswordHash(stored)) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("plain9"), Qt::CaseInsensitive));
    // From here the password is checked against the hash, so capitals passing shows that the hash
    // too is indifferent to letter case, and "plain8" failing that it still tells passwords apart.
    EXPECT_EQ(tryLogin(conn(), QStringLiteral("OLDHAND"), QStringLiteral("PLAIN9"), ten).outcome,
              LoginResult::Ok);
    EXPECT_EQ(tryLogin(conn(), QStringLiteral("OLDHAND"), QStringLiteral("plain8"), ten).outcome,
              LoginResult::BadPassword);
}

TEST_P(FirstStartTest, TheLogOnKeepsTheOneHoursRuleAndABlankEndRunsToTheEndOfTheDay)
{
    addUser(QStringLiteral("NIGHT"), QStringLiteral("night1"));
    // The hours run from 9 AM to 11 with no AM or PM. Were the end taken as 11 AM, 14:00 would lie
    // past it and be refused; 14:00 and 23:00 pass, while 8:00, before the start, does not.
    conn().execute(QStringLiteral("update userrole set fromHH=9, fromMM=0, toHH=11, toMM=0, fromStatus='AM', "
                                  "toStatus=NULL where username='NIGHT'"));
    const auto at = [&](int h) {
        return tryLogin(conn(), QStringLiteral("NIGHT"), QStringLiteral("night1"),
                        QDateTime(QDate(2026, 12, 16), QTime(h, 0)))
            .outcome;
    };
    EXPECT_EQ(at(8), LoginResult::Restricted);
    EXPECT_EQ(at(14), LoginResult::Ok) << "an end with no AM or PM falls on the next day";
    EXPECT_EQ(at(23), LoginResult::Ok);
}

TEST_P(FirstStartTest, EachInstallationDrawsItsOwnMaintenanceKeyIntoAPrivateFile)
{
    const QString ini = InstallSettings::path();
    // The file must be missing at the outset, or the key read below could be one kept from before
    // and not one drawn by load().
    ASSERT_FALSE(QFile::exists(ini));
    const InstallSettings first = InstallSettings::load();
    // A drawn key has six digits, from 100000 to 999999.
    EXPECT_GE(first.maintenanceKey, 100000);
    EXPECT_LT(first.maintenanceKey, 1000000);
    ASSERT_TRUE(QFile::exists(ini));
    EXPECT_EQ(QFile::permissions(ini) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    EXPECT_EQ(InstallSettings::load().maintenanceKey, first.maintenanceKey) << "kept once drawn";
    EXPECT_EQ(first.managerName, InstallSettings::defaultManagerName());

    // A key set by the administrator is used as it is; another installation draws another.
    {
        // The block ends the life of this QSettings, which writes its pending values when
        // destroyed; the load() after it therefore finds 424242 on the disk.
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("maintenance/key"), 424242);
    }
    EXPECT_EQ(InstallSettings::load().maintenanceKey, 424242);
    QFile::remove(ini);
    EXPECT_NE(InstallSettings::load().maintenanceKey, 424242);
}

// A folder standing where the PC's settings file goes (made by hand, or by a copy gone wrong): every write
// is refused in words that name it, and no read or write changes its mode.
TEST_P(FirstStartTest, AFolderWhereThePCsSettingsFileGoesIsRefusedInWordsAndKeepsItsMode)
{
    const QString ini = InstallSettings::path();
    // mkdir fails where a file of the name stands, so a settings file left there has to go first.
    QFile::remove(ini);
    ASSERT_TRUE(QDir().mkdir(ini));
    const QFileDevice::Permissions mode = QFile::permissions(ini);
    // A folder is entered by its execute bit, which a private file's mode of read and write would
    // take away. The bit is required here so that the comparisons of the mode below can show such
    // a change.
    ASSERT_TRUE(mode & QFileDevice::ExeOwner);
    const struct {
        const char *what;
        std::function<void()> write;
    } writes[] = {
        {"an entry stored",
         [] { InstallSettings::store(QStringLiteral("errorreport/url"), QStringLiteral("x")); }},
        {"an entry removed", [] { InstallSettings::remove(QStringLiteral("errorreport/url")); }},
    };
    for (const auto &w : writes) {
        SCOPED_TRACE(w.what);
        try {
            w.write();
            // Records the failure without leaving the test, so the mode is still compared and the
            // other write still tried.
            ADD_FAILURE() << "written over a folder";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().contains(ini)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("a folder of that name stands in its place")))
                << e.message().toStdString();
        }
        EXPECT_EQ(QFile::permissions(ini), mode);
    }
    // Reading is not refused as writing is: the entry comes back empty, and load() still gives a
    // usable key though it has nowhere to keep it.
    EXPECT_EQ(InstallSettings::value(QStringLiteral("errorreport/url")), QString());
    EXPECT_GT(InstallSettings::load().maintenanceKey, 0);
    EXPECT_EQ(QFile::permissions(ini), mode) << "nor a read";
    EXPECT_TRUE(QFileInfo(ini).isDir());
    // rmdir removes only an empty folder, so its success also shows that no write left anything
    // inside.
    ASSERT_TRUE(QDir().rmdir(ini));
}

TEST_P(FirstStartTest, TheDefaultManagerMustLeaveTheInitialPassword)
{
    const QString manager = InstallSettings::defaultManagerName();
    const QString initial = InstallSettings::defaultManagerPassword();
    addUser(QStringLiteral("ASHA"), initial); // another user with the same text is not the default manager
    EXPECT_TRUE(mustChangeInitialPassword(conn(), manager, manager, initial));
    // The manager is recognised in small letters and with a blank after the name, as the log-on
    // itself accepts a name.
    EXPECT_TRUE(mustChangeInitialPassword(conn(), manager.toLower() + QLatin1Char(' '), manager, initial));
    EXPECT_FALSE(mustChangeInitialPassword(conn(), QStringLiteral("ASHA"), manager, initial));

    // Starts as true so that the false expected after the refusal can only have been set by the
    // call.
    bool changed = true;
    // The initial password in small letters is no new password, since a log-on ignores letter
    // case; it is refused like the same text.
    EXPECT_EQ(changeInitialPassword(conn(), manager, initial, initial, initial.toLower(), initial.toLower(),
                                    &changed),
              QStringLiteral("The new password must differ from the initial manager password."));
    EXPECT_FALSE(changed);
    EXPECT_EQ(changeInitialPassword(conn(), manager, initial, initial, QStringLiteral("Pharma7"),
                                    QStringLiteral("Pharma7"), &changed),
              QStringLiteral("Password Changed Successfully."));
    EXPECT_TRUE(changed);
    EXPECT_FALSE(mustChangeInitialPassword(conn(), manager, manager, initial));
}

TEST_P(FirstStartTest, ClearPasswordSettingsMoveToThePrivateFileAtStart)
{
    conn().execute(QStringLiteral("update systun set value = 'Hunter2Secret' where code = 'symanpass'"));
    conn().execute(QStringLiteral("update systun set value = 'Hunter3Secret' where code = 'sypass'"));
    // The statements pass the word check, so only an empty row keeps the secret.
    const QStringList pastTheWords = {
        QStringLiteral("select max(value) from systun where code = 'sy' || 'pass'"),
        QStringLiteral("select max(value) from systun where lower(code) like "
                       "'sypas%'")};
    // One statement joins the code from 'sy' and 'pass', the other finds it by the pattern
    // 'sypas%'. Neither spells the whole code, so readsSecrets() answers false for both.
    for (const QString &sql : pastTheWords)
        EXPECT_FALSE(TemplateQuery::readsSecrets(sql)) << sql.toStdString();
    // A private file that cannot be written leaves the secrets where they were: nothing is lost.
    QFile::remove(InstallSettings::path());
    ASSERT_TRUE(QDir().mkdir(InstallSettings::path()));
    EXPECT_THROW(clearSecretSettings(conn()), AppError);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from systun where value like 'Hunter%'")), 2);
    // The folder has to go before the next step, or prepareDatabase() would meet the same refusal
    // when it moves the two values.
    ASSERT_TRUE(QDir().rmdir(InstallSettings::path()));
    test::expectQuiet(prepareDatabase(conn()));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from systun where value like 'Hunter%'")), 0);
    EXPECT_GT(scalar(QStringLiteral("select count(*) from systun where value is not null")), 0)
        << "other settings keep their values";
    EXPECT_EQ(InstallSettings::value(QStringLiteral("settings/symanpass")), QStringLiteral("Hunter2Secret"));
    EXPECT_EQ(InstallSettings::value(QStringLiteral("settings/sypass")), QStringLiteral("Hunter3Secret"));
    // In Qt's permission bits 0x0070 is the group and 0x0007 everybody else, so a result of 0
    // leaves the file to its owner alone.
    EXPECT_EQ(QFile::permissions(InstallSettings::path()) & 0x0077, 0);
    // The two statements that passed the word check are now run, and give an empty text because
    // the rows they reach hold no value any more.
    TemplateQuery query(conn());
    for (const QString &sql : pastTheWords)
        EXPECT_EQ(query.firstValue(sql, {}), QString()) << sql.toStdString();
}

DRAV_DB_TEST_KINDS(FirstStartTest);

TEST(ConnectionFileTest, ATextHoldingAPasswordIsNotWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DRAVCONN.txt"));
    // Both are valid conninfo texts. The second has blanks around the equals sign and a quoted
    // value with a blank in it, so a search for "password=" alone would miss it.
    for (const char *text :
         {"host=db dbname=shop password=Hunter2", "host=db password = 'a b' dbname=shop"}) {
        try {
            writeConnectionFile(path, {DbKind::Postgres, QString::fromLatin1(text)});
            FAIL() << text;
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), passwordInConnectionText());
        }
        // The refusal comes before the file is opened for writing: not even an empty one is left.
        EXPECT_FALSE(QFile::exists(path));
    }
    writeConnectionFile(path, {DbKind::Postgres, QStringLiteral("host=db dbname=shop user=pharmacy")});
    EXPECT_TRUE(QFile::exists(path));
    // An SQLite path is a file name, whatever it reads like.
    writeConnectionFile(path, {DbKind::Sqlite, dir.filePath(QStringLiteral("password=x.db"))});
}

// The default database inside the application folder is named relative to it, so a copied folder opens its
// own database; one elsewhere keeps its whole path, and a file an older release wrote whole still opens.
TEST(ConnectionFileTest, ADatabaseInsideTheFolderIsNamedRelativeToItAndACopyOpensItsOwn)
{
    // Two sibling folders play an installation and its copy. No database file is made in either,
    // nor is the shared folder: the cases are about names only, and writing or reading the
    // connection file opens no database.
    QTemporaryDir root;
    const QString first = root.filePath(QStringLiteral("counter1"));
    const QString copy = root.filePath(QStringLiteral("counter2"));
    const QString elsewhere = root.filePath(QStringLiteral("shared/shop.db"));
    ASSERT_TRUE(QDir().mkpath(first));
    ASSERT_TRUE(QDir().mkpath(copy));
    // Trimming drops the line end. A file that cannot be opened gives an empty text, which equals
    // none of the expected lines.
    const auto readLine = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    };
    const struct {
        const char *what;
        QString database;  // as the connection form hands it
        QString stored;    // the line in the file
        QString copyOpens; // the database the same file opens from the copied folder
    } cases[] = {
        {"the default database", first + QStringLiteral("/dravolin.db"),
         QStringLiteral("dravolin.db||SQLITE||"), copy + QStringLiteral("/dravolin.db")},
        {"one in a folder of its own inside", first + QStringLiteral("/data/./shop.db"),
         QStringLiteral("data/shop.db||SQLITE||"), copy + QStringLiteral("/data/shop.db")},
        {"one outside the folder", elsewhere, elsewhere + QStringLiteral("||SQLITE||"), elsewhere},
    };
    // Traced for the second case: counter1/data/./shop.db is stored as data/shop.db, which reads
    // back as counter1/data/shop.db in the first folder and as counter2/data/shop.db in the copy.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = first + QStringLiteral("/DRAVCONN.txt");
        writeConnectionFile(path, {DbKind::Sqlite, c.database});
        EXPECT_EQ(readLine(path), c.stored);
        const std::optional<ConnectionSpec> read = readConnectionFile(path);
        ASSERT_TRUE(read);
        // What is read back is the tidied path, without the "/./" of the second case, hence the
        // cleaned path on the other side.
        EXPECT_EQ(read->text, QDir::cleanPath(c.database));
        // QFile::copy does not overwrite, so the file copied for the case before must go; in the
        // first round there is none and the result is of no interest.
        QFile::remove(copy + QStringLiteral("/DRAVCONN.txt"));
        ASSERT_TRUE(QFile::copy(path, copy + QStringLiteral("/DRAVCONN.txt")));
        EXPECT_EQ(readConnectionFile(copy + QStringLiteral("/DRAVCONN.txt"))->text, c.copyOpens);
    }
    // A file written whole by an older release keeps its database; a server's conninfo is left as typed.
    QFile old(first + QStringLiteral("/DRAVCONN.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
    old.write((first + QStringLiteral("/dravolin.db||SQLITE||\n")).toUtf8());
    // Closing flushes the buffered line to the disk, where readConnectionFile() looks for it.
    old.close();
    EXPECT_EQ(readConnectionFile(old.fileName())->text, first + QStringLiteral("/dravolin.db"));
    writeConnectionFile(old.fileName(),
                        {DbKind::Postgres, QStringLiteral("host=db dbname=shop user=pharmacy")});
    EXPECT_EQ(readLine(old.fileName()), QStringLiteral("host=db dbname=shop user=pharmacy||POSTGRES||"));
}
