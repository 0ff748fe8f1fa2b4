// The program as a shop's PC runs it: whatever the user's runtime folder is (full, missing, read-only), and
// under a file size limit below the shop file's size, with the limit's signal as the system leaves it.
#include "RefusedDatabaseFixture.h"

#include "billing/salebill/BillSaveTransaction.h"
#include "core/db/ConnectionFile.h"
#include "support/FullDisk.h"
#include "support/OutcomeTexts.h"

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace drav;
using namespace drav::test;

namespace {

class ShopMachineTest : public RefusedDatabaseTest {
protected:
    // Runs `part` in a child process whose file size limit signal is the system's own (a shop's PC ignores
    // none), so that only the program can keep it from ending the process; the child's failures are its
    // exit. The limit set in the child leaves this process alone.
    static void inAChild(const std::function<void()> &part)
    {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            part();
            std::fflush(nullptr);
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_FALSE(WIFSIGNALED(status)) << "the program was ended by signal " << WTERMSIG(status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's checks failed (above)";
    }
    static void limitFiles(rlim_t bytes)
    {
        rlimit limit{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        limit.rlim_cur = bytes;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    int billsIn(Connection &c)
    {
        SqlResult r = c.run(QStringLiteral("select count(*) from bill"));
        return r.next() ? r.value(0).toInt() : -1;
    }
};

// Whatever the user's runtime folder is, the program starts, logs on and saves, and makes nothing in it.
TEST_P(ShopMachineTest, TheProgramStartsLogsOnAndSavesWhateverTheRuntimeFolderIs)
{
    if (kind() != DbKind::Sqlite)
        GTEST_SKIP() << "SQLite's file is waited for on this PC; a server waits itself";
    seedSaleData(conn());
    enum class Runtime { Empty, Full, Missing, ReadOnly };
    const struct {
        const char *what;
        Runtime runtime;
    } cases[] = {
        {"an empty folder", Runtime::Empty},
        {"a small file system filled to its last block", Runtime::Full},
        {"not there", Runtime::Missing},
        {"read-only", Runtime::ReadOnly},
    };
    const QByteArray runtimeWas = qgetenv("XDG_RUNTIME_DIR");
    int bill = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString runtime = home() + QStringLiteral("/runtime-%1").arg(int(c.runtime));
        const QByteArray name = QFile::encodeName(runtime);
        bool mounted = false;
        if (c.runtime == Runtime::Empty) {
            ASSERT_TRUE(QDir().mkpath(runtime));
        }
        if (c.runtime == Runtime::Full || c.runtime == Runtime::ReadOnly) {
            if (!mountSmallFileSystem(runtime, 64 * 1024))
                GTEST_SKIP() << "this machine lets no test mount a small file system";
            mounted = true;
        }
        if (c.runtime == Runtime::Full) {
            QFile fill(runtime + QStringLiteral("/fill"));
            ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'f');
            while (fill.write(block) == block.size() && fill.flush()) {
            }
        }
        if (c.runtime == Runtime::ReadOnly) {
            ASSERT_EQ(::mount(nullptr, name.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
        }
        const QStringList before =
            QDir(runtime).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // A shop file of its own each time, first opened by the start.
        const QString shop = home() + QStringLiteral("/shop-%1").arg(int(c.runtime));
        ASSERT_TRUE(QDir().mkpath(shop));
        const QString path = shopFileIn(shop);
        writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
        qputenv("XDG_RUNTIME_DIR", name);
        {
            StartedProgram started = startToTheMainWindow();
            EXPECT_TRUE(started.window);
            if (started.conn) {
                const int bills = billsIn(*started.conn);
                SaleBillDraft draft =
                    testSaleBill(QStringLiteral("R%1").arg(++bill), {{.icode = QStringLiteral("A1")}});
                const BillSaveResult saved = saveSaleBill(draft, started.conn.get());
                EXPECT_TRUE(saved.saved) << noticeTexts(saved.outcome).join(QLatin1Char('\n')).toStdString();
                EXPECT_EQ(billsIn(*started.conn), bills + 1);
            }
            app().conn = &conn();
        }
        qputenv("XDG_RUNTIME_DIR", runtimeWas);
        EXPECT_EQ(QDir(runtime).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before)
            << "nothing is made in the runtime folder";
        if (c.runtime == Runtime::Missing) {
            EXPECT_FALSE(QFileInfo::exists(runtime));
        }
        if (mounted) ::umount2(name.constData(), MNT_DETACH);
    }
}

// Under a file size limit below the shop file's size, the start says the disk is full and ends; the file is
// left as it was.
TEST_P(ShopMachineTest, AStartOverTheFileSizeLimitSaysTheDiskIsFull)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a file's disk fills on SQLite; the server keeps its own";
    const QString path = shopFileIn(home());
    writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
    const QByteArray before = bytesOf(path);
    ASSERT_GT(before.size(), 16 * 1024);
    inAChild([&] {
        limitFiles(16 * 1024);
        expectDiskFullStart();
    });
    EXPECT_EQ(bytesOf(path), before);
}

// Once started, a save and a file the program writes over an older one meet the limit: each says the disk is
// full in its words, nothing of the bill is kept and the older file stays byte for byte.
TEST_P(ShopMachineTest, ASaveAndAFileWrittenOverTheFileSizeLimitSayTheDiskIsFull)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a file's disk fills on SQLite; the server keeps its own";
    seedSaleData(conn());
    ASSERT_TRUE(QDir().mkpath(home() + QStringLiteral("/limited")));
    const QString path = shopFileIn(home() + QStringLiteral("/limited"));
    writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
    const QByteArray connectionFile = bytesOf(connectionFilePath());
    ASSERT_GT(connectionFile.size(), 8);
    const int bills = billsIn(*Connection::open({DbKind::Sqlite, path}));
    inAChild([&] {
        StartedProgram started = startToTheMainWindow();
        ASSERT_TRUE(started.conn);
        limitFiles(8);
        SaleBillDraft draft = testSaleBill(QStringLiteral("L1"), {{.icode = QStringLiteral("A1")}});
        const BillSaveResult saved = saveSaleBill(draft, started.conn.get());
        EXPECT_FALSE(saved.saved);
        EXPECT_TRUE(
            noticeTexts(saved.outcome)
                .join(QLatin1Char('\n'))
                .contains(QStringLiteral("The disk that holds the database is full, so nothing was saved.")))
            << noticeTexts(saved.outcome).join(QLatin1Char('\n')).toStdString();
        try {
            writeConnectionFile(connectionFilePath(), {DbKind::Sqlite, path});
            ADD_FAILURE() << "the connection file was written past the limit";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().contains(fullDiskWords(connectionFilePath())))
                << e.message().toStdString();
        }
        app().conn = nullptr;
    });
    EXPECT_EQ(billsIn(*Connection::open({DbKind::Sqlite, path})), bills);
    EXPECT_EQ(bytesOf(connectionFilePath()), connectionFile);
}

} // namespace

DRAV_DB_TEST_KINDS(ShopMachineTest);
