// The whole-file check of the shop's SQLite file runs while the log-on dialog waits for the password and on
// behind the main window: the dialog, the main window and the first save come at once whatever the file's
// size, and nothing is written into the file itself until the check has passed (the saves wait in its log). A
// damage the check finds before the log-on closes the dialog, typed or not, and the start is refused as it is
// for a file refused before it opened; found behind the main window, it refuses every save in the same words.
#include "RefusedDatabaseFixture.h"

#include "core/AppError.h"
#include "core/db/WriteHold.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/ShopDatabase.h"
#include "core/startup/ShopFileCheck.h"
#include "core/startup/SqliteFileHandle.h"
#include "core/startup/Users.h"

#include <QStatusBar>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <sqlite3.h>

using namespace drav;
using namespace drav::test;

namespace {

// Six rows of a megabyte: more than the log may hold before the program copies it into the file.
const char *const kLargeSave = "with recursive n(i) as (select 1 union all select i + 1 from n where i < 6) "
                               "insert into extra (x) select randomblob(1048576) from n";

class FileCheckTest : public RefusedDatabaseTest {
protected:
    // A shop past its first log-on: its default rows are there and its manager's password changed.
    void pastTheFirstLogOn()
    {
        const QString initial = InstallSettings::defaultManagerPassword();
        expectQuiet(prepareDatabase(conn()));
        completeStartup(conn());
        bool changed = false;
        changeInitialPassword(conn(), InstallSettings::defaultManagerName(), initial, initial,
                              QStringLiteral("Pharma7"), QStringLiteral("Pharma7"), &changed);
        ASSERT_TRUE(changed);
    }
    // The manager's name and `password` typed into the log-on dialog shown, with real keys.
    static void typeTheManagersLogOn(LoginForm *login, const QString &password)
    {
        login->show();
        QTest::keyClicks(login->userBox(), InstallSettings::defaultManagerName());
        QTest::keyClick(login->userBox(), Qt::Key_Return);
        QTest::keyClicks(login->passwordBox(), password);
    }
    // The start over the file at `path`, the manager logging on with that password through the dialog, with
    // real keys; the window is closed without a question.
    StartedProgram startOn(const QString &path)
    {
        writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
        prompt.expectModal(QStringLiteral("LoginFrm"), [](QObject *f) {
            auto *login = static_cast<LoginForm *>(f);
            typeTheManagersLogOn(login, QStringLiteral("Pharma7"));
            return pressEnterToLogOn(login);
        });
        app().sessionId.clear();
        StartedProgram started = runStartRoutine();
        if (started.window) started.window->askOnClose = false;
        return started;
    }
    // The first page of billtr's rows overwritten: neither the start's reads nor the log-on read it, the
    // check reads all.
    static QByteArray damageTheBills(const QString &path, const SettingsPage &settings)
    {
        int root = 0;
        {
            auto shop = Connection::open({DbKind::Sqlite, path});
            SqlResult r =
                shop->run(QStringLiteral("select rootpage from sqlite_master where name = 'billtr'"));
            EXPECT_TRUE(r.next());
            root = r.value(0).toInt();
        }
        QByteArray bad = bytesOf(path);
        bad.replace(qsizetype(root - 1) * settings.pageSize, settings.pageSize,
                    QByteArray(settings.pageSize, '\x5a'));
        writeBytes(path, bad);
        return bad;
    }
};

// The windows painted while it is there, by their object names.
class PaintedWindows : public QObject {
public:
    PaintedWindows() { qApp->installEventFilter(this); }
    QStringList names;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow() &&
            !names.contains(o->objectName()))
            names << o->objectName();
        return false;
    }
};

