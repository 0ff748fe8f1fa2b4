#include "core/startup/ShopFileCheck.h"

#include "core/AppError.h"
#include "core/startup/ShopDatabase.h"
#include "core/startup/SqliteFileHandle.h"

#include <QElapsedTimer>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <sqlite3.h>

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
};

namespace {

std::mutex g_hookMutex;
std::function<void()> g_beforeVerdict;

} // namespace

void ShopFileCheck::setBeforeVerdict(std::function<void()> hook)
{
    std::lock_guard lock(g_hookMutex);
    g_beforeVerdict = std::move(hook);
}

void ShopFileCheck::checkFile(const QString &path, State &state)
{
    SqliteFileHandle h(path, SqliteFileHandle::Access::ReadThroughLog);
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
    if (!finding.isEmpty()) throw AppError(ErrGeneral, damagedDatabaseMessage(path));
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
        try {
            checkFile(path, *state);
        } catch (...) {
            refusal = std::current_exception();
        }
        if (beforeVerdict) beforeVerdict();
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

ShopFileCheck::Verdict ShopFileCheck::wait()
{
    std::unique_lock lock(m_state->mutex);
    m_state->settled.wait(lock, [this] { return verdict() != Verdict::Pending; });
    return verdict();
}

void ShopFileCheck::waitForSave()
{
    const bool waits = verdict() == Verdict::Pending;
    if (waits && m_saveNotice) m_saveNotice(Verdict::Pending);
    const Verdict settled = wait();
    if (waits && m_saveNotice) m_saveNotice(settled);
    throwIfRefused();
}

void ShopFileCheck::throwIfRefused() const
{
    if (verdict() == Verdict::Refused) std::rethrow_exception(m_state->refusal);
}

double ShopFileCheck::seconds() const
{
    return verdict() == Verdict::Pending ? m_state->timer.elapsed() / 1000.0 : m_state->seconds;
}

} // namespace drav
