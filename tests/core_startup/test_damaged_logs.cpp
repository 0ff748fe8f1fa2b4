// The write-ahead log a killed program leaves beside the shop's file holds its last saves: the start judges a
// copy of it before anything opens the file, uses a sound log (and one whose last write was cut short) as
// SQLite uses it, and refuses one SQLite would drop committed saves of, keeping the copy. The backup a
// refusal names, restored as its message says, opens: the log and its index beside the damaged file go aside
// with it. A log another copy of the program has open and saves into is that copy's, and opens.
#include "RefusedDatabaseFixture.h"

#include "core/settings/SettingsStore.h"
#include "core/startup/ShopDatabase.h"

#include "admin/tools/DatabaseTools.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "core/startup/WriteAheadLog.h"

#include <QRandomGenerator>
#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace drav;
using namespace drav::test;

namespace {

class DamagedLogTest : public RefusedDatabaseTest {
protected:
    // The start goes on to the log-on, where the clerk quits.
    void expectStartToTheLogOn()
    {
        expectLogOnQuit();
        const StartedProgram started = runStartRoutine();
        EXPECT_FALSE(started.window);
        EXPECT_TRUE(prompt.allAnswered());
    }
    // The one copy of the shop's file, its log and its index kept together beside it: named in `told`, it
    // holds `file` and `log` byte for byte. Then the file alone, taken at the next start, opens sound with
    // `bills` bills, and the copy keeps the log's saves.
    void expectTheFileAloneTaken(const QString &path, const QString &told, const QByteArray &file,
                                 const QByteArray &log, int bills)
    {
        const QStringList together = QDir(QFileInfo(path).absolutePath())
                                         .entryList({QStringLiteral("shop.db-damaged-log.*")}, QDir::Dirs);
        ASSERT_EQ(together.size(), 1) << "one copy of the three";
        const QString kept =
            QFileInfo(path).absolutePath() + QLatin1Char('/') + together.first() + QStringLiteral("/shop.db");
        EXPECT_TRUE(told.contains(QFileInfo(kept).absolutePath())) << told.toStdString();
        EXPECT_EQ(bytesOf(kept), file);
        EXPECT_EQ(bytesOf(kept + QStringLiteral("-wal")), log);
        prompt.expectMessage(QStringLiteral("Open the file alone?"), Answer::Yes);
        expectStartToTheLogOn();
        {
            auto shop = Connection::open({DbKind::Sqlite, path});
            SqlResult r = shop->run(QStringLiteral("select count(*) from bill"));
            ASSERT_TRUE(r.next());
            EXPECT_EQ(r.value(0).toInt(), bills);
        }
        EXPECT_TRUE(sqliteFileFault(path).isEmpty()) << "the file opened alone is sound";
        EXPECT_EQ(bytesOf(kept + QStringLiteral("-wal")), log) << "the copy keeps the log's saves";
    }
    // Another copy's log that fits the file's catalogue, its index beside it or not (the folder copied
    // without it), refused by the whole-file check.
    void anotherCopysLogOnlyTheCheckRefuses(bool indexBeside)
    {
        killedShopIn(home() + QStringLiteral("/first"), 30);
        conn().run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).finish();
        // The other copy: the shop's file as it stood, compacted.
        const QString other = copyOfTheShopIn(home() + QStringLiteral("/other"));
        for (const char *beside : {"-wal", "-shm"})
            QFile::remove(other + QLatin1String(beside));
        {
            auto copy = Connection::open({DbKind::Sqlite, other});
            copy->run(QStringLiteral("VACUUM")).finish();
        }
        ASSERT_FALSE(QFileInfo::exists(other + QStringLiteral("-wal"))) << "the other file holds its saves";
        // The killed program's last save: one settings row, changed in its page.
        setSettingValue(QStringLiteral("syhead1"), QStringLiteral("Killed Pharmacy"), &conn());
        const QString path = copyOfTheShopIn(home() + QStringLiteral("/shop"));
        const QByteArray otherFile = bytesOf(other);
        const QByteArray log = bytesOf(path + QStringLiteral("-wal"));
        const QByteArray index = bytesOf(path + QStringLiteral("-shm"));
        ASSERT_GT(log.size(), 0);
        writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
        const QString found =
            QStringLiteral(
                "The database file %1, read through the write-ahead log %1-wal beside it, is damaged")
                .arg(path);
        const QString offered = QStringLiteral("Open the file alone?");
        const QString notItsLog =
            QStringLiteral("The write-ahead log %1-wal beside the database file %1 is not this file's")
                .arg(path);
        writeBytes(path, otherFile);
        writeBytes(path + QStringLiteral("-wal"), log);
        QFile::remove(path + QStringLiteral("-shm"));
        if (indexBeside) writeBytes(path + QStringLiteral("-shm"), index);
        // Nothing stops the start before the log-on: the check refuses the file while the dialog waits.
        prompt.expectModal(QStringLiteral("LoginFrm"), [](QObject *f) {
            auto *login = static_cast<LoginForm *>(f);
            login->show();
            EXPECT_TRUE(QTest::qWaitFor([login] { return login->refused; }, 120000));
            return login->result();
        });
        const qsizetype from = prompt.shown().size();
        // The connection form's Save opens the file again: the file alone is offered, and No keeps it
        // refused.
        startRefusedIntoTheForm(found, path, notItsLog, {{offered, Answer::No}});
        EXPECT_EQ(bytesOf(path), otherFile) << "nothing was written to the file";
        EXPECT_EQ(bytesOf(path + QStringLiteral("-wal")), log) << "nor to its log";
        if (indexBeside) {
            // The index is SQLite's own, written by whatever reads through the log (its read marks); the
            // file was open here, so it stays beside the log, rebuilt.
            EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("-shm")));
        } else {
            // The one the opening made goes once the connection has let the file go.
            EXPECT_TRUE(QTest::qWaitFor([&path] { return !QFileInfo::exists(path + QStringLiteral("-shm")); },
                                        120000))
                << "an index is left beside the refused file where there was none";
        }
        ASSERT_GT(prompt.shown().size(), from + 1);
        EXPECT_EQ(prompt.shown().at(from), QStringLiteral("LoginFrm drav::LoginForm"));
        const QString told = prompt.shown().at(from + 1);
        EXPECT_TRUE(told.contains(QStringLiteral("the file alone is sound: 30 bills, up to bill K30 of ")))
            << told.toStdString();
        // One copy for the check's refusal and the offer alike; taken at the next start, the file opens
        // alone.
        expectTheFileAloneTaken(path, told, otherFile, log, 30);
    }
};

