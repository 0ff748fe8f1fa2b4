#include "core/startup/ShopFileCheck.h"

#include "core/AppError.h"
#include "core/startup/ShopDatabase.h"
#include "core/startup/SqliteFileHandle.h"

#include <QElapsedTimer>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <sqlite3.h>

namespace drav {

struct ShopFileCheck::State {
    mutable std::mutex mutex;
    std::condition_variable settled;
    Verdict verdict = Verdict::Pending;
    std::exception_ptr refusal;
    QElapsedTimer timer;
    double seconds = 0;
    sqlite3 *running = nullptr; // the handle the check reads through, for a stop
    bool stopped = false;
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
        return state.stopped;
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
            state->verdict = refusal ? Verdict::Refused : Verdict::Sound;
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
        if (m_state->running) sqlite3_interrupt(m_state->running);
    }
    if (m_thread.joinable()) m_thread.join();
}

ShopFileCheck::Verdict ShopFileCheck::verdict() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->verdict;
}

ShopFileCheck::Verdict ShopFileCheck::wait()
{
    std::unique_lock lock(m_state->mutex);
    m_state->settled.wait(lock, [this] { return m_state->verdict != Verdict::Pending; });
    return m_state->verdict;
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
    std::exception_ptr refusal;
    {
        std::lock_guard lock(m_state->mutex);
        refusal = m_state->refusal;
    }
    if (refusal) std::rethrow_exception(refusal);
}

double ShopFileCheck::seconds() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->verdict == Verdict::Pending ? m_state->timer.elapsed() / 1000.0 : m_state->seconds;
}

} // namespace drav