// Holds every whole-file check started meanwhile before its verdict until let go (or until a generous
// time has passed, so that a fault fails the test instead of hanging it).
class HeldCheck {
public:
    HeldCheck()
    {
        ShopFileCheck::setBeforeVerdict([this] {
            std::unique_lock lock(m_mutex);
            m_letGo.wait_for(lock, std::chrono::seconds(120), [this] { return m_go.load(); });
        });
    }
    ~HeldCheck()
    {
        letGo();
        ShopFileCheck::setBeforeVerdict({});
    }
    HeldCheck(const HeldCheck &) = delete;
    HeldCheck &operator=(const HeldCheck &) = delete;
    void letGo()
    {
        {
            std::lock_guard lock(m_mutex);
            m_go.store(true);
        }
        m_letGo.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_letGo;
    std::atomic<bool> m_go{false}; // atomic besides: set beneath Qt's calls, where TSan misses the lock
};

TEST_P(FileCheckTest, ADamageOnlyTheCheckFindsClosesTheLogOnAndNothingIsWritten)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a damaged file is SQLite's; a server keeps its own pages";
    QString backup;
    SettingsPage settings;
    const QString path = shopFileWithABackup(&backup, &settings);
    const QByteArray bad = damageTheBills(path, settings);
    writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
    prompt.expectModal(QStringLiteral("LoginFrm"), [](QObject *f) {
        auto *login = static_cast<LoginForm *>(f);
        typeTheManagersLogOn(login, InstallSettings::defaultManagerPassword());
        // The dialog closes by itself once the check has refused the file.
        EXPECT_TRUE(QTest::qWaitFor([login] { return login->refused; }, 120000));
        const int result = login->result();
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

// Until the check has passed, every connection of the program to the file saves at once into the log, and
// none copies the log into the file: not after a commit that fills it, not on demand, not when it closes.
// A check that refuses the file refuses every later write, and the commit of a save begun before; the saves
// made meanwhile stay in the log alone, counted. The connection's TEMP tables are its own.
TEST_P(FileCheckTest, UntilTheCheckPassesSavesGoIntoTheLogAloneAndARefusalKeepsThemThere)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "the check is of an SQLite file";
    const QString path = shopFileIn(home());
    auto shop = Connection::open({DbKind::Sqlite, path});
    std::atomic<Connection::FileCheck> check{Connection::FileCheck::Running};
    int refusals = 0;
    shop->holdWrites([&check] { return check.load(); },
                     [&refusals] {
                         ++refusals;
                         throw AppError(ErrGeneral, QStringLiteral("The check refused the file."));
                     });
    auto sibling = shop->openSibling();
    // Opened on its own, as the logs' and the typed statements' connections are.
    auto other = Connection::open({DbKind::Sqlite, path});
    const auto headline = [](Connection &c) {
        SqlResult r = c.run(QStringLiteral("select value from systun where code = 'syhead1'"));
        return r.next() ? r.value(0).toString() : QStringLiteral("(none)");
    };
    const QByteArray before = bytesOf(path);
    shop->execute(QStringLiteral("create temp table picked (code varchar(10))"));
    shop->execute(QStringLiteral("insert into picked (code) values ('A1')"));
    const struct {
        const char *what;
        Connection &on;
        const char *sql;
    } saves[] = {
        {"an update", *shop, "update systun set value = 'Unchecked' where code = 'syhead1'"},
        {"an insert, on a sibling", *sibling, "insert into igroup (code, name) values ('G9', 'X')"},
        {"a delete, on a connection of its own", *other, "delete from igroup where code = 'G9'"},
        {"a new table", *shop, "create table extra (x blob)"},
        // In a transaction of the program's, more than the log holds before the program copies it into the
        // file after the commit.
        {"a large save", *shop, kLargeSave},
        {"a header value", *other, "PRAGMA user_version = 7"},
    };
    for (const auto &save : saves) {
        SCOPED_TRACE(save.what);
        EXPECT_NO_THROW({
            Transaction tx(save.on);
            save.on.execute(QString::fromLatin1(save.sql));
            tx.commit();
        });
    }
    EXPECT_EQ(refusals, 0);
    EXPECT_EQ(bytesOf(path), before) << "the file itself is not written";
    EXPECT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 6 * 1024 * 1024);
    for (Connection *c : {shop.get(), sibling.get(), other.get()})
        EXPECT_EQ(headline(*c), QStringLiteral("Unchecked"));
    EXPECT_EQ(shop->savesHeld(), int(std::size(saves))) << "the TEMP table's rows are no save of the file";
    EXPECT_EQ(other->savesHeld(), shop->savesHeld());
    try {
        shop->run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).finish();
        ADD_FAILURE() << "the log was copied into the file";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("not copied into the file")))
            << e.message().toStdString();
    }
    EXPECT_EQ(bytesOf(path), before);

    // The check refuses the file while a save is under way: its commit is refused, and so is every write.
    {
        Transaction tx(*shop);
        shop->execute(QStringLiteral("update systun set value = 'Late' where code = 'syhead1'"));
        check = Connection::FileCheck::Refused;
        try {
            tx.commit();
            ADD_FAILURE() << "committed after the refusal";
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("The check refused the file."));
        }
    }
    for (Connection *c : {shop.get(), sibling.get(), other.get()}) {
        try {
            c->execute(QStringLiteral("update systun set value = 'Refused' where code = 'syhead1'"));
            ADD_FAILURE() << "written after the refusal";
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("The check refused the file."));
        }
        EXPECT_TRUE(c->writesHeld());
    }
    EXPECT_EQ(refusals, 4);
    EXPECT_EQ(shop->savesHeld(), int(std::size(saves))) << "nothing was saved past the refusal";
    EXPECT_EQ(headline(*shop), QStringLiteral("Unchecked"));
    // Closing every connection, the log's last one too, copies nothing into the file: the saves stay in it.
    shop.reset();
    sibling.reset();
    other.reset();
    EXPECT_EQ(bytesOf(path), before);
    SqliteFileHandle log(path, SqliteFileHandle::Access::ReadThroughLog);
    EXPECT_EQ(log.rows("select value from systun where code = 'syhead1'").values,
              QStringList{QStringLiteral("Unchecked")});
}