constexpr int kLogHeader = 32;
const QString kOpenAsRead = QStringLiteral("Open the file with its log as far as SQLite reads it?");
constexpr int kFrameHeader = 24;

TEST_P(DamagedLogTest, ADamagedLogIsRefusedWithItsCopyKeptAndASoundOrTornOneIsUsed)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a write-ahead log is SQLite's; a server keeps its own";
    constexpr int kBills = 6;
    const QString path = killedShopIn(home() + QStringLiteral("/shop"), kBills).path;
    const QString logPath = path + QStringLiteral("-wal");
    const QString indexPath = path + QStringLiteral("-shm");
    const QByteArray file = bytesOf(path);
    const QByteArray log = bytesOf(logPath);
    const QByteArray index = bytesOf(indexPath);
    const qsizetype frame = kFrameHeader + settingsPageOf(conn()).pageSize;
    const qsizetype frames = (log.size() - kLogHeader) / frame;
    ASSERT_EQ(kLogHeader + frames * frame, log.size()) << "the log holds whole frames";
    ASSERT_GE(frames, kBills);
    ASSERT_EQ(billsIn(conn().database().databaseName()), kBills);
    const auto frameAt = [frame](qsizetype i) { return kLogHeader + i * frame; };
    // The header of the log the program starts over once every page is in the file: other salts.
    conn().run(QStringLiteral("PRAGMA wal_checkpoint(RESTART)")).finish();
    saveBills(1);
    const QByteArray otherLog = bytesOf(conn().database().databaseName() + QStringLiteral("-wal"));
    const QByteArray otherHeader = otherLog.left(kLogHeader);
    constexpr qsizetype kSector = 4096;
    ASSERT_GT(otherLog.size(), kSector);
    ASSERT_NE(otherHeader.mid(16, 8), log.mid(16, 8));
    // That shop killed in turn: its log's live generation holds the last bill, the older generation's frames
    // (the killed log's, every page of them in the file) behind it; the index of the older generation is
    // the one the killed log left.
    struct Shop {
        QByteArray file, log, index;
    };
    const Shop killed{file, log, index};
    const Shop startedOver{bytesOf(conn().database().databaseName()), otherLog,
                           bytesOf(conn().database().databaseName() + QStringLiteral("-shm"))};
    ASSERT_EQ(otherLog.size(), log.size()) << "the older generation's frames are behind the live one's";
    ASSERT_EQ(otherLog.mid(frameAt(frames - 1) + 8, 8), log.mid(16, 8)) << "of the older salts";
    const qsizetype middle = frames / 2;
    // Which index lies beside the log.
    enum class Index { Its, None, PreviousGeneration };
    const struct LogCase {
        const char *what;
        std::function<QByteArray(QByteArray)> damage;
        bool used;
        int billsKept; // when used
        const Shop *shop = nullptr;
        Index index = Index::Its;
    } cases[] = {
        {"a sound log", [](QByteArray b) { return b; }, true, kBills},
        // The last save's commit frame half written: that save is lost, as SQLite loses it.
        {"a torn last frame", [&](QByteArray b) { return b.left(frameAt(frames - 1) + frame / 2); }, true,
         kBills - 1},
        {"a changed frame",
         [&](QByteArray b) {
             b[frameAt(middle) + kFrameHeader + 100] = char(b[frameAt(middle) + kFrameHeader + 100] ^ 0x5a);
             return b;
         },
         false, 0},
        {"a changed header",
         [](QByteArray b) {
             b[13] = char(b[13] ^ 0x01);
             return b;
         },
         false, 0},
        {"a page of noise",
         [&](QByteArray b) {
             QRandomGenerator noise(112);
             for (qsizetype i = frameAt(middle) + kFrameHeader; i < frameAt(middle + 1); ++i)
                 b[i] = char(noise.generate() & 0xff);
             return b;
         },
         false, 0},
        {"a cut mid-log", [&](QByteArray b) { return b.left(frameAt(middle) + frame / 3); }, false, 0},
        // A misdirected write: the first sector of another log over this one's header.
        {"another log's header", [&](QByteArray b) { return b.replace(0, kLogHeader, otherHeader); }, false,
         0},
        {"another log's first sector",
         [&](QByteArray b) { return b.replace(0, kSector, otherLog.left(kSector)); }, false, 0},
        // The folder copied without the index: the live generation's saves are in its frames alone.
        {"first sector noise without the index",
         [&](QByteArray b) {
             QRandomGenerator noise(131);
             for (qsizetype i = 0; i < frameAt(1); ++i)
                 b[i] = char(noise.generate() & 0xff);
             return b;
         },
         false, 0, &startedOver, Index::None},
        // The header's checksum left as it was: a header that fails, with the salts the frames behind the
        // live ones carry.
        {"header re-salted to the older generation without the index",
         [&](QByteArray b) { return b.replace(16, 8, log.mid(16, 8)); }, false, 0, &startedOver, Index::None},
        // The index is never synced: after a power cut it may hold its state before the log started over.
        {"a sound log with its previous generation's index", [](QByteArray b) { return b; }, true, kBills + 1,
         &startedOver, Index::PreviousGeneration},
    };
    writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
    for (const LogCase &c : cases) {
        SCOPED_TRACE(c.what);
        removeLogCopies(path);
        const Shop &shop = c.shop ? *c.shop : killed;
        const QByteArray damagedLog = c.damage(shop.log);
        const QByteArray besideIndex = c.index == Index::None                 ? QByteArray()
                                       : c.index == Index::PreviousGeneration ? killed.index
                                                                              : shop.index;
        writeBytes(path, shop.file);
        writeBytes(logPath, damagedLog);
        QFile::remove(indexPath);
        if (c.index != Index::None) writeBytes(indexPath, besideIndex);
        if (c.used) {
            expectStartToTheLogOn();
        } else {
            const QString told =
                QStringLiteral("The write-ahead log %1 beside the database file %2 is damaged")
                    .arg(logPath, path);
            const qsizetype from = prompt.shown().size();
            startRefusedIntoTheForm(told, path, told, {}, kOpenAsRead);
            EXPECT_EQ(bytesOf(path), shop.file) << "nothing was written to the file";
            EXPECT_EQ(bytesOf(logPath), damagedLog) << "nor to its log";
            EXPECT_EQ(bytesOf(indexPath), besideIndex) << "nor to its index";
            EXPECT_EQ(QFileInfo::exists(indexPath), c.index != Index::None) << "none is made beside it";
            ASSERT_GT(prompt.shown().size(), from + 1);
            // The question of what each way keeps comes first.
            const QString refusal = prompt.shown().at(from + 1);
            const QStringList copies = logCopies(path);
            ASSERT_EQ(copies.size(), 1);
            EXPECT_TRUE(refusal.contains(QStringLiteral("a copy of the log is kept at ") + copies.first()))
                << refusal.toStdString();
        }
        // A damaged log's copy is kept, whole; a used one's is not.
        const QStringList copies = logCopies(path);
        ASSERT_EQ(copies.size(), c.used ? 0 : 1);
        for (const QString &copy : copies) {
            EXPECT_EQ(bytesOf(copy), damagedLog) << copy.toStdString();
            EXPECT_EQ(QFile::permissions(copy) & 0x0077, 0) << "the copy is its user's alone";
        }
        if (c.used) {
            EXPECT_EQ(billsIn(path), c.billsKept);
        }
    }
}

