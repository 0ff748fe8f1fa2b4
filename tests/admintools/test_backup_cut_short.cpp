#include "StartupFixture.h"

#include "core/db/Connection.h"
#include "core/startup/Backup.h"
#include "core/startup/ShopDatabase.h"
#include "support/Rows.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <csignal>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

using namespace drav;
using namespace drav::test;

namespace {

constexpr int kMacros = 600; // rows of 64 KiB: a backup long enough to be caught half way
constexpr int kMacroBytes = 64 * 1024;

// What a backup killed part way leaves, and what the next one makes of it. The backups go into the
// application folder, where the start also looks for the last sound backup of an SQLite file.
class BackupCutShort : public StartupTest {
protected:
    // The database to back up: narration macros of letters that do not compress, saved through the row
    // writer.
    void fillDatabase()
    {
        QRandomGenerator letters(7);
        Transaction tx(conn());
        for (int n = 0; n < kMacros; ++n) {
            QByteArray text(kMacroBytes, Qt::Uninitialized);
            for (char &c : text)
                c = char('a' + letters.bounded(26));
            RowBuilder(QStringLiteral("macrotable"))
                .set(QStringLiteral("cntrl"), QStringLiteral("M%1").arg(n))
                .set(QStringLiteral("mkey"), QStringLiteral("K"))
                .set(QStringLiteral("descr"), QString::fromLatin1(text))
                .insert(conn());
        }
        tx.commit();
        if (kind() == DbKind::Sqlite) conn().run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).finish();
    }

    // The files of the folder under a backup's name.
    QStringList backupsInFolder() const
    {
        static const QRegularExpression named(
            QStringLiteral("^.+_\\d\\d-[A-Za-z]{3}\\(\\d\\d_\\d\\d_\\d\\d\\)(_\\d+)?\\.(db|dump)$"));
        QStringList out;
        for (const QString &name : QDir(home()).entryList(QDir::Files | QDir::Hidden))
            if (named.match(name).hasMatch()) out << QDir(home()).filePath(name);
        return out;
    }
    // The files of the folder a backup of a given second makes or leaves: named by its time.
    QFileInfoList backupWork() const
    {
        static const QRegularExpression stamped(
            QStringLiteral("_\\d\\d-[A-Za-z]{3}\\(\\d\\d_\\d\\d_\\d\\d\\)"));
        QFileInfoList out;
        for (const QFileInfo &f : QDir(home()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            if (stamped.match(f.fileName()).hasMatch()) out << f;
        return out;
    }

    // Whether the backup holds the whole database, read back as a restore reads it.
    bool readsBackWhole(const QString &backup)
    {
        if (kind() == DbKind::Sqlite) {
            try {
                auto copy = Connection::open({DbKind::Sqlite, backup});
                SqlResult r =
                    copy->run(QStringLiteral("select count(*), sum(length(descr)) from macrotable"));
                return r.next() && r.value(0).toInt() == kMacros &&
                       r.value(1).toLongLong() == qint64(kMacros) * kMacroBytes;
            } catch (const std::exception &) {
                return false; // no table of the shop in it
            }
        }
        // The table's rows as a restore writes them: COPY's heading, a line a row and its closing line.
        QProcess restore;
        restore.start(QStringLiteral("pg_restore"),
                      {QStringLiteral("-f"), QStringLiteral("-"), QStringLiteral("-a"), QStringLiteral("-t"),
                       QStringLiteral("macrotable"), backup});
        qint64 lines = 0;
        while (restore.waitForReadyRead(kBusyMachineMs) || restore.bytesAvailable() > 0)
            lines += restore.readAll().count('\n');
        restore.waitForFinished(kBusyMachineMs);
        return restore.exitStatus() == QProcess::NormalExit && restore.exitCode() == 0 &&
               lines >= kMacros + 2;
    }

    // The processes a process started that are still alive (a zombie waiting to be reaped has ended).
    static QList<pid_t> helpersOf(pid_t parent)
    {
        QList<pid_t> out;
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const pid_t pid = pid_t(entry.toInt(&number));
            if (!number) continue;
            if (const auto state = processState(pid); state && state->second == parent) out << pid;
        }
        return out;
    }
    static bool alive(pid_t pid)
    {
        const auto state = processState(pid);
        return state && state->first != QLatin1Char('Z') && state->first != QLatin1Char('X');
    }
    // A process's state letter and its parent, from /proc; none once it is gone.
    static std::optional<std::pair<QChar, pid_t>> processState(pid_t pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) return std::nullopt;
        const QByteArray text = stat.readAll();
        // "pid (name) state ppid ...": the name may hold blanks and brackets, the last ')' ends it.
        const QList<QByteArray> after = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (after.size() < 2 || after[0].isEmpty()) return std::nullopt;
        return std::make_pair(QChar::fromLatin1(after[0][0]), pid_t(after[1].toInt()));
    }