// Once the check has passed the log is copied into the file again, after the commit that fills it.
TEST_P(FileCheckTest, OnceTheCheckHasPassedTheLogIsCopiedIntoTheFile)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "the check is of an SQLite file";
    const QString path = shopFileIn(home());
    auto shop = Connection::open({DbKind::Sqlite, path});
    std::atomic<Connection::FileCheck> check{Connection::FileCheck::Running};
    shop->holdWrites([&check] { return check.load(); }, [] {});
    const QByteArray before = bytesOf(path);
    shop->execute(QStringLiteral("create table extra (x blob)"));
    shop->execute(QString::fromLatin1(kLargeSave));
    EXPECT_EQ(bytesOf(path), before);
    check = Connection::FileCheck::Passed;
    EXPECT_FALSE(shop->writesHeld());
    {
        Transaction tx(*shop);
        shop->execute(QStringLiteral("update systun set value = 'Checked' where code = 'syhead1'"));
        tx.commit();
    }
    EXPECT_NE(bytesOf(path), before) << "the log was copied into the file";
    SqliteFileHandle file(path, SqliteFileHandle::Access::FileAlone);
    EXPECT_EQ(file.rows("select count(*) from extra").values, QStringList{QStringLiteral("6")});
}

// What waits for the first write (the log-on's record) is done before that write starts, outside any
// transaction, and no statement is refused to make room for it: whichever connection of the hold writes
// first, in a transaction or not, after a TEMP table's rows or not.
TEST_P(FileCheckTest, WhatWaitsForTheFirstWriteIsDoneBeforeItStartsAndNoWriteIsRefused)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "the check is of an SQLite file";
    const struct {
        const char *what;
        bool onSibling;
        bool inTransaction;
        bool tempRowsFirst;
    } cases[] = {
        {"a sale in a transaction", false, true, false},
        {"a change outside a transaction", false, false, false},
        {"a sale on a sibling", true, true, false},
        {"a TEMP table's rows, then a change outside a transaction", false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = shopFileIn(home());
        auto shop = Connection::open({DbKind::Sqlite, path});
        shop->holdWrites([] { return Connection::FileCheck::Running; }, [] {});
        auto sibling = shop->openSibling();
        Connection &writer = c.onSibling ? *sibling : *shop;
        int ran = 0;
        bool transactionOpen = true;
        shop->beforeTheFirstWrite([&] {
            ++ran;
            transactionOpen = Connection::anyTransactionOpen();
            Transaction tx(*shop);
            shop->execute(QStringLiteral("insert into igroup (code, name) values ('LOG', 'the log-on')"));
            tx.commit();
        });
        if (c.tempRowsFirst) {
            writer.execute(QStringLiteral("create temp table picked (code varchar(10))"));
            writer.execute(QStringLiteral("insert into picked (code) values ('A1')"));
            EXPECT_EQ(ran, 0) << "a TEMP table is the connection's own";
        }
        const QString sale = QStringLiteral("insert into igroup (code, name) values ('SAL', 'the sale')");
        if (c.inTransaction) {
            Transaction tx(writer);
            writer.execute(sale);
            writer.execute(QStringLiteral("update systun set value = 'Sold' where code = 'syhead1'"));
            tx.commit();
        } else {
            writer.execute(sale);
        }
        EXPECT_EQ(ran, 1);
        EXPECT_FALSE(transactionOpen) << "done from inside the sale's transaction";
        EXPECT_EQ(shop->heldWritesRefused(), 0) << "a write was refused";
        SqlResult r =
            shop->run(QStringLiteral("select code from igroup where code in ('LOG', 'SAL') order by rowid"));
        QStringList order;
        while (r.next())
            order << r.value(0).toString();
        EXPECT_EQ(order, (QStringList{QStringLiteral("LOG"), QStringLiteral("SAL")}));
        EXPECT_EQ(shop->savesHeld(), 2);
    }
}

