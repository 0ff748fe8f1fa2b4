#include "ServerFaults.h"

#include "ShopChecks.h"
#include "core/AppError.h"
#include "core/Utility.h"

#include <QDir>
#include <QSqlRecord>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <unistd.h>

namespace drav::test {

namespace {

QString script()
{
    return QStringLiteral(DRAV_SOURCE_DIR "/scripts/test-postgres");
}

// The books' lock of every posting ("BOOK", 1).
constexpr qint64 kBooksKey = 0x424F4F4B;

} // namespace

PrivateServer &PrivateServer::instance()
{
    static PrivateServer server;
    return server;
}

PrivateServer::PrivateServer()
{
    static std::atomic<int> serial{0};
    // Under /tmp: the server's own user must reach it.
    m_dir = QStringLiteral("/tmp/drav-pg-%1-%2").arg(::getpid()).arg(++serial);
    const QByteArray command = (QStringLiteral("'%1' start '%2'").arg(script(), m_dir)).toLocal8Bit();
    if (FILE *out = ::popen(command.constData(), "r")) {
        char line[512] = {};
        while (std::fgets(line, sizeof line, out))
            m_conninfo = QString::fromLocal8Bit(line).trimmed();
        ::pclose(out);
    }
    if (!m_conninfo.startsWith(QLatin1String("host=")))
        ADD_FAILURE() << "the test's own PostgreSQL server did not start";
}

PrivateServer::~PrivateServer()
{
    run("stop");
}

void PrivateServer::run(const char *verb)
{
    const QByteArray command =
        (QStringLiteral("'%1' %2 '%3'").arg(script(), QString::fromLatin1(verb), m_dir)).toLocal8Bit();
    if (std::system(command.constData()) != 0) ADD_FAILURE() << "test-postgres " << verb << " failed";
}

void PrivateServer::restart()
{
    run("restart");
}

void PrivateServer::halt()
{
    run("halt");
    m_down = true;
}

void PrivateServer::resume()
{
    run("resume");
    m_down = false;
}

struct FaultInSave::State {
    std::thread thread;
    std::atomic<bool> struck{false};
    // The save returned: it never waited for the books, so there is nothing more to watch for.
    std::atomic<bool> saveEnded{false};
    // Why the thread gave up (no connection to hold the books with, a fault that threw): told by struck().
    std::string trouble;
};

FaultInSave::FaultInSave(ConnectionSpec target, int pid,
                         std::function<void(const ConnectionSpec &, int)> fault)
    : m_state(std::make_unique<State>())
{
    std::promise<void> held;
    std::future<void> isHeld = held.get_future();
    State *state = m_state.get();
    static std::atomic<int> serial{0};
    const QString gid = QStringLiteral("drav_books_%1_%2").arg(::getpid()).arg(++serial);
    state->thread = std::thread([target, pid, fault, state, gid, held = std::move(held)]() mutable {
        try {
            // The lock is held by a prepared transaction, not by a session: a restart ends every session
            // in an order of its own, and a blocker's session that ended first would let the save on
            // before its own session ended.
            {
                auto blocker = Connection::open(target);
                blocker->execute(QStringLiteral("BEGIN"));
                blocker->run(QStringLiteral("SELECT pg_advisory_xact_lock(?, 1)"), {kBooksKey}).finish();
                blocker->execute(QStringLiteral("PREPARE TRANSACTION '%1'").arg(gid));
            }
            held.set_value();
            // The save cannot pass the books while they are held, so it is watched for with no limit of
            // time: only its own end (it never took the books) stops the watch.
            {
                auto watcher = Connection::open(target);
                while (!state->saveEnded) {
                    SqlResult q = watcher->run(
                        QStringLiteral("SELECT count(*) FROM pg_locks WHERE pid = ? AND NOT granted AND "
                                       "locktype = 'advisory' AND CAST(classid AS bigint) = ? AND objid = 1 "
                                       "AND objsubid = 2"),
                        {pid, kBooksKey});
                    const bool waiting = q.next() && q.value(0).toInt() > 0;
                    q.finish();
                    if (waiting) {
                        fault(target, pid);
                        state->struck = true;
                        break;
                    }
                    QThread::msleep(10);
                }
            }
            Connection::open(target)->execute(QStringLiteral("ROLLBACK PREPARED '%1'").arg(gid));
        } catch (const std::exception &e) {
            state->trouble = e.what();
            try {
                held.set_value();
            } catch (const std::future_error &) {
            }
        }
    });
    isHeld.wait();
}

FaultInSave::~FaultInSave()
{
    m_state->saveEnded = true;
    if (m_state->thread.joinable()) m_state->thread.join();
}

bool FaultInSave::struck()
{
    m_state->saveEnded = true;
    if (m_state->thread.joinable()) m_state->thread.join();
    if (!m_state->trouble.empty()) ADD_FAILURE() << "the fault in the save failed: " << m_state->trouble;
    return m_state->struck;
}

void expectShopInvariants(const ConnectionSpec &target)
{
    auto c = Connection::open(target);
    for (const bench::ShopCheck &check : {bench::numbersOnce(*c), bench::ledgersMatchRows(*c),
                                          bench::itemsMatchRows(*c), bench::batchesMatchRebuild(*c)})
        EXPECT_TRUE(check.faults.isEmpty())
            << check.name.toStdString() << ": " << check.faults.join(QStringLiteral("; ")).toStdString();
}

std::string booksSnapshot(Connection &conn)
{
    QStringList out;
    for (const char *sql :
         {"SELECT billno, tc, ramt, COALESCE(cancelbill, 0) FROM bill ORDER BY billno, tc",
          "SELECT billno, tc, icode, codefld1, qty FROM billtr ORDER BY billno, tc, icode, codefld1, qty",
          "SELECT vcode, tc, acode, drcr, amt FROM accounts ORDER BY vcode, tc, acode, drcr, amt",
          "SELECT rectno, amt FROM drav_Payment ORDER BY rectno",
          "SELECT code, balance FROM item ORDER BY code", "SELECT code, balance FROM CLIENT ORDER BY code",
          "SELECT icode, batchno, qty FROM item_Batch_Detail ORDER BY icode, batchno",
          "SELECT code, cvalue FROM ccounter ORDER BY code"}) {
        SqlResult q = conn.run(QString::fromLatin1(sql));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << toText(q.value(i)).trimmed();
            out << row.join(QLatin1Char('|'));
        }
    }
    return out.join(QLatin1Char('\n')).toStdString();
}

} // namespace drav::test