    // A copy of the program backs the database up at `when` and is killed (with pg_dump beside it, as a
    // power cut kills both, or alone, as the system or the user ends the program) once the folder shows
    // what `reached` waits for; whether it was still running. `helpers` gets what the program had started.
    bool backupKilledWhen(const QDateTime &when, const std::function<bool(qint64 newest)> &reached,
                          bool programAlone = false, QList<pid_t> *helpers = nullptr)
    {
        QStringList before;
        for (const QFileInfo &f : backupWork())
            before << f.fileName();
        const pid_t child = ::fork();
        if (child < 0) {
            ADD_FAILURE() << "fork";
            return false;
        }
        if (child == 0) {
            ::setpgid(0, 0);
            try {
                auto own = Connection::open(connSpec());
                backupDatabase(*own, home(), when);
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        ::setpgid(child, child);
        int status = 0;
        bool ended = false;
        const bool met = waitUntil([&] {
            if (::waitpid(child, &status, WNOHANG) == child) ended = true;
            if (ended) return true;
            qint64 newest = -1;
            for (const QFileInfo &f : backupWork())
                if (!before.contains(f.fileName())) newest = std::max(newest, f.size());
            return newest >= 0 && reached(newest);
        });
        EXPECT_TRUE(met) << "the backup neither reached the point nor ended";
        if (helpers) *helpers = helpersOf(child);
        ::kill(programAlone ? child : -child, SIGKILL);
        if (!ended) ::waitpid(child, &status, 0);
        return !ended;
    }
};

TEST_P(BackupCutShort, ABackupKilledPartWayNeverStandsUnderABackupsName)
{
    fillDatabase();
    // A whole backup first: the last sound one, and the size the killed ones are measured by.
    const QString whole = backupDatabase(conn(), home(), QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    ASSERT_TRUE(readsBackWhole(whole));
    const qint64 size = QFileInfo(whole).size();
    ASSERT_GT(size, qint64(kMacros) * kMacroBytes / 2);
    const struct {
        const char *what;
        qint64 killedAt; // bytes in the newest file of the folder
        bool mustBeRunning;
    } points[] = {
        {"as its file is made", 0, true},
        {"a third of the way", size / 3, true},
        {"at its whole size, being checked", size, false},
    };
    int second = 0;
    for (const auto &p : points) {
        SCOPED_TRACE(p.what);
        const qint64 killedAt = p.killedAt;
        const bool running = backupKilledWhen(QDateTime(QDate(2026, 3, 6), QTime(9, 0, ++second)),
                                              [killedAt](qint64 newest) { return newest >= killedAt; });
        if (p.mustBeRunning) {
            EXPECT_TRUE(running) << "killed before it ended";
        }
        // Whatever stands under a backup's name is whole.
        for (const QString &backup : backupsInFolder())
            EXPECT_TRUE(readsBackWhole(backup)) << backup.toStdString();
        if (p.mustBeRunning) {
            EXPECT_EQ(backupsInFolder().join(QLatin1Char(' ')).toStdString(), whole.toStdString());
        }
        if (kind() == DbKind::Sqlite) {
            const QString last = lastSoundBackup(connSpec().text);
            EXPECT_FALSE(last.isEmpty());
            EXPECT_TRUE(readsBackWhole(last)) << last.toStdString();
        }
    }
    // The next backup clears what the killed one left: only whole backups stay.
    const QString next = backupDatabase(conn(), home(), QDateTime(QDate(2026, 3, 7), QTime(9, 0)));
    EXPECT_TRUE(readsBackWhole(next));
    QStringList left;
    for (const QFileInfo &f : backupWork())
        if (!backupsInFolder().contains(f.absoluteFilePath())) left << f.fileName();
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
}

// The program killed alone while it backs up (the system or the user ends it) takes its pg_dump with it:
// the hidden part stops where the kill found it, rather than being filled to its end by a dump nobody waits
// for, and the next backup clears it and makes a whole one.
TEST_P(BackupCutShort, ABackupsDumpEndsWithTheProgramKilledPartWay)
{
    fillDatabase();
    const QString whole = backupDatabase(conn(), home(), QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    const qint64 size = QFileInfo(whole).size();
    QList<pid_t> helpers;
    const bool running = backupKilledWhen(
        QDateTime(QDate(2026, 3, 6), QTime(9, 0)), [size](qint64 newest) { return newest >= size / 3; }, true,
        &helpers);
    ASSERT_TRUE(running) << "killed before it ended";
    EXPECT_EQ(helpers.size(), kind() == DbKind::Postgres ? 1 : 0) << "pg_dump beside the program";
    for (const pid_t helper : helpers)
        EXPECT_TRUE(waitUntil([helper] { return !alive(helper); })) << "pg_dump " << helper << " runs on";
    for (const pid_t helper : helpers)
        if (alive(helper)) ::kill(helper, SIGKILL);
    // Only a dump beside the program could fill the part on after the kill; SQLite's own copy stops with the
    // program, wherever the kill found it (a fast disk may have passed the third by then).
    if (kind() == DbKind::Postgres)
        for (const QFileInfo &f : backupWork()) {
            if (f.absoluteFilePath() == whole) continue;
            EXPECT_LT(f.size(), size * 2 / 3) << f.fileName().toStdString() << " was filled on";
        }
    EXPECT_EQ(backupsInFolder(), QStringList{whole});
    const QString next = backupDatabase(conn(), home(), QDateTime(QDate(2026, 3, 7), QTime(9, 0)));
    EXPECT_TRUE(readsBackWhole(next));
    QStringList left;
    for (const QFileInfo &f : backupWork())
        if (f.absoluteFilePath() != next && f.absoluteFilePath() != whole) left << f.fileName();
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
}

// An older release wrote the copy under the backup's name: killed part way, it left the name with a hot
// journal beside it, which the first opening rolls back to nothing. The start does not count it as the last
// sound backup.
TEST_P(BackupCutShort, ACopyAnOlderReleaseLeftCutShortIsNoSoundBackup)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "the start looks for the backups of an SQLite file";
    fillDatabase();
    const bool running = backupKilledWhen(QDateTime(QDate(2026, 3, 6), QTime(9, 0)), [](qint64 newest) {
        return newest >= qint64(kMacros) * kMacroBytes / 3;
    });
    ASSERT_TRUE(running);
    QStringList parts = QDir(home()).entryList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(parts.size(), 1);
    const QString part = QDir(home()).filePath(parts[0]);
    ASSERT_TRUE(QFileInfo::exists(part + QStringLiteral("-journal"))) << "the copy was cut inside its work";
    const QString asNamed = QDir(home()).filePath(QStringLiteral("test_06-Mar(09_00_00).db"));
    ASSERT_TRUE(QFile::rename(part, asNamed));
    ASSERT_TRUE(QFile::rename(part + QStringLiteral("-journal"), asNamed + QStringLiteral("-journal")));
    EXPECT_EQ(lastSoundBackup(connSpec().text).toStdString(), "");
}

DRAV_DB_TEST_KINDS(BackupCutShort);

} // namespace
