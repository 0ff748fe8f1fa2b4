// The start refuses a database it must not use and changes nothing in it: a damaged, missing or empty SQLite
// file, another program's database, a full disk. Each is told in words that say what to do, and the
// connection form comes back with the refused fields (a full disk ends the start: the form would not help).
#include "RefusedDatabaseFixture.h"

#include <QCryptographicHash>
#include <algorithm>
#include <functional>
#include <sqlite3.h>
#include <sys/mount.h>

using namespace drav;
using namespace drav::test;

namespace {

// A damaged file is refused at the log-on before anything is written to it, byte for byte, and the
// message names the last backup to restore; the connection form refuses it the same way.
TEST_P(RefusedDatabaseTest, ADamagedFileIsRefusedUnchangedAndTheLastBackupNamed)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a damaged file is SQLite's; a server keeps its own pages";
    QString backup;
    SettingsPage settings;
    const QString path = shopFileWithABackup(&backup, &settings);
    ASSERT_GT(settings.root, 1);
    const QByteArray sound = bytesOf(path);
    writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
    for (const DamageKind &d : everyDamageKind()) {
        SCOPED_TRACE(d.what);
        const QByteArray bad = damaged(sound, d.damage, settings);
        ASSERT_NE(bad, sound);
        writeBytes(path, bad);
        const QString told = QStringLiteral("The database file %1 is damaged").arg(path);
        const qsizetype from = prompt.shown().size();
        startRefusedIntoTheForm(told, path, told);
        expectLeftAsItWas(path, bad);
        ASSERT_GT(prompt.shown().size(), from);
        const QString refusal = prompt.shown().at(from);
        EXPECT_TRUE(refusal.contains(QStringLiteral("Nothing has been changed in it.")));
        EXPECT_TRUE(refusal.contains(QStringLiteral("Restore the last backup, ") + backup))
            << refusal.toStdString();
    }
}

// A file the connection file names that is not there (a moved folder, an unmounted drive) or is empty is
// told by its path and the form shown: no new shop is made in its place, and the form's Save asks first. An
// empty file is empty whatever lies beside it: with a killed program's write-ahead log beside it, the log is
// kept as it was (SQLite would delete the log of a file of no pages) and the form's Save is refused alike.
TEST_P(RefusedDatabaseTest, AMissingOrEmptyFileIsToldByItsPathAndNoDatabaseIsMade)
{
    if (kind() != DbKind::Sqlite)
        GTEST_SKIP() << "a server's database that is not there does not open at all";
    const QString path = home() + QStringLiteral("/shop.db");
    const QString log = path + QStringLiteral("-wal");
    const QByteArray killedLog = bytesOf(killedShopIn(home() + QStringLiteral("/killed"), 2).path + "-wal");
    ASSERT_GT(killedLog.size(), 0);
    writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
    const struct {
        const char *what;
        bool emptyFile;
        bool logBeside;
        const char *told;
    } cases[] = {
        {"not there", false, false, "is not there"},
        {"empty", true, false, "is empty"},
        {"empty, with a log beside it", true, true,
         "is empty: it holds none of the shop's books, but a write-ahead log"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        QFile::remove(log);
        if (c.emptyFile) writeBytes(path, {});
        if (c.logBeside) writeBytes(log, killedLog);
        const QString told = QStringLiteral("The database file %1 %2").arg(path, QString::fromLatin1(c.told));
        if (c.logBeside)
            startRefusedIntoTheForm(told, path, told);
        else
            startRefusedIntoTheForm(told, path, {},
                                    {{QStringLiteral("There is no database at ") + path, Answer::No}});
        EXPECT_EQ(QFileInfo::exists(path), c.emptyFile);
        EXPECT_EQ(QFileInfo(path).size(), 0);
        EXPECT_EQ(bytesOf(log), c.logBeside ? killedLog : QByteArray()) << "the log is kept as it was";
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-shm")));
    }
}

// Three Enters at a start whose file is missing (the refusal's OK, the form's Save, which has the keyboard,
// then the question) make no new, empty shop in its place: "There is no database at … Make a new, empty
// database there?" answers No to Enter and to Esc.
TEST_P(RefusedDatabaseTest, EnterOrEscOnTheNewDatabaseQuestionMakesNoShop)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a server's database is made on the server";
    const QString path = home() + QStringLiteral("/shop.db");
    writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
    const QString question =
        QStringLiteral("There is no database at %1. Make a new, empty database there?").arg(path);
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Enter");
        prompt.expectEnter(QStringLiteral("The database file %1 is not there").arg(path));
        prompt.expectModal(QStringLiteral("frmConnectionStrSettings"), [](QObject *f) {
            auto *form = static_cast<ConnectionSettingsForm *>(f);
            form->show();
            EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->saveButton()));
            QTest::keyClick(form->saveButton(), Qt::Key_Return);
            EXPECT_TRUE(form->isVisible()) << "the form stays for the shop's database";
            return 0;
        });
        if (esc)
            prompt.expectEsc(question);
        else
            prompt.expectEnter(question);
        prompt.expectMessage(QStringLiteral("Sorry Could Not connect to DravistShop"));
        const StartedProgram started = runStartRoutine();
        EXPECT_FALSE(started.window);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_FALSE(QFileInfo::exists(path)) << "no new shop was made";
        const auto asked = std::find_if(prompt.messages().rbegin(), prompt.messages().rend(),
                                        [&](const ScriptedPrompt::Message &m) { return m.text == question; });
        ASSERT_NE(asked, prompt.messages().rend());
        EXPECT_EQ(asked->defaultAnswer, Answer::No);
    }
}