// With a copy of the file, its log and its index kept, the clerk may open the file with its log as far as
// SQLite reads it: the question says how many bills that keeps, up to which, and what the backup keeps; the
// shop then opens on those bills, and the copy holds the three files as they were.
TEST_P(DamagedLogTest, TheFileOpensWithItsLogAsFarAsSQLiteReadsItWhenTheClerkTakesThatWay)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a write-ahead log is SQLite's; a server keeps its own";
    const KilledShop shop = killedShopIn(home() + QStringLiteral("/shop"), 6);
    const QString &path = shop.path;
    QMap<QString, QByteArray> was;
    for (const char *suffix : {"", "-wal", "-shm"})
        was[QLatin1String(suffix)] = bytesOf(path + QLatin1String(suffix));
    // A frame of the fourth bill's save changed: SQLite reads the log up to the third.
    QByteArray log = was[QStringLiteral("-wal")];
    const qsizetype frame = kFrameHeader + settingsPageOf(conn()).pageSize;
    const qsizetype frames = (log.size() - kLogHeader) / frame;
    const qsizetype at = kLogHeader + (frames - 2) * frame + kFrameHeader + 100;
    log[at] = char(log[at] ^ 0x5a);
    writeBytes(path + QStringLiteral("-wal"), log);
    was[QStringLiteral("-wal")] = log;
    writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
    const qsizetype from = prompt.shown().size();
    prompt.expectMessage(kOpenAsRead, Answer::Yes);
    expectStartToTheLogOn();
    ASSERT_GT(prompt.shown().size(), from);
    const QString asked = prompt.shown().at(from);
    const int kept = billsIn(path);
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 6) << "the saves past the damage are not read";
    EXPECT_TRUE(
        asked.contains(QStringLiteral("as far as SQLite reads it: %1 bills, up to bill K%1 of 10/04/2024 "
                                      "10:30:45. The saves past the damage are then only in the copy")
                           .arg(kept)))
        << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("Restore the last backup, %1 of ").arg(shop.backup)))
        << asked.toStdString();
    const QStringList copies = QDir(home() + QStringLiteral("/shop"))
                                   .entryList({QStringLiteral("shop.db-damaged-log.*")}, QDir::Dirs);
    ASSERT_EQ(copies.size(), 1);
    const QString copy = home() + QStringLiteral("/shop/") + copies.first() + QStringLiteral("/shop.db");
    EXPECT_TRUE(asked.contains(copy.chopped(8))) << asked.toStdString();
    for (const char *suffix : {"", "-wal", "-shm"})
        EXPECT_EQ(bytesOf(copy + QLatin1String(suffix)), was[QLatin1String(suffix)]) << suffix;
    EXPECT_EQ(QFile::permissions(copy) & 0x0077, 0) << "the copy is its user's alone";
}

