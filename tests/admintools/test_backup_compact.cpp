#include "DamagedFile.h"
#include "StartupFixture.h"

#include "admin/tools/DatabaseTools.h"
#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/db/Conninfo.h"
#include "core/db/TableBuilder.h"
#include "core/db/TypedSqlConnection.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/Backup.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <sys/stat.h>

using namespace drav;
using drav::test::Damage;

namespace {

// The three questions compaction asks first, in order.
QStringList compactQuestions()
{
    return {QStringLiteral("Please first take Backup"), QStringLiteral("Please Close all the windows"),
            QStringLiteral("Are you sure")};
}

class BackupCompactTest : public StartupTest {
protected:
    double backupRows() { return scalar(QStringLiteral("select count(*) from Dravolin_Data_Backup_Info")); }
    QString folder()
    {
        const QString dir = home() + QStringLiteral("/bak");
        QDir().mkpath(dir);
        return dir;
    }
    QString extension() const
    {
        return kind() == DbKind::Sqlite ? QStringLiteral(".db") : QStringLiteral(".dump");
    }
    // Compacts as the maintenance window does, its questions answered by the scripted prompts.
    bool compact()
    {
        return runAsking([this](const Answers &a) { return compactDatabase(conn(), a, QDate(2026, 3, 5)); })
            .done;
    }
};

// Named by the clock to the second, never overwriting an earlier backup, each recorded once.
TEST_P(BackupCompactTest, BackupIsNamedByTheClockAndRecorded)
{
    const QDateTime at(QDate(2026, 3, 5), QTime(14, 7, 9));
    const QString first = takeBackup(conn(), folder(), at);
    const QString second = takeBackup(conn(), folder(), at);
    const QString stem =
        folder() + QLatin1Char('/') + conn().databaseName() + QStringLiteral("_05-Mar(14_07_09)");
    EXPECT_EQ(first, stem + extension());
    EXPECT_EQ(second, stem + QStringLiteral("_2") + extension());
    EXPECT_EQ(backupRows(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from Dravolin_Data_Backup_Info where BackUp_Path = ?"),
                     {first}),
              1);
    const double users = scalar(QStringLiteral("select count(*) from userrole"));
    if (kind() == DbKind::Sqlite) {
        auto copy = Connection::open({DbKind::Sqlite, first});
        SqlResult r = copy->run(QStringLiteral("select count(*) from userrole"));
        ASSERT_TRUE(r.next());
        EXPECT_EQ(r.value(0).toDouble(), users);
    } else {
        QProcess p;
        p.start(QStringLiteral("pg_restore"), {QStringLiteral("--list"), first});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(p.readAllStandardOutput().contains("userrole"));
    }
}

// A folder that is not there: the user is told, nothing is written or recorded.
TEST_P(BackupCompactTest, AFailedBackupIsReportedAndNotRecorded)
{
    const QString missing = home() + QStringLiteral("/no/such/folder");
    setSettingValue(QStringLiteral("sybakdir"), missing, &conn());
    reloadTunVars(&conn());
    prompt.expectMessage(QStringLiteral("Backup File name is ") + missing)
        .expectMessage(QStringLiteral("CAN'T TAKE BACK UP THERE IS AN ERROR, "));
    showNotices(backupDatabaseAsked(conn(), QDateTime(QDate(2026, 3, 5), QTime(14, 7))));
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(backupRows(), 0);
}

// A copy of a damaged file is no backup: the backup of a file damaged under a running program is refused,
// leaves no file and no record, and names the last sound backup to restore.
TEST_P(BackupCompactTest, ABackupOfADamagedFileIsRefusedAndNotRecorded)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a damaged file is SQLite's; a server keeps its own pages";
    const QString good = takeBackup(conn(), folder(), QDateTime(QDate(2026, 3, 5), QTime(14, 7)));
    const test::SettingsPage settings = test::settingsPageOf(conn());
    conn().run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).finish();
    const QByteArray sound = test::bytesOf(conn().database().databaseName());
    // The damaged copy beside the backup, under the database's name, as a shop keeps its backups.
    const QString shop = folder() + QLatin1Char('/') + QFileInfo(conn().database().databaseName()).fileName();
    // A page of a table overwritten: the program still opens the file (one cut short or with its header
    // changed it opens no more).
    test::writeBytes(shop, test::damaged(sound, Damage::PageOverwritten, settings));
    auto damagedConn = Connection::open({DbKind::Sqlite, shop});
    try {
        takeBackup(*damagedConn, folder(), QDateTime(QDate(2026, 3, 6), QTime(9, 0)));
        ADD_FAILURE() << "a damaged file was backed up";
    } catch (const AppError &e) {
        EXPECT_TRUE(
            e.message().startsWith(QStringLiteral("The database file %1 is damaged, so its copy was not "
                                                  "kept as a backup and nothing was recorded.")
                                       .arg(shop)))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("restore the last backup, ") + good))
            << e.message().toStdString();
    }
    damagedConn.reset();
    QFile::remove(shop);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QFileInfo(good).fileName()});
    EXPECT_EQ(backupRows(), 1);
}

