// The whole-file check of the shop's SQLite file runs while the log-on dialog waits for the password: the
// dialog comes at once whatever the file's size, and nothing is written into the file until the check has
// passed. A damage only the check finds closes the dialog, typed or not, and the start is refused as it is
// for a file refused before it opened.
#include "RefusedDatabaseFixture.h"

#include "core/AppError.h"

#include <functional>
#include <sqlite3.h>

using namespace drav;
using namespace drav::test;

namespace {

class FileCheckTest : public RefusedDatabaseTest {};

TEST_P(FileCheckTest, ADamageOnlyTheCheckFindsClosesTheLogOnAndNothingIsWritten)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a damaged file is SQLite's; a server keeps its own pages";
    QString backup;
    SettingsPage settings;
    const QString path = shopFileWithABackup(&backup, &settings);
    // The item rows' first page: neither the start's reads nor the log-on read it, the check reads all.
    int root = 0;
    {
        auto shop = Connection::open({DbKind::Sqlite, path});
        SqlResult r = shop->run(QStringLiteral("select rootpage from sqlite_master where name = 'billtr'"));
        ASSERT_TRUE(r.next());
        root = r.value(0).toInt();
    }
    QByteArray bad = bytesOf(path);
    bad.replace(qsizetype(root - 1) * settings.pageSize, settings.pageSize,
                QByteArray(settings.pageSize, '\x5a'));
    writeBytes(path, bad);
    writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
    prompt.expectModal(QStringLiteral("LoginFrm"), [](QObject *f) {
        auto *login = static_cast<LoginForm *>(f);
        login->show();
        QTest::keyClicks(login->userBox(), InstallSettings::defaultManagerName());
        QTest::keyClick(login->userBox(), Qt::Key_Return);
        QTest::keyClicks(login->passwordBox(), InstallSettings::defaultManagerPassword());
        const int result = pressEnterToLogOn(login);
        EXPECT_TRUE(login->refused);
        EXPECT_FALSE(login->isVisible());
        EXPECT_TRUE(login->sessionId.isEmpty()) << "no log-on was recorded";
        return result;
    });
    const QString told = QStringLiteral("The database file %1 is damaged").arg(path);
    const qsizetype from = prompt.shown().size();
    // The refusal says nothing has been changed in the file: nothing lies beside it while it is read.
    startRefusedIntoTheForm(told, path, told, {}, {}, [&path] {
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-shm")));
    });
    expectLeftAsItWas(path, bad);
    ASSERT_GT(prompt.shown().size(), from + 1);
    EXPECT_EQ(prompt.shown().at(from), QStringLiteral("LoginFrm drav::LoginForm")) << "the log-on came first";
    EXPECT_TRUE(prompt.shown().at(from + 1).contains(QStringLiteral("Restore the last backup, ") + backup));
}

// Until the check has passed the shop's connection reads at once and holds every write back: the write
// waits for the check, and goes on once it passes; when the check refuses the file, the write is refused
// in the check's words and nothing is written. Its TEMP tables are its own.
TEST_P(FileCheckTest, WritesWaitForTheCheckAndReadsDoNot)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "the check is of an SQLite file";
    const QString path = shopFileIn(home());
    auto shop = Connection::open({DbKind::Sqlite, path});
    int asked = 0;
    bool passed = false;
    shop->holdWrites(
        [&] {
            ++asked;
            if (!passed) throw AppError(ErrGeneral, QStringLiteral("The check refused the file."));
        },
        [] { return false; });
    const auto headline = [&] {
        SqlResult r = shop->run(QStringLiteral("select value from systun where code = 'syhead1'"));
        return r.next() ? r.value(0).toString() : QStringLiteral("(none)");
    };
    const QString was = headline();
    EXPECT_FALSE(SchemaCatalogue::read(*shop).tableNames().isEmpty());
    EXPECT_EQ(asked, 0) << "a read does not wait, one of the catalogue neither";
    shop->execute(QStringLiteral("create temp table picked (code varchar(10))"));
    shop->execute(QStringLiteral("insert into picked (code) values ('A1')"));
    EXPECT_EQ(asked, 0) << "nor does the connection's own TEMP table";
    const struct {
        const char *what;
        std::function<void()> write;
    } writes[] = {
        {"an update",
         [&] { shop->execute(QStringLiteral("update systun set value = 'X' where code = 'syhead1'")); }},
        {"an insert",
         [&] { shop->execute(QStringLiteral("insert into igroup (code, name) values ('G9', 'X')")); }},
        {"a delete", [&] { shop->execute(QStringLiteral("delete from systun where code = 'syhead1'")); }},
        {"a new table", [&] { shop->execute(QStringLiteral("create table extra (x integer)")); }},
        {"a transaction", [&] { Transaction tx(*shop); }},
        {"a copy of the log", [&] { shop->run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).finish(); }},
        {"a header value", [&] { shop->execute(QStringLiteral("PRAGMA user_version = 7")); }},
    };
    const QByteArray before = bytesOf(path);
    int expected = 0;
    for (const auto &w : writes) {
        SCOPED_TRACE(w.what);
        try {
            w.write();
            ADD_FAILURE() << "written while held";
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("The check refused the file."));
        }
        EXPECT_EQ(asked, ++expected) << "the write asked the check";
        EXPECT_TRUE(shop->writesHeld());
    }
    EXPECT_EQ(headline(), was);
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(QFileInfo(path + QStringLiteral("-wal")).size(), 0) << "nothing went into the log either";
    passed = true;
    shop->execute(QStringLiteral("update systun set value = 'Sound' where code = 'syhead1'"));
    EXPECT_EQ(asked, expected + 1);
    EXPECT_FALSE(shop->writesHeld());
    EXPECT_EQ(headline(), QStringLiteral("Sound"));
    shop->execute(QStringLiteral("update systun set value = 'Again' where code = 'syhead1'"));
    EXPECT_EQ(asked, expected + 1) << "once passed, the check is not asked again";
}

} // namespace

DRAV_DB_TEST_KINDS(FileCheckTest);
