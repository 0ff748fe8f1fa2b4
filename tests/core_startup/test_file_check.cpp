// The whole-file check of the shop's SQLite file runs while the log-on dialog waits for the password and on
// behind the main window: the dialog and the main window come at once whatever the file's size, and nothing
// is written into the file until the check has passed. A damage the check finds before the log-on closes
// the dialog, typed or not, and the start is refused as it is for a file refused before it opened; found
// behind the main window, it refuses every save in the same words.
#include "RefusedDatabaseFixture.h"

#include "core/AppError.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/ShopFileCheck.h"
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

class FileCheckTest : public RefusedDatabaseTest {
protected:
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

// Lets the held check go when the status line is painted with the word that a save waits for it: the save
// has begun to wait, on this thread, without the event loop.
class LetGoWhenTheSaveWaits : public QObject {
public:
    LetGoWhenTheSaveWaits(QStatusBar *bar, HeldCheck &held) : m_bar(bar), m_held(held)
    {
        bar->installEventFilter(this);
    }
    QString waitingWord;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && waitingWord.isEmpty() && !m_bar->currentMessage().isEmpty()) {
            waitingWord = m_bar->currentMessage();
            m_held.letGo();
        }
        return false;
    }

private:
    QStatusBar *m_bar;
    HeldCheck &m_held;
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
        login->show();
        QTest::keyClicks(login->userBox(), InstallSettings::defaultManagerName());
        QTest::keyClick(login->userBox(), Qt::Key_Return);
        QTest::keyClicks(login->passwordBox(), InstallSettings::defaultManagerPassword());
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

// The main window opens while the check still runs; the log-on and a save made meanwhile wait for it with a
// word on the status line, and land once it has passed (the log-on first, so the save carries its session);
// when the check refuses the file the save is refused in the damage words and nothing is written.
TEST_P(FileCheckTest, TheMainWindowOpensWhileTheCheckRunsAndASaveWaitsForIt)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "the check is of an SQLite file";
    const QString manager = InstallSettings::defaultManagerName();
    const QString initial = InstallSettings::defaultManagerPassword();
    // A shop past its first log-on: its default rows are there and its manager's password changed.
    expectQuiet(prepareDatabase(conn()));
    completeStartup(conn());
    bool changed = false;
    changeInitialPassword(conn(), manager, initial, initial, QStringLiteral("Pharma7"),
                          QStringLiteral("Pharma7"), &changed);
    ASSERT_TRUE(changed);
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
        writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
        HeldCheck held;
        prompt.expectModal(QStringLiteral("LoginFrm"), [manager](QObject *f) {
            auto *login = static_cast<LoginForm *>(f);
            login->show();
            QTest::keyClicks(login->userBox(), manager);
            QTest::keyClick(login->userBox(), Qt::Key_Return);
            QTest::keyClicks(login->passwordBox(), QStringLiteral("Pharma7"));
            return pressEnterToLogOn(login);
        });
        app().sessionId.clear();
        StartedProgram started = runStartRoutine();
        ASSERT_TRUE(started.window);
        started.window->askOnClose = false;
        ASSERT_TRUE(started.check);
        EXPECT_EQ(started.check->verdict(), ShopFileCheck::Verdict::Pending) << "the window did not wait";
        EXPECT_TRUE(app().sessionId.isEmpty()) << "the log-on is not recorded while the check runs";
        const auto headline = [&started] {
            SqlResult r =
                started.conn->run(QStringLiteral("select value from systun where code = 'syhead1'"));
            return r.next() ? r.value(0).toString() : QString();
        };
        const QString was = headline();
        // The clerk saves in the window shown.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(started.window.get()));
        QString refusal;
        if (c.saves) {
            LetGoWhenTheSaveWaits watch(started.window->statusBar(), held);
            try {
                setSettingValue(QStringLiteral("syhead1"), QStringLiteral("Checked Pharmacy"),
                                started.conn.get());
            } catch (const AppError &e) {
                refusal = e.message();
            }
            EXPECT_EQ(watch.waitingWord,
                      QStringLiteral("The database is still being checked: the save goes on as "
                                     "soon as the check has found it sound."));
        } else {
            // Told once, in the damage words, when nothing else tells it.
            if (c.damaged) prompt.expectMessage(QStringLiteral("The database file %1 is damaged").arg(path));
            held.letGo();
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return c.damaged ? prompt.allAnswered() : !app().sessionId.isEmpty(); }, 120000));
        }
        const QString damagedWord =
            QStringLiteral("The database file is damaged: nothing can be saved into it.");
        if (!c.damaged) {
            EXPECT_EQ(refusal, QString());
            EXPECT_EQ(headline(), c.saves ? QStringLiteral("Checked Pharmacy") : was);
            EXPECT_FALSE(app().sessionId.isEmpty()) << "recorded before the save went on";
            SqlResult r = started.conn->run(
                QStringLiteral("select progLogID from progLoginStat where code = ?"), {app().sessionId});
            ASSERT_TRUE(r.next());
            EXPECT_EQ(r.value(0).toString().trimmed(), manager);
            EXPECT_EQ(started.window->statusBar()->currentMessage(), QString());
        } else {
            if (c.saves) {
                EXPECT_TRUE(refusal.startsWith(QStringLiteral("The database file %1 is damaged").arg(path)))
                    << refusal.toStdString();
            }
            EXPECT_EQ(headline(), was);
            EXPECT_TRUE(app().sessionId.isEmpty());
            // The status line keeps saying it; a refusal the save told is not told again.
            QCoreApplication::processEvents();
            EXPECT_TRUE(started.window->statusBar()->currentMessage().startsWith(damagedWord));
            EXPECT_TRUE(prompt.allAnswered());
        }
        started.window.reset();
        app().conn = nullptr;
        started = {};
        if (c.damaged) {
            EXPECT_EQ(bytesOf(path), before) << "nothing was written to the file";
        }
        app().conn = &conn();
    }
}

} // namespace

DRAV_DB_TEST_KINDS(FileCheckTest);