// Another program's database is refused, typed in the form at the first start or named by a connection
// file: no connection file names it, so every later start comes back to the form, and nothing in it changes.
// On SQLite that is every byte of the file, one in the older rollback-journal mode too: the program's own
// opening would set its journal mode before it could be refused.
TEST_P(RefusedDatabaseTest, AnotherProgramsDatabaseBringsTheFormBackAtEveryStart)
{
    conn().execute(QStringLiteral("create table orders (id integer primary key, customer varchar(40))"));
    conn().execute(QStringLiteral("insert into orders (id, customer) values (1, 'Ravi')"));
    conn().clearStatementCache();
    const QStringList before = tablesAndRows();
    struct Foreign {
        const char *what;
        ConnectionSpec connection;
        std::function<QStringList()> contents; // what must stay as it was
    };
    QList<Foreign> foreign{{"the test's database", connSpec(), [this] { return tablesAndRows(); }}};
    if (kind() == DbKind::Sqlite) {
        // Made by another program's own SQLite, in the journal mode SQLite gives a new file and in the
        // write-ahead log mode (closed, so no log lies beside it).
        const struct {
            const char *what;
            const char *name;
            const char *mode;
            char headerByte;
        } made[] = {
            {"another program's file in the rollback-journal mode", "orders.db",
             "PRAGMA journal_mode=DELETE;", 1},
            {"another program's file in the write-ahead log mode", "walorders.db", "PRAGMA journal_mode=WAL;",
             2},
        };
        for (const auto &m : made) {
            const QString path = home() + QLatin1Char('/') + QLatin1String(m.name);
            sqlite3 *db = nullptr;
            ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                      SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db,
                                   (QByteArray(m.mode) +
                                    "create table orders (id integer primary key, customer varchar(40));"
                                    "insert into orders (id, customer) values (1, 'Ravi');")
                                       .constData(),
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
            ASSERT_EQ(bytesOf(path).at(18), m.headerByte) << m.what;
            ASSERT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
            foreign.append({m.what, {DbKind::Sqlite, path}, [path] {
                                const QByteArray bytes = bytesOf(path);
                                // The header's journal-mode bytes as read, then every byte by its digest, and
                                // what lies beside the file.
                                QStringList files{
                                    QStringLiteral("header bytes 18-19: %1 %2")
                                        .arg(int(bytes.size() > 18 ? bytes.at(18) : -1))
                                        .arg(int(bytes.size() > 19 ? bytes.at(19) : -1)),
                                    QString::fromLatin1(
                                        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())};
                                for (const char *beside : {"-wal", "-shm", "-journal"})
                                    if (QFile::exists(path + QLatin1String(beside)))
                                        files << QLatin1String(beside);
                                return files;
                            }});
        }
    }
    const QString told =
        QStringLiteral("This database was not made by this program: it holds the table orders");
    for (const Foreign &db : foreign) {
        SCOPED_TRACE(db.what);
        const QStringList was = db.contents();
        const QString shown =
            db.connection.kind == DbKind::Sqlite ? db.connection.text : conn().databaseName();
        for (const bool named : {false, true}) {
            SCOPED_TRACE(named ? "named by a connection file" : "typed at the first start");
            QFile::remove(connectionFilePath());
            if (named) writeConnectionFile(connectionFilePath(), db.connection);
            for (int start = 1; start <= 2; ++start) {
                SCOPED_TRACE(start);
                if (named) prompt.expectMessage(told);
                prompt.expectModal(QStringLiteral("frmConnectionStrSettings"), [&, named](QObject *f) {
                    auto *form = static_cast<ConnectionSettingsForm *>(f);
                    form->show();
                    if (!named) typeConnection(form, db.connection);
                    const QString typed = kind() == DbKind::Sqlite ? form->sqlitePathBox()->text()
                                                                   : form->databaseBox()->text();
                    EXPECT_EQ(typed, shown);
                    QTest::keyClick(form->saveButton(), Qt::Key_Return);
                    EXPECT_TRUE(form->isVisible());
                    EXPECT_EQ(kind() == DbKind::Sqlite ? form->sqlitePathBox()->text()
                                                       : form->databaseBox()->text(),
                              typed)
                        << "the fields stay as they were";
                    EXPECT_EQ(QFileInfo::exists(connectionFilePath()), named)
                        << "no connection file is written";
                    EXPECT_FALSE(QFile::exists(pgPassFilePath())) << "nor a password kept";
                    return 0;
                });
                prompt.expectMessage(told);
                if (!named) prompt.expectMessage(QStringLiteral("File not found"));
                prompt.expectMessage(QStringLiteral("Sorry Could Not connect to DravistShop"));
                const StartedProgram started = runStartRoutine();
                EXPECT_FALSE(started.window);
                EXPECT_TRUE(prompt.allAnswered());
                EXPECT_EQ(db.contents(), was) << "nothing in it is changed";
            }
        }
    }
    EXPECT_EQ(tablesAndRows(), before);
}