// Sets how much the log may hold while the check runs, for one test.
class LogBound {
public:
    explicit LogBound(qint64 bytes) : m_was(WriteHold::logBound()) { WriteHold::setLogBound(bytes); }
    ~LogBound() { WriteHold::setLogBound(m_was); }
    LogBound(const LogBound &) = delete;
    LogBound &operator=(const LogBound &) = delete;

private:
    qint64 m_was;
};

// While the check runs, the log holds no more than its bound: a save that finds it there waits in what the
// program gives (a window showing the check) and goes on once the check has passed; else it is refused in
// words, the file and the saves as they were. Reads and the TEMP tables go on.
TEST_P(FileCheckTest, WhileTheCheckRunsTheLogHoldsNoMoreThanItsBound)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "the check is of an SQLite file";
    const LogBound bound(1024 * 1024);
    using Check = Connection::FileCheck;
    const QString full = QStringLiteral("Nothing more can be saved until the check of the database file has "
                                        "finished");
    const struct {
        const char *what;
        bool waits;      // the program gives a wait
        Check afterWait; // how the check stands once the wait is over
        bool inTransaction;
        const char *told; // the refusal's words; empty: the save lands
    } cases[] = {
        {"no wait given", false, Check::Running, true, "Nothing more can be saved"},
        {"no wait given, outside a transaction", false, Check::Running, false, "Nothing more can be saved"},
        {"the check still runs after the wait", true, Check::Running, true, "Nothing more can be saved"},
        {"the check passes during the wait", true, Check::Passed, true, ""},
        {"the check passes during the wait, outside a transaction", true, Check::Passed, false, ""},
        {"the check refuses the file during the wait", true, Check::Refused, true,
         "The check refused the file."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = shopFileIn(home());
        auto shop = Connection::open({DbKind::Sqlite, path});
        std::atomic<Check> check{Check::Running};
        shop->holdWrites([&check] { return check.load(); },
                         [] { throw AppError(ErrGeneral, QStringLiteral("The check refused the file.")); });
        int waits = 0;
        if (c.waits)
            shop->whenHeldLogFull([&] {
                ++waits;
                check = c.afterWait;
            });
        const QByteArray before = bytesOf(path);
        shop->execute(QStringLiteral("create table extra (x blob)"));
        // Begun under the bound, it goes past it.
        EXPECT_NO_THROW(shop->execute(QString::fromLatin1(kLargeSave)));
        EXPECT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 1024 * 1024);
        const int saves = shop->savesHeld();
        const QString sql =
            QStringLiteral("update systun set value = 'Past the bound' where code = 'syhead1'");
        QString told;
        try {
            if (c.inTransaction) {
                Transaction tx(*shop);
                shop->execute(sql);
                tx.commit();
            } else {
                shop->execute(sql);
            }
        } catch (const AppError &e) {
            told = e.message();
        }
        EXPECT_EQ(waits, c.waits ? 1 : 0);
        SqlResult r = shop->run(QStringLiteral("select value from systun where code = 'syhead1'"));
        ASSERT_TRUE(r.next());
        const QString headline = r.value(0).toString();
        r.finish();
        if (*c.told) {
            EXPECT_TRUE(told.startsWith(QString::fromLatin1(c.told))) << told.toStdString();
            EXPECT_NE(headline, QStringLiteral("Past the bound"));
            EXPECT_EQ(shop->savesHeld(), saves);
            EXPECT_EQ(bytesOf(path), before) << "the file itself waits for the check";
            if (told.startsWith(full)) {
                EXPECT_TRUE(told.contains(QStringLiteral("1 MB"))) << told.toStdString();
                EXPECT_NO_THROW({
                    shop->execute(QStringLiteral("create temp table picked (code varchar(10))"));
                    shop->execute(QStringLiteral("insert into picked (code) values ('A1')"));
                }) << "a TEMP table is the connection's own";
            }
        } else {
            EXPECT_EQ(told, QString());
            EXPECT_EQ(headline, QStringLiteral("Past the bound"));
            EXPECT_FALSE(shop->writesHeld());
            if (c.inTransaction) {
                EXPECT_NE(bytesOf(path), before)
                    << "once passed, the log is copied into the file after the commit";
            }
        }
        EXPECT_EQ(shop->heldWritesRefused(), 0);
    }
}