TEST_P(BackupCompactTest, AFailingDumpWritesNoRecord)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "pg_dump serves PostgreSQL only";
    const QString bin = home() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    QFile fake(bin + QStringLiteral("/pg_dump"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("#!/bin/sh\necho 'dump refused' >&2\necho partial > \"$3\"\nexit 1\n");
    fake.close();
    fake.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);
    try {
        takeBackup(conn(), folder(), QDateTime(QDate(2026, 3, 5), QTime(14, 7)));
        ADD_FAILURE() << "the backup should fail";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("dump refused"))) << e.message().toStdString();
    }
    qputenv("PATH", path);
    EXPECT_EQ(backupRows(), 0);
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty()) << "the partial file is removed";
}

// pg_dump ends well on a dump the disk cut inside its last pieces: such a dump is refused in the full-disk
// words, leaves nothing and is not recorded, at every KiB of its last 8 KiB; a whole one is kept, recorded,
// and pg_restore reads it.
TEST_P(BackupCompactTest, ADumpCutAtTheDisksEndIsRefusedAndNotRecorded)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "pg_dump serves PostgreSQL only";
    const QString whole = takeBackup(conn(), folder(), QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    // Later dumps hold this backup's record as well, a few bytes more: each limit stays inside them.
    const qint64 size = QFileInfo(whole).size();
    ASSERT_GT(size, 9 * 1024);
    const QStringList before = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
    for (int kib = 1; kib <= 8; ++kib) {
        SCOPED_TRACE(std::to_string(kib) + " KiB before the dump's end");
        const QDateTime at(QDate(2026, 3, 6), QTime(9, kib));
        const QString target = backupFileName(conn(), folder(), at);
        QString said;
        {
            const test::FullDisk full(rlim_t(size - kib * 1024));
            try {
                takeBackup(conn(), folder(), at);
            } catch (const AppError &e) {
                said = e.message();
            }
        }
        EXPECT_TRUE(said.contains(test::fullDiskWords(target))) << said.toStdString();
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), before);
        EXPECT_EQ(backupRows(), 1);
    }
    const QString kept = takeBackup(conn(), folder(), QDateTime(QDate(2026, 3, 7), QTime(9, 0)));
    EXPECT_EQ(backupRows(), 2);
    QProcess p;
    p.start(QStringLiteral("pg_restore"), {QStringLiteral("-f"), QStringLiteral("/dev/null"), kept});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// The permission bits of a file.