// A damaged log is kept once however often it is refused; each other damaged log a copy of its own, the
// last few of them.
TEST_P(DamagedLogTest, TheCopiesOfDamagedLogsAreKeptToTheLastFew)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a write-ahead log is SQLite's; a server keeps its own";
    const QString path = killedShopIn(home() + QStringLiteral("/shop"), 3).path;
    const QByteArray log = bytesOf(path + QStringLiteral("-wal"));
    writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
    const QString told =
        QStringLiteral("The write-ahead log %1-wal beside the database file %1 is damaged").arg(path);
    QList<QByteArray> refused;
    for (int start = 1; start <= kLogCopiesKept + 3; ++start) {
        SCOPED_TRACE(start);
        // Cut at another place each time: another damaged log.
        refused << log.left(log.size() / 2 + start * 100);
        writeBytes(path + QStringLiteral("-wal"), refused.last());
        for (int again = 1; again <= 2; ++again)
            startRefusedIntoTheForm(told, path, told, {}, kOpenAsRead);
        EXPECT_EQ(logCopies(path).size(), std::min(start, kLogCopiesKept));
    }
    QList<QByteArray> kept;
    for (const QString &copy : logCopies(path))
        kept << bytesOf(copy);
    EXPECT_EQ(kept, refused.mid(refused.size() - kLogCopiesKept)) << "the newest are kept";
    // Of the copies of the file, its log and its index together the last two: each holds the whole file.
    const QStringList together = QDir(home() + QStringLiteral("/shop"))
                                     .entryList({QStringLiteral("shop.db-damaged-log.*")}, QDir::Dirs);
    ASSERT_EQ(together.size(), 2);
    EXPECT_EQ(bytesOf(home() + QStringLiteral("/shop/") + together.last() + QStringLiteral("/shop.db-wal")),
              refused.last());
}

// The same damaged log met at start after start is kept once, the file, its log and its index together. A
// copy whose saves the clerk was told it alone holds (the file opened as SQLite reads it) stays, whatever
// other damaged logs come after it.
TEST_P(DamagedLogTest, TheSameDamagedLogIsKeptOnceAndTheCopyTheClerkWasToldOfStays)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a write-ahead log is SQLite's; a server keeps its own";
    const QString path = killedShopIn(home() + QStringLiteral("/shop"), 6).path;
    QMap<QString, QByteArray> was;
    for (const char *suffix : {"", "-wal", "-shm"})
        was[QLatin1String(suffix)] = bytesOf(path + QLatin1String(suffix));
    const QByteArray log = was[QStringLiteral("-wal")];
    const qsizetype frame = kFrameHeader + settingsPageOf(conn()).pageSize;
    const qsizetype frames = (log.size() - kLogHeader) / frame;
    const auto damagedAt = [&](qsizetype i) {
        QByteArray b = log;
        const qsizetype at = kLogHeader + i * frame + kFrameHeader + 100;
        b[at] = char(b[at] ^ 0x5a);
        return b;
    };
    const auto putBack = [&](const QByteArray &damagedLog) {
        writeBytes(path, was[QString()]);
        writeBytes(path + QStringLiteral("-wal"), damagedLog);
        writeBytes(path + QStringLiteral("-shm"), was[QStringLiteral("-shm")]);
    };
    const QString shop = home() + QStringLiteral("/shop/");
    const auto together = [&shop] {
        return QDir(shop).entryList({QStringLiteral("shop.db-damaged-log.*")}, QDir::Dirs, QDir::Name);
    };
    writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
    const QString told =
        QStringLiteral("The write-ahead log %1-wal beside the database file %1 is damaged").arg(path);
    const QByteArray first = damagedAt(frames - 2);
    putBack(first);
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        startRefusedIntoTheForm(told, path, told, {}, kOpenAsRead);
        ASSERT_EQ(together().size(), 1) << "one copy of the same three files";
        EXPECT_EQ(logCopies(path).size(), 1);
    }
    const QString kept = shop + together().first();
    // Taken at the next start: the copy is the only one of the saves past the damage.
    const qsizetype from = prompt.shown().size();
    prompt.expectMessage(kOpenAsRead, Answer::Yes);
    expectStartToTheLogOn();
    ASSERT_GT(prompt.shown().size(), from);
    EXPECT_TRUE(prompt.shown().at(from).contains(
        QStringLiteral("only in the copy kept in %1, which the program then never removes").arg(kept)))
        << prompt.shown().at(from).toStdString();
    EXPECT_EQ(together(), QStringList{QFileInfo(kept).fileName()}) << "the copy already kept serves";
    for (int other = 1; other <= 3; ++other) {
        SCOPED_TRACE(other);
        putBack(damagedAt(frames - 2 - other));
        startRefusedIntoTheForm(told, path, told, {}, kOpenAsRead);
    }
    const QStringList left = together();
    ASSERT_EQ(left.size(), 3) << "the copy the clerk was told of, and the newest two";
    EXPECT_EQ(shop + left.first(), kept);
    for (const char *suffix : {"", "-wal", "-shm"}) {
        const QByteArray wanted = *suffix == 0                   ? was[QString()]
                                  : QByteArray(suffix) == "-wal" ? first
                                                                 : was[QLatin1String(suffix)];
        EXPECT_EQ(bytesOf(kept + QStringLiteral("/shop.db") + QLatin1String(suffix)), wanted) << suffix;
    }
}