// Through the start's own opening and the real check: a save made before the check settles does not wait
// for it and lands; a damaged file keeps its bytes, the save only in its log, kept aside with a copy of the
// file and counted.
TEST_P(FileCheckTest, ASaveBeforeTheCheckSettlesLandsAtOnceAndADamagedFileIsNeverWritten)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "the check is of an SQLite file";
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "a damaged file" : "a sound file");
        QString backup;
        SettingsPage settings;
        const QString path = shopFileWithABackup(&backup, &settings);
        const QByteArray before = damaged ? damageTheBills(path, settings) : bytesOf(path);
        HeldCheck held;
        OpenedShop shop = openShopDatabase({DbKind::Sqlite, path}, {}, NewDatabase::Refused);
        ASSERT_TRUE(shop.check);
        setSettingValue(QStringLiteral("syhead1"), QStringLiteral("First Bill"), shop.conn.get());
        EXPECT_EQ(shop.check->verdict(), ShopFileCheck::Verdict::Pending) << "the save waited for the check";
        SqlResult r = shop.conn->run(QStringLiteral("select value from systun where code = 'syhead1'"));
        ASSERT_TRUE(r.next());
        EXPECT_EQ(r.value(0).toString(), QStringLiteral("First Bill"));
        r.finish();
        EXPECT_EQ(bytesOf(path), before) << "the file itself waits for the check";
        // How far the check is counts what it has read of the file.
        EXPECT_TRUE(QTest::qWaitFor([&shop] { return shop.check->progress() >= 0.9; }, 120000));
        EXPECT_LT(shop.check->progress(), 1.0) << "not over while the verdict is held";
        held.letGo();
        const int saves = shop.conn->savesHeld();
        EXPECT_EQ(saves, 1);
        if (!damaged) {
            EXPECT_EQ(shop.check->wait(), ShopFileCheck::Verdict::Sound);
            setSettingValue(QStringLiteral("syhead2"), QStringLiteral("Checked"), shop.conn.get());
            EXPECT_FALSE(shop.conn->writesHeld());
            shop = {};
            SqliteFileHandle file(path, SqliteFileHandle::Access::FileAlone);
            EXPECT_EQ(file.rows("select value from systun where code = 'syhead1'").values,
                      QStringList{QStringLiteral("First Bill")})
                << "closed, the log is in the file";
            continue;
        }
        EXPECT_EQ(shop.check->wait(), ShopFileCheck::Verdict::Refused);
        try {
            setSettingValue(QStringLiteral("syhead2"), QStringLiteral("Refused"), shop.conn.get());
            ADD_FAILURE() << "saved into a damaged file";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("The database file %1 is damaged").arg(path)));
        }
        EXPECT_EQ(shop.conn->savesHeld(), saves);
        const QString folder = keepSavesOfARefusedFile(path);
        const QString told = savesKeptMessage(saves, folder);
        EXPECT_TRUE(
            told.startsWith(QStringLiteral("The 1 change written since the log-on (the log-on's own record "
                                           "among them; a bill saved writes one or more) went into the "
                                           "database's log only")))
            << told.toStdString();
        EXPECT_TRUE(told.contains(folder));
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/saves-only-here.txt")))
            << "the folder the clerk is told to keep is marked, so no later start prunes it";
        shop = {};
        EXPECT_EQ(bytesOf(path), before) << "nothing was written to the damaged file";
        EXPECT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0) << "the save stays in its log";
        const QString copy = folder + QStringLiteral("/shop.db");
        EXPECT_EQ(bytesOf(copy), before);
        SqliteFileHandle kept(copy, SqliteFileHandle::Access::ReadThroughLog);
        EXPECT_EQ(kept.rows("select value from systun where code = 'syhead1'").values,
                  QStringList{QStringLiteral("First Bill")})
            << "the copy holds the save";
    }
}