int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// A company reached through a PostgreSQL service: pg_dump gets the whole connection, not the host, port,
// user and database alone (which a service leaves empty).
TEST_P(BackupCompactTest, BackupThroughAServiceName)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "services are PostgreSQL's";
    const auto opts = parseConninfo(connSpec().text);
    QFile services(home() + QStringLiteral("/pg_service.conf"));
    ASSERT_TRUE(services.open(QIODevice::WriteOnly));
    services.write("[dravtest]\n");
    for (const char *key : {"host", "port", "user", "dbname"})
        services.write(QByteArray(key) + '=' + opts.value(QLatin1String(key)).toUtf8() + '\n');
    services.close();
    qputenv("PGSERVICEFILE", QFile::encodeName(services.fileName()));
    {
        auto viaService = Connection::open({DbKind::Postgres, QStringLiteral("service=dravtest")});
        const QString file = takeBackup(*viaService, folder(), QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
        EXPECT_EQ(QFileInfo(file).fileName(),
                  opts.value(QStringLiteral("dbname")) + QStringLiteral("_05-Mar(14_07_09).dump"));
        EXPECT_EQ(modeOf(file), 0600);
        QProcess p;
        p.start(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(p.readAllStandardOutput().contains("userrole"));
    }
    qunsetenv("PGSERVICEFILE");
    EXPECT_EQ(backupRows(), 1);
}

// A password typed at log-on reaches pg_dump in a pgpass file of its user's alone, removed after; never
// on its command line or in its environment.
TEST_P(BackupCompactTest, ThePasswordReachesPgDumpOnlyThroughAPrivateFile)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "pg_dump serves PostgreSQL only";
    const QString bin = home() + QStringLiteral("/bin");
    const QString seen = home() + QStringLiteral("/seen");
    QDir().mkpath(bin);
    // It notes what it was given, then dumps as pg_dump does: the backup is kept only when it reads back.
    const QString real = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    ASSERT_FALSE(real.isEmpty());
    QFile fake(bin + QStringLiteral("/pg_dump"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("#!/bin/sh\nseen='" + QFile::encodeName(seen) +
               "'\nprintf '%s\\n' \"$@\" > \"$seen.args\"\nenv > \"$seen.env\"\n"
               "pf=$(printf '%s' \"$6\" | sed -n \"s/.*passfile='\\([^']*\\)'.*/\\1/p\")\n"
               "echo \"$pf\" > \"$seen.path\"\nstat -c %a \"$pf\" > \"$seen.mode\"\n"
               "cat \"$pf\" > \"$seen.pass\"\nexec '" +
               QFile::encodeName(real) + "' \"$@\"\n");
    fake.close();
    fake.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);
    const QString password = QStringLiteral("Se:cr\\et7");
    {
        auto withPassword = Connection::open(connSpec(), password);
        takeBackup(*withPassword, folder(), QDateTime(QDate(2026, 3, 5), QTime(14, 7)));
    }
    qputenv("PATH", path);
    const auto read = [&seen](const char *what) {
        QFile f(seen + QLatin1String(what));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(missing)");
    };
    const QString user = parseConninfo(connSpec().text).value(QStringLiteral("user"));
    EXPECT_EQ(read(".pass"), QStringLiteral("*:*:*:") + user + QStringLiteral(":Se\\:cr\\\\et7\n"));
    EXPECT_EQ(read(".mode").trimmed(), QStringLiteral("600"));
    EXPECT_FALSE(QFile::exists(read(".path").trimmed())) << "removed after the dump";
    EXPECT_TRUE(read(".args").contains(connSpec().text.trimmed())) << "the whole connection";
    for (const char *what : {".args", ".env"})
        EXPECT_FALSE(read(what).contains(QLatin1String("cr\\et7"))) << what;
}

// Once typed statements fenced the settings' rows, a PC whose database user does not own the tables still
// takes its backup: the dump reads every row that user may read.
TEST_P(BackupCompactTest, ABackupByAUserWhoDoesNotOwnTheTablesPassesTheSettingsRowPolicy)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "row policies are PostgreSQL's";
    openTypedSqlSession(conn(), TypedSqlMode::Read);
    const QString clerk = QStringLiteral("drav_backup_") + conn().databaseName();
    conn().execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(clerk));
    conn().execute(QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO %1").arg(clerk));
    conn().execute(QStringLiteral("GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO %1").arg(clerk));
    QString backup;
    {
        auto asClerk =
            Connection::open({DbKind::Postgres, connSpec().text + QStringLiteral(" user=") + clerk});
        backup = takeBackup(*asClerk, folder(), QDateTime(QDate(2026, 3, 5), QTime(14, 7)));
    }
    EXPECT_GT(QFileInfo(backup).size(), 0);
    QProcess list;
    list.start(QStringLiteral("pg_restore"), {QStringLiteral("-l"), backup});
    ASSERT_TRUE(list.waitForFinished(60000));
    EXPECT_TRUE(list.readAllStandardOutput().contains("TABLE DATA public systun"));
}