// A file refused by its whole-file check after saves went into its log: the file, the log and the index are
// kept together, byte for byte, the words say where and what they hold, and no later damaged log prunes them.
TEST_P(DamagedLogTest, TheSavesOfAFileTheCheckRefusedAreKeptForGood)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a write-ahead log is SQLite's; a server keeps its own";
    const QString path = killedShopIn(home() + QStringLiteral("/shop"), 4).path;
    QMap<QString, QByteArray> was;
    for (const char *suffix : {"", "-wal", "-shm"})
        was[QLatin1String(suffix)] = bytesOf(path + QLatin1String(suffix));
    const QString told = keepRefusedFileWithItsSaves(path);
    const QString shop = home() + QStringLiteral("/shop/");
    const QStringList together = QDir(shop).entryList({QStringLiteral("shop.db-damaged-log.*")}, QDir::Dirs);
    ASSERT_EQ(together.size(), 1);
    const QString kept = shop + together.first();
    EXPECT_TRUE(told.contains(kept)) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral(" bills, up to bill K4 of "))) << told.toStdString();
    for (const char *suffix : {"", "-wal", "-shm"})
        EXPECT_EQ(bytesOf(kept + QStringLiteral("/shop.db") + QLatin1String(suffix)),
                  was[QLatin1String(suffix)])
            << suffix;
    writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
    const QString damaged =
        QStringLiteral("The write-ahead log %1-wal beside the database file %1 is damaged").arg(path);
    const QByteArray log = was[QStringLiteral("-wal")];
    for (int other = 1; other <= 3; ++other) {
        writeBytes(path + QStringLiteral("-wal"), log.left(log.size() / 2 + other * 100));
        startRefusedIntoTheForm(damaged, path, damaged, {}, kOpenAsRead);
    }
    EXPECT_EQ(bytesOf(kept + QStringLiteral("/shop.db-wal")), log) << "the copy stays";
}

// Another copy's log beside the file (the shop's file copied in from another computer, the killed program's
// log and index left beside it): read through it the file is damaged, the file alone is sound. The refusal
// keeps the file's own bills: the three are copied aside together, and the next opening offers the file
// alone with its count of bills; taken, it opens with those bills, and the copy holds the log's saves.
TEST_P(DamagedLogTest, AnotherCopysLogBesideTheFileOffersTheFileAlone)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a write-ahead log is SQLite's; a server keeps its own";
    // The shop as the other computer got it, before this one's last saves; that one saved bills of its own.
    const QString other = killedShopIn(home() + QStringLiteral("/other"), 0).path;
    saveBills(6);
    const QString path = copyOfTheShopIn(home() + QStringLiteral("/shop"));
    {
        auto copy = Connection::open({DbKind::Sqlite, other});
        for (int i = 1; i <= 3; ++i) {
            SaleBillDraft bill =
                testSaleBill(QStringLiteral("D%1").arg(i), {{.icode = QStringLiteral("B2")}});
            ASSERT_TRUE(saveSaleBill(bill, copy.get()).saved);
        }
        // Its closing backups, each recorded in it.
        const QString folder = home() + QStringLiteral("/other-backups");
        QDir().mkpath(folder);
        for (int day = 1; day <= 80; ++day)
            backupDatabase(*copy, folder, QDateTime(QDate(2026, 1, 1).addDays(day), QTime(18, 30)));
    }
    ASSERT_FALSE(QFileInfo::exists(other + QStringLiteral("-wal"))) << "the other file holds its saves";
    const QByteArray otherFile = bytesOf(other);
    const QByteArray log = bytesOf(path + QStringLiteral("-wal"));
    writeBytes(path, otherFile);
    const int otherBills = [&other] {
        auto copy = Connection::open({DbKind::Sqlite, other});
        SqlResult r = copy->run(QStringLiteral("select count(*) from bill"));
        return r.next() ? r.value(0).toInt() : -1;
    }();
    writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
    const QByteArray index = bytesOf(path + QStringLiteral("-shm"));
    const QString offered = QStringLiteral("Open the file alone?");
    const QString refused =
        QStringLiteral("The write-ahead log %1-wal beside the database file %1 is not this file's").arg(path);
    const qsizetype from = prompt.shown().size();
    startRefusedIntoTheForm(refused, path, refused, {}, offered);
    EXPECT_EQ(bytesOf(path), otherFile) << "nothing was written to the file";
    EXPECT_EQ(bytesOf(path + QStringLiteral("-wal")), log) << "nor to its log";
    EXPECT_EQ(bytesOf(path + QStringLiteral("-shm")), index) << "nor to its index";
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-log-check"))) << "the log was read aside";
    ASSERT_GT(prompt.shown().size(), from);
    const QString asked = prompt.shown().at(from);
    EXPECT_TRUE(
        asked.contains(QStringLiteral("Open the file alone: %1 bills, up to bill D3 of ").arg(otherBills)))
        << asked.toStdString();
    // Taken at the next start: the file opens alone, with its own bills.
    expectTheFileAloneTaken(path, asked, otherFile, log, otherBills);
}