// The main window opens while the check still runs; a save made meanwhile lands at once, the log-on recorded
// before it (so the save carries its session). When the check then refuses the file, that is told once with
// the saves kept aside and how many, every later save is refused in the damage words, and the file's bytes
// are as they were.
TEST_P(FileCheckTest, TheMainWindowOpensWhileTheCheckRunsAndASaveMeanwhileLandsAtOnce)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "the check is of an SQLite file";
    const QString manager = InstallSettings::defaultManagerName();
    ASSERT_NO_FATAL_FAILURE(pastTheFirstLogOn());
    const struct {
        const char *what;
        bool damaged;
        bool saves; // a save made while the check runs; else the check settles behind the window
    } cases[] = {
        {"a sound file, a save meanwhile", false, true},
        {"a damaged file, a save meanwhile", true, true},
        {"a sound file, no save", false, false},
        {"a damaged file, no save", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString backup;
        SettingsPage settings;
        const QString path = shopFileWithABackup(&backup, &settings);
        const QByteArray before = c.damaged ? damageTheBills(path, settings) : bytesOf(path);
        const QStringList copiesBefore = QDir(home()).entryList({QStringLiteral("shop.db-damaged-log.*")});
        HeldCheck held;
        StartedProgram started = startOn(path);
        ASSERT_TRUE(started.window && started.check);
        EXPECT_EQ(started.check->verdict(), ShopFileCheck::Verdict::Pending) << "the window did not wait";
        EXPECT_TRUE(app().sessionId.isEmpty()) << "the log-on is not recorded before a write";
        const auto headline = [&started] {
            SqlResult r =
                started.conn->run(QStringLiteral("select value from systun where code = 'syhead1'"));
            return r.next() ? r.value(0).toString() : QString();
        };
        const QString was = headline();
        // The clerk saves in the window shown.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(started.window.get()));
        if (c.saves) {
            setSettingValue(QStringLiteral("syhead1"), QStringLiteral("Checked Pharmacy"),
                            started.conn.get());
            EXPECT_EQ(started.check->verdict(), ShopFileCheck::Verdict::Pending) << "the save did not wait";
            EXPECT_EQ(headline(), QStringLiteral("Checked Pharmacy"));
            EXPECT_FALSE(app().sessionId.isEmpty()) << "recorded before the save went on";
            EXPECT_EQ(started.conn->heldWritesRefused(), 0)
                << "a write was refused to record the log-on first";
            EXPECT_EQ(bytesOf(path), before) << "the file waits for the check";
        }
        // Told once, in the damage words, with the saves kept aside when there are any: the clerk saved once,
        // and the log-on's record and the setting are told as the two changes they are, not as two saves.
        if (c.damaged)
            prompt.expectMessage(c.saves
                                     ? QStringLiteral("The 2 changes written since the log-on (the log-on's "
                                                      "own record among them")
                                     : QStringLiteral("The database file %1 is damaged").arg(path));
        PaintedWindows painted;
        held.letGo();
        // Settled before the program closes: one closed while the check runs keeps its log beside the file,
        // and the next case's file would be copied in beside that log.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return c.damaged ? prompt.allAnswered()
                                 : started.check->verdict() == ShopFileCheck::Verdict::Sound &&
                                       !app().sessionId.isEmpty();
            },
            120000));
        const QString damagedWord =
            QStringLiteral("The database file is damaged: nothing can be saved into it.");
        if (!c.damaged) {
            EXPECT_EQ(headline(), c.saves ? QStringLiteral("Checked Pharmacy") : was);
            SqlResult r = started.conn->run(
                QStringLiteral("select progLogID from progLoginStat where code = ?"), {app().sessionId});
            ASSERT_TRUE(r.next());
            EXPECT_EQ(r.value(0).toString().trimmed(), manager);
            r.finish();
            EXPECT_EQ(started.window->statusBar()->currentMessage(), QString());
        } else {
            const QString message = prompt.shown().isEmpty() ? QString() : prompt.shown().constLast();
            EXPECT_TRUE(message.contains(QStringLiteral("The database file %1 is damaged").arg(path)));
            try {
                setSettingValue(QStringLiteral("syhead1"), QStringLiteral("Refused"), started.conn.get());
                ADD_FAILURE() << "saved into the damaged file";
            } catch (const AppError &e) {
                EXPECT_TRUE(
                    e.message().startsWith(QStringLiteral("The database file %1 is damaged").arg(path)));
            }
            EXPECT_EQ(headline(), c.saves ? QStringLiteral("Checked Pharmacy") : was);
            EXPECT_EQ(app().sessionId.isEmpty(), !c.saves);
            QCoreApplication::processEvents();
            EXPECT_TRUE(started.window->statusBar()->currentMessage().startsWith(damagedWord));
            EXPECT_TRUE(prompt.allAnswered());
            // The copy was made in a window that said so.
            EXPECT_EQ(painted.names.contains(QStringLiteral("KeptSavesWait")), c.saves);
        }
        started.window.reset();
        app().conn = nullptr;
        started = {};
        if (c.damaged) {
            EXPECT_EQ(bytesOf(path), before) << "nothing was written to the file";
            const QStringList copies = QDir(home()).entryList({QStringLiteral("shop.db-damaged-log.*")});
            EXPECT_EQ(copies.size(), copiesBefore.size() + (c.saves ? 1 : 0)) << "the saves were kept aside";
        }
        app().conn = &conn();
    }
}