// The safety copy holds the whole database with the password hashes: its user's alone, even under the
// usual umask of a desktop.
TEST_P(BackupCompactTest, CopiesAreTheUsersAlone)
{
    const mode_t before = ::umask(022);
    const QString backup = takeBackup(conn(), folder(), QDateTime(QDate(2026, 3, 5), QTime(14, 7)));
    EXPECT_EQ(modeOf(backup), 0600);
    if (kind() == DbKind::Sqlite) {
        for (const char *q : {"Please first take Backup", "Please Close all the windows", "Are you sure"})
            prompt.expectMessage(QString::fromLatin1(q), Answer::Yes);
        prompt.expectMessage(QStringLiteral("Success fully compacted Data"));
        EXPECT_TRUE(compact());
        const QFileInfo db(conn().database().databaseName());
        EXPECT_EQ(
            modeOf(db.absolutePath() + QLatin1Char('/') + db.completeBaseName() + QStringLiteral("0503.old")),
            0600);
    }
    ::umask(before);
}

// Enter on any of compaction's three questions compacts nothing: No is their default.
TEST_P(BackupCompactTest, EnterOnACompactQuestionLeavesEverything)
{
    for (const char *t : {"xtwork", "XTREPORT"})
        conn().execute(QStringLiteral("create table %1 (a integer)").arg(QLatin1String(t)));
    const QStringList questions = compactQuestions();
    for (int enterAt = 0; enterAt < 3; ++enterAt) {
        for (int i = 0; i < enterAt; ++i)
            prompt.expectMessage(questions[i], Answer::Yes);
        prompt.expectEnter(questions[enterAt]);
        EXPECT_FALSE(compact());
        EXPECT_EQ(workTables(conn()).size(), 2) << enterAt;
        EXPECT_TRUE(prompt.allAnswered());
    }
    for (const auto &m : prompt.messages())
        EXPECT_EQ(m.defaultAnswer, Answer::No) << m.text.toStdString();
}

TEST_P(BackupCompactTest, CompactAsksThriceThenDropsWorkTablesAndVacuums)
{
    for (const char *t : {"xtwork", "XTREPORT", "AXT1"})
        conn().execute(QStringLiteral("create table %1 (a integer)").arg(QLatin1String(t)));
    const QStringList questions = compactQuestions();
    // Any No leaves everything as it was.
    for (int noAt = 0; noAt < 3; ++noAt) {
        for (int i = 0; i < noAt; ++i)
            prompt.expectMessage(questions[i], Answer::Yes);
        prompt.expectMessage(questions[noAt], Answer::No);
        EXPECT_FALSE(compact());
        EXPECT_EQ(workTables(conn()).size(), 2) << noAt;
    }
    for (int round = 0; round < 2; ++round) {
        for (const QString &q : questions)
            prompt.expectMessage(q, Answer::Yes);
        prompt.expectMessage(QStringLiteral("Success fully compacted Data"));
        EXPECT_TRUE(compact());
        EXPECT_TRUE(workTables(conn()).isEmpty());
        EXPECT_TRUE(tableExists(conn(), QStringLiteral("AXT1")));
    }
    if (kind() == DbKind::Sqlite) {
        const QFileInfo db(conn().database().databaseName());
        const QString copy =
            db.absolutePath() + QLatin1Char('/') + db.completeBaseName() + QStringLiteral("0503.old");
        auto opened = Connection::open({DbKind::Sqlite, copy});
        EXPECT_TRUE(tableExists(*opened, QStringLiteral("AXT1"))) << "today's safety copy replaced, readable";
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from userrole")) > 0, true);
}

DRAV_DB_TEST_KINDS(BackupCompactTest);

} // namespace