// Another copy's log that fits the file's catalogue: the killed program changed one page of the settings,
// and the file beside it is a copy of the shop whose pages were laid out anew (more bills, then compacted),
// so read through the log one page of the file is another table's. Nothing of that shows before the file
// opens; only the whole-file check finds it damaged. Its refusal still keeps the file's own bills: the three
// are copied aside together, the next opening offers the file alone, and taken, the file opens with its own
// bills.
TEST_P(DamagedLogTest, AnotherCopysLogOnlyTheCheckRefusesOffersTheFileAlone)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a write-ahead log is SQLite's; a server keeps its own";
    anotherCopysLogOnlyTheCheckRefuses(true);
}

// The same without an index beside the log (the folder copied without it): the one the opening made goes with
// the last connection, and none is left beside the refused file.
TEST_P(DamagedLogTest, AnotherCopysLogWithoutItsIndexOnlyTheCheckRefusesLeavesNoIndexBesideTheFile)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a write-ahead log is SQLite's; a server keeps its own";
    anotherCopysLogOnlyTheCheckRefuses(false);
}

// A second copy of the program started while the first saves bills into the same file opens it at every
// start: the log the first has open is in use, not damaged, and no copy of it is kept (of those an older
// release kept at every start, the newest few stay). A log is in use while
// a connection of another program or of this one holds it, and no longer once its program was killed.
TEST_P(DamagedLogTest, StartsBesideACopyOfTheProgramThatSavesAllOpen)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a write-ahead log is SQLite's; a server keeps its own";
    const QString path = killedShopIn(home() + QStringLiteral("/shop"), 2).path;
    writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
    // The copies an older release kept at every start: the newest few stay.
    const QByteArray log = bytesOf(path + QStringLiteral("-wal"));
    QStringList older;
    for (int day = 1; day <= kLogCopiesKept + 3; ++day) {
        older << path + QStringLiteral("-wal.2026-12-%1_09-00-00").arg(day, 2, 10, QLatin1Char('0'));
        writeBytes(older.last(), log);
    }
    const QStringList newest = older.mid(older.size() - kLogCopiesKept);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        // The other copy of the program: it saves bills through the program's own save until it is ended.
        ::close(ready[0]);
        try {
            auto shop = Connection::open({DbKind::Sqlite, path});
            for (int n = 1;; ++n) {
                SaleBillDraft bill =
                    testSaleBill(QStringLiteral("S%1").arg(n), {{.icode = QStringLiteral("A1")}});
                const char saved = saveSaleBill(bill, shop.get()).saved ? 1 : 0;
                if (n == 1 && ::write(ready[1], &saved, 1) != 1) break;
            }
        } catch (...) {
        }
        ::_exit(1);
    }
    ::close(ready[1]);
    char firstSaved = 0;
    ASSERT_EQ(::read(ready[0], &firstSaved, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(firstSaved, 1) << "the other copy saves";
    const auto bills = [&path] {
        auto shop = Connection::open({DbKind::Sqlite, path});
        SqlResult r = shop->run(QStringLiteral("select count(*) from bill"));
        return r.next() ? r.value(0).toInt() : -1;
    };
    const int billsBefore = bills();
    constexpr int kStarts = 30;
    for (int start = 1; start <= kStarts; ++start) {
        SCOPED_TRACE(start);
        expectStartToTheLogOn();
        EXPECT_EQ(logCopies(path), newest) << "no copy of a log in use is kept";
    }
    const int billsDuring = bills() - billsBefore;
    EXPECT_TRUE(logOpenElsewhere(path)) << "the other copy's connection holds the log";
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    EXPECT_GT(billsDuring, 0) << "the other copy saved while the starts ran";
    EXPECT_FALSE(logOpenElsewhere(path)) << "a killed program's locks went with it";
    auto held = Connection::open({DbKind::Sqlite, path});
    EXPECT_TRUE(logOpenElsewhere(path)) << "this program's own connection holds it too";
}

// A killed program's sound log on a disk with less room than a copy of it: the start says the disk is full,
// as the saves do, and judges nothing damaged; the file, its log and its index are left as they were.
TEST_P(DamagedLogTest, ALogOnADiskWithoutRoomForItsCopyIsToldAsAFullDisk)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a write-ahead log is SQLite's; a server keeps its own";
    const QString killed = killedShopIn(home() + QStringLiteral("/killed"), 24).path;
    const QString folder = home() + QStringLiteral("/small");
    if (!mountSmallFileSystem(folder, 16 << 20))
        GTEST_SKIP() << "this machine lets no test mount a file system";
    const QString path = folder + QStringLiteral("/shop.db");
    QMap<QString, QByteArray> before;
    for (const char *suffix : {"", "-wal", "-shm"}) {
        before[QLatin1String(suffix)] = bytesOf(killed + QLatin1String(suffix));
        writeBytes(path + QLatin1String(suffix), before[QLatin1String(suffix)]);
    }
    const qsizetype logBytes = before[QStringLiteral("-wal")].size();
    ASSERT_GT(logBytes, 256 * 1024);
    {
        // Filled, then a little room given back: less than the log.
        QFile fill(folder + QStringLiteral("/fill"));
        ASSERT_TRUE(fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(64 * 1024, 'f');
        while (fill.write(block) > 0) {
        }
        ASSERT_TRUE(fill.resize(std::max<qint64>(0, fill.size() - logBytes / 3)));
    }
    writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
    expectDiskFullStart();
    for (const char *suffix : {"", "-wal", "-shm"})
        EXPECT_EQ(bytesOf(path + QLatin1String(suffix)), before[QLatin1String(suffix)]) << suffix;
    EXPECT_TRUE(logCopies(path).isEmpty()) << "a copy cut short is not kept";
    ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
}

// A log that started over after its pages were copied into the file holds its own frames first and the
// older log's behind them (other salts): it is sound, and its saves are all used.
TEST_P(DamagedLogTest, ALogThatStartedOverIsUsedWhole)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a write-ahead log is SQLite's; a server keeps its own";
    const QString first = killedShopIn(home() + QStringLiteral("/first"), 6).path;
    const qint64 longLog = QFileInfo(first + QStringLiteral("-wal")).size();
    // Every page copied in, and the next save starts the log over at its beginning.
    conn().run(QStringLiteral("PRAGMA wal_checkpoint(RESTART)")).finish();
    saveBills(2);
    const QString path = copyOfTheShopIn(home() + QStringLiteral("/shop"));
    ASSERT_EQ(QFileInfo(path + QStringLiteral("-wal")).size(), longLog) << "the older frames are still there";
    writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
    expectStartToTheLogOn();
    EXPECT_EQ(billsIn(path), 8);
}

