#include "core/startup/ShopFileCheck.h"

#include "core/AppError.h"
#include "core/db/Connection.h"
#include "core/startup/ShopDatabase.h"
#include "core/startup/SqliteFileHandle.h"
#include "core/startup/WriteAheadLog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <sqlite3.h>
#include <unistd.h>

namespace drav {

// The verdict is published once, after the refusal and the time it took: a reader that sees it settled
// reads those without the lock, as nothing writes them again. The mutex keeps the handle open while a stop
// interrupts it, and serves the wait. The flags are atomic besides: ThreadSanitizer, which passes over Qt's
// own calls, misses the lock the program's thread takes beneath them, and reported these read unlocked.
struct ShopFileCheck::State {
    mutable std::mutex mutex;
    std::condition_variable settled;
    std::atomic<Verdict> verdict{Verdict::Pending};
    std::exception_ptr refusal;
    QElapsedTimer timer;
    double seconds = 0;
    std::atomic<sqlite3 *> running{nullptr}; // the handle the check reads through, for a stop
    std::atomic<bool> stopped{false};
    std::atomic<bool> damageFound{false};
    std::atomic<qint64> fileBytes{0};  // the file's size
    std::atomic<qint64> thread{0};     // the check's thread, as the system numbers it
    std::atomic<qint64> readBefore{0}; // what it had read before the check
};

namespace {

std::mutex g_hookMutex;
std::function<void()> g_beforeVerdict;

// The bytes the thread `tid` of this process has read so far (its "rchar" in /proc): the check reads the
// file through read calls, a page at a time, so that this tells how far it is while SQLite's one step of
// the check runs. 0 when it cannot be read.
qint64 bytesReadBy(qint64 tid)
{
    QFile io(QStringLiteral("/proc/self/task/%1/io").arg(tid));
    if (tid <= 0 || !io.open(QIODevice::ReadOnly)) return 0;
    const QByteArray text = io.readAll();
    const qsizetype at = text.indexOf("rchar:");
    if (at < 0) return 0;
    const qsizetype end = text.indexOf('\n', at);
    return text.mid(at + 6, end < 0 ? -1 : end - at - 6).trimmed().toLongLong();
}

} // namespace

void ShopFileCheck::setBeforeVerdict(std::function<void()> hook)
{
    std::lock_guard lock(g_hookMutex);
    g_beforeVerdict = std::move(hook);
}

bool ShopFileCheck::checkFile(const QString &path, State &state)
{
    SqliteFileHandle h(path, SqliteFileHandle::Access::ReadThroughLog);
    state.fileBytes = QFileInfo(path).size();
    state.thread = qint64(::gettid());
    state.readBefore = bytesReadBy(state.thread);
    const auto stoppedWhileRunning = [&state](sqlite3 *running) {
        std::lock_guard lock(state.mutex);
        state.running = running;
        if (state.stopped && running) sqlite3_interrupt(running);
        return state.stopped.load();
    };
    stoppedWhileRunning(h.handle());
    QString finding;
    try {
        finding = h.quickCheckFinding();
    } catch (const AppError &) {
        if (stoppedWhileRunning(nullptr))
            throw AppError(ErrGeneral, QStringLiteral("The check of the database was stopped."));
        throw;
    }
    stoppedWhileRunning(nullptr);
    return !finding.isEmpty();
}

ShopFileCheck::ShopFileCheck(const QString &path) : m_state(std::make_shared<State>())
{
    m_state->timer.start();
    std::function<void()> beforeVerdict;
    {
        std::lock_guard lock(g_hookMutex);
        beforeVerdict = g_beforeVerdict;
    }
    m_thread = std::thread([this, state = m_state, path, beforeVerdict] {
        std::exception_ptr refusal;
        bool damaged = false;
        try {
            damaged = checkFile(path, *state);
        } catch (...) {
            refusal = std::current_exception();
        }
        if (beforeVerdict) beforeVerdict();
        if (damaged) {
            // Saves are refused from here on: the words name what lies beside the file, and a save let into
            // the log while they are made would leave a log they do not name (restored over, it would be
            // played onto the backup).
            state->damageFound = true;
            refusal = std::make_exception_ptr(AppError(ErrGeneral, damagedDatabaseMessage(path)));
        }
        {
            std::lock_guard lock(state->mutex);
            state->seconds = state->timer.elapsed() / 1000.0;
            state->refusal = refusal;
            state->verdict.store(refusal ? Verdict::Refused : Verdict::Sound, std::memory_order_release);
        }
        state->settled.notify_all();
        Q_EMIT settled();
    });
}

ShopFileCheck::~ShopFileCheck()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopped = true;
        if (sqlite3 *running = m_state->running.load()) sqlite3_interrupt(running);
    }
    if (m_thread.joinable()) m_thread.join();
}

ShopFileCheck::Verdict ShopFileCheck::verdict() const
{
    return m_state->verdict.load(std::memory_order_acquire);
}

bool ShopFileCheck::damageFound() const
{
    return m_state->damageFound.load();
}

ShopFileCheck::Verdict ShopFileCheck::wait()
{
    std::unique_lock lock(m_state->mutex);
    m_state->settled.wait(lock, [this] { return verdict() != Verdict::Pending; });
    return verdict();
}

void ShopFileCheck::throwIfRefused() const
{
    if (verdict() == Verdict::Refused) std::rethrow_exception(m_state->refusal);
}

double ShopFileCheck::seconds() const
{
    return verdict() == Verdict::Pending ? m_state->timer.elapsed() / 1000.0 : m_state->seconds;
}

double ShopFileCheck::progress() const
{
    if (verdict() != Verdict::Pending) return 1.0;
    const qint64 bytes = m_state->fileBytes.load();
    const qint64 tid = m_state->thread.load();
    if (bytes <= 0 || tid <= 0) return 0.0;
    return std::clamp(double(bytesReadBy(tid) - m_state->readBefore.load()) / double(bytes), 0.0, 0.99);
}

void holdWritesUntilChecked(Connection &conn, const std::shared_ptr<ShopFileCheck> &check)
{
    conn.holdWrites(
        [check] {
            switch (check->verdict()) {
            case ShopFileCheck::Verdict::Pending:
                if (check->damageFound()) break;
                return Connection::FileCheck::Running;
            case ShopFileCheck::Verdict::Sound:
                return Connection::FileCheck::Passed;
            case ShopFileCheck::Verdict::Refused:
                break;
            }
            return Connection::FileCheck::Refused;
        },
        [check] {
            check->throwIfRefused();
            // Found damaged, its words still being made: they follow at once.
            if (check->damageFound())
                throw AppError(ErrGeneral, QStringLiteral("The database file is damaged, so nothing can be "
                                                          "saved into it."));
        });
}

QString keepSavesOfARefusedFile(const QString &path)
{
    // Kept as the damaged log's copies are, and marked as the only holder of those saves, so that no later
    // start prunes the folder the clerk is told to keep.
    return keepRefusedFileFolder(path);
}

QString heldChangesText(int changes)
{
    return changes == 1 ? QStringLiteral("1 change") : QStringLiteral("%1 changes").arg(changes);
}

QString savesKeptMessage(int changes, const QString &folder)
{
    return QStringLiteral(
               "The %1 written since the log-on (the log-on's own record among them; a bill saved "
               "writes one or more) went into the database's log only, never into the damaged file: the log "
               "stays beside the file, and a copy of the file, its log and its index is kept "
               "together in %2. Keep that folder: those changes are in it.")
        .arg(heldChangesText(changes), QDir::toNativeSeparators(folder));
}

} // namespace drav