// A start whose database's disk is full is told so in the saves' words and ends (the full disk here a
// small file system filled to the last block).
TEST_P(RefusedDatabaseTest, AStartOnAFullDiskSaysTheDiskIsFull)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a file's disk fills on SQLite; the server keeps its own";
    const QString folder = home() + QStringLiteral("/full");
    const QByteArray shop = bytesOf(shopFileIn(home()));
    if (!mountSmallFileSystem(folder, shop.size() + 256 * 1024))
        GTEST_SKIP() << "this machine lets no test mount a small file system";
    const QString path = folder + QStringLiteral("/shop.db");
    writeBytes(path, shop);
    {
        QFile fill(folder + QStringLiteral("/fill"));
        ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (fill.write(block) == block.size() && fill.flush()) {
        }
    }
    writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
    expectDiskFullStart();
    EXPECT_EQ(bytesOf(path), shop);
    ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
}

// A file in a folder the program may not write to (read-only media) is refused in the program's words,
// with the path and what to do, before anything is written to it or beside it.
TEST_P(RefusedDatabaseTest, AFileInAReadOnlyFolderIsToldByItsPath)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a file's folder is SQLite's; the server keeps its own";
    const QString folder = home() + QStringLiteral("/readonly");
    const QByteArray shop = bytesOf(shopFileIn(home()));
    if (!mountSmallFileSystem(folder, 4 * shop.size()))
        GTEST_SKIP() << "this machine lets no test mount a file system";
    const QByteArray name = QFile::encodeName(folder);
    const QString path = folder + QStringLiteral("/shop.db");
    writeBytes(path, shop);
    ASSERT_EQ(::mount(nullptr, name.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
    const QString told =
        QStringLiteral("The database file %1 cannot be opened: the program writes its saves "
                       "into it and keeps its write-ahead log and that log's index beside it, "
                       "but its folder %2 may not be written to")
            .arg(path, folder);
    const qsizetype from = prompt.shown().size();
    startRefusedIntoTheForm(told, path, told);
    ASSERT_GT(prompt.shown().size(), from);
    EXPECT_TRUE(prompt.shown().at(from).contains(QStringLiteral("Let this user write to its folder")));
    expectLeftAsItWas(path, shop);
    ::umount2(name.constData(), MNT_DETACH);
}

} // namespace

DRAV_DB_TEST_KINDS(RefusedDatabaseTest);