// Through the start: a save that finds the log at its bound while the check runs waits for the check in the
// window that shows it, and lands once the check has passed.
TEST_P(FileCheckTest, ASavePastTheLogsBoundWaitsForTheCheckInItsWindow)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "the check is of an SQLite file";
    ASSERT_NO_FATAL_FAILURE(pastTheFirstLogOn());
    QString backup;
    SettingsPage settings;
    const QString path = shopFileWithABackup(&backup, &settings);
    HeldCheck held;
    StartedProgram started = startOn(path);
    ASSERT_TRUE(started.window && started.check);
    // The first save begins under the bound; the log then holds more.
    const LogBound bound(QFileInfo(path + QStringLiteral("-wal")).size() + 1);
    setSettingValue(QStringLiteral("syhead1"), QStringLiteral("Under The Bound"), started.conn.get());
    EXPECT_EQ(started.check->verdict(), ShopFileCheck::Verdict::Pending) << "the save did not wait";
    // The check is let go once its window shows.
    struct LetGoWhenShown : QObject {
        HeldCheck *held = nullptr;
        bool shown = false;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Paint && o->objectName() == QLatin1String("FileCheckWait")) {
                shown = true;
                held->letGo();
            }
            return false;
        }
    } watch;
    watch.held = &held;
    qApp->installEventFilter(&watch);
    EXPECT_NO_THROW(
        setSettingValue(QStringLiteral("syhead1"), QStringLiteral("Past The Bound"), started.conn.get()));
    qApp->removeEventFilter(&watch);
    EXPECT_TRUE(watch.shown) << "the save waited in the check's window";
    EXPECT_EQ(started.check->verdict(), ShopFileCheck::Verdict::Sound);
    SqlResult r = started.conn->run(QStringLiteral("select value from systun where code = 'syhead1'"));
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toString(), QStringLiteral("Past The Bound"));
    r.finish();
    EXPECT_FALSE(started.conn->writesHeld());
    EXPECT_EQ(started.conn->heldWritesRefused(), 0);
    EXPECT_TRUE(QTest::qWaitFor([] { return !app().sessionId.isEmpty(); }, 120000));
    started.window.reset();
    app().conn = nullptr;
    started = {};
    app().conn = &conn();
    SqliteFileHandle file(path, SqliteFileHandle::Access::FileAlone);
    EXPECT_EQ(file.rows("select value from systun where code = 'syhead1'").values,
              QStringList{QStringLiteral("Past The Bound")})
        << "closed, the log is in the file";
}

} // namespace

DRAV_DB_TEST_KINDS(FileCheckTest);