// A killed program's log whose header or first save is damaged, with the older log's frames behind it (pages
// the file holds already): SQLite's recovery reads none of its saves, which its index counts as committed, so
// it is refused as other damage is, and nothing is changed in the file, its log or its index. Without the
// index the log's own frames tell the same, all but a log of noise throughout.
TEST_P(DamagedLogTest, ALogDamagedAtItsHeaderOrFirstSaveIsRefused)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a write-ahead log is SQLite's; a server keeps its own";
    const qint64 olderLog =
        QFileInfo(killedShopIn(home() + QStringLiteral("/first"), 6).path + QStringLiteral("-wal")).size();
    conn().run(QStringLiteral("PRAGMA wal_checkpoint(RESTART)")).finish();
    saveBills(3);
    const QString path = copyOfTheShopIn(home() + QStringLiteral("/shop"));
    const QString logPath = path + QStringLiteral("-wal");
    const QString indexPath = path + QStringLiteral("-shm");
    const QByteArray file = bytesOf(path);
    const QByteArray log = bytesOf(logPath);
    const QByteArray index = bytesOf(indexPath);
    const qsizetype frame = kFrameHeader + settingsPageOf(conn()).pageSize;
    ASSERT_EQ(log.size(), olderLog) << "the older log's frames are behind this one's";
    ASSERT_NE(log.mid(kLogHeader + 8, 8), log.right(frame).mid(8, 8)) << "of other salts";
    const auto flipped = [](qsizetype at, char bit) {
        return [at, bit](QByteArray b) {
            b[at] = char(b[at] ^ bit);
            return b;
        };
    };
    const auto noise = [](qsizetype from, qsizetype to) {
        return [from, to](QByteArray b) {
            QRandomGenerator bytes(126);
            for (qsizetype i = from; i < std::min(to, b.size()); ++i)
                b[i] = char(bytes.generate() & 0xff);
            return b;
        };
    };
    const struct LogCase {
        const char *what;
        std::function<QByteArray(QByteArray)> damage;
        bool refusedWithoutIndex; // the log's frames alone show saves
    } cases[] = {
        {"a bit of the magic", flipped(0, 0x10), true},
        {"a bit of the page size", flipped(8, 0x01), true},
        {"a bit of the checkpoint number", flipped(12, 0x80), true},
        {"a bit of the checksum", flipped(24, 0x01), true},
        {"the salts", noise(16, 24), true},
        {"noise over the first frame", noise(kLogHeader, kLogHeader + frame), true},
        {"noise over the first frame's page", noise(kLogHeader + kFrameHeader, kLogHeader + frame), true},
        {"the whole log noise", noise(0, log.size()), false},
    };
    writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
    const QString told =
        QStringLiteral("The write-ahead log %1 beside the database file %2 is damaged").arg(logPath, path);
    for (const LogCase &c : cases) {
        for (const bool indexBeside : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1, %2")
                             .arg(QLatin1String(c.what), indexBeside ? QStringLiteral("its index beside it")
                                                                     : QStringLiteral("no index"))
                             .toStdString());
            if (!indexBeside && !c.refusedWithoutIndex) continue;
            removeLogCopies(path);
            for (const QString &kept :
                 QDir(home() + QStringLiteral("/shop")).entryList({QStringLiteral("shop.db-damaged-log.*")}))
                QDir(home() + QStringLiteral("/shop/") + kept).removeRecursively();
            const QByteArray damagedLog = c.damage(log);
            ASSERT_NE(damagedLog, log);
            writeBytes(path, file);
            writeBytes(logPath, damagedLog);
            QFile::remove(indexPath);
            if (indexBeside) writeBytes(indexPath, index);
            startRefusedIntoTheForm(told, path, told, {}, kOpenAsRead);
            EXPECT_EQ(bytesOf(path), file) << "nothing was written to the file";
            EXPECT_EQ(bytesOf(logPath), damagedLog) << "nor to its log";
            EXPECT_EQ(bytesOf(indexPath), indexBeside ? index : QByteArray()) << "nor to its index";
            EXPECT_EQ(QFileInfo::exists(indexPath), indexBeside);
            const QStringList copies = logCopies(path);
            EXPECT_EQ(copies.size(), 1);
            for (const QString &copy : copies)
                EXPECT_EQ(bytesOf(copy), damagedLog);
        }
    }
}

// The last backup the refusal names, restored as its message says, opens at the next start: with the log
// and its index of a killed program beside the damaged file the message names them, to go aside with it
// (SQLite would otherwise play the old log onto the restored file).
TEST_P(DamagedLogTest, TheNamedBackupRestoredAsTheMessageSaysOpens)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a damaged file is SQLite's; a server keeps its own pages";
    const KilledShop shop = killedShopIn(home() + QStringLiteral("/shop"), 3);
    const QString &path = shop.path;
    const SettingsPage settings = settingsPageOf(conn());
    const QByteArray sound = bytesOf(path);
    const QByteArray log = bytesOf(path + QStringLiteral("-wal"));
    const QByteArray index = bytesOf(path + QStringLiteral("-shm"));
    writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
    int round = 0;
    for (const bool logBeside : {false, true}) {
        for (const DamageKind &d : everyDamageKind()) {
            SCOPED_TRACE(QStringLiteral("%1, %2")
                             .arg(QLatin1String(d.what), logBeside ? QStringLiteral("the log beside it")
                                                                   : QStringLiteral("no log beside it"))
                             .toStdString());
            const QByteArray bad = damaged(sound, d.damage, settings);
            writeBytes(path, bad);
            for (const auto &[suffix, bytes] : {std::pair{"-wal", log}, std::pair{"-shm", index}}) {
                QFile::remove(path + QLatin1String(suffix));
                if (logBeside) writeBytes(path + QLatin1String(suffix), bytes);
            }
            const QString told = QStringLiteral("The database file %1 is damaged").arg(path);
            const qsizetype from = prompt.shown().size();
            startRefusedIntoTheForm(told, path, told);
            EXPECT_EQ(bytesOf(path), bad) << "nothing was written to the damaged file";
            // A damage only the whole-file check finds may be met after the start has written into the log
            // (what a save writes before the check has settled goes there, never into the file): the killed
            // program's log is kept whole ahead of it, and the refusal names whatever lies beside the file.
            const QByteArray logAfter = bytesOf(path + QStringLiteral("-wal"));
            if (logBeside) {
                EXPECT_TRUE(logAfter.startsWith(log)) << "nothing of the killed program's log was changed";
            }
            // The refusal, after the log-on window where the check found the damage only once it had shown.
            const QStringList shown = prompt.shown().mid(from);
            const auto told1 = std::find_if(shown.begin(), shown.end(),
                                            [&told](const QString &text) { return text.contains(told); });
            ASSERT_NE(told1, shown.end());
            const QString refusal = *told1;
            EXPECT_TRUE(refusal.contains(QStringLiteral("Restore the last backup, ") + shop.backup))
                << refusal.toStdString();
            for (const char *suffix : {"-wal", "-shm"})
                EXPECT_EQ(refusal.contains(path + QLatin1String(suffix)),
                          QFileInfo::exists(path + QLatin1String(suffix)))
                    << suffix << ": " << refusal.toStdString();
            if (logBeside) {
                EXPECT_TRUE(refusal.contains(path + QStringLiteral("-wal"))) << refusal.toStdString();
            }
            // As the message says: the damaged file aside with what it names beside it, the backup in its
            // place.
            const QString aside = home() + QStringLiteral("/aside%1").arg(++round);
            ASSERT_TRUE(QDir().mkpath(aside));
            for (const char *suffix : {"", "-wal", "-shm"}) {
                if (*suffix == 0 || refusal.contains(path + QLatin1String(suffix))) {
                    ASSERT_TRUE(QFile::rename(path + QLatin1String(suffix),
                                              aside + QStringLiteral("/shop.db") + QLatin1String(suffix)));
                }
            }
            ASSERT_TRUE(QFile::copy(shop.backup, path));
            expectStartToTheLogOn();
            EXPECT_TRUE(sqliteFileFault(path).isEmpty()) << "the restored file is sound";
            QFile::remove(path);
        }
    }
}

} // namespace

DRAV_DB_TEST_KINDS(DamagedLogTest);
