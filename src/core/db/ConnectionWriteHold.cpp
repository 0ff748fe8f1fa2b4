#include "core/db/ConnectionInternals.h"
#include "core/db/WriteHold.h"

// The connection's side of the hold on the file's writes (`WriteHold`): it makes the hold or joins the file's
// when it opens, asks it where a write starts, and takes its gate away once the check has passed.
namespace drav {

void Connection::holdWrites(std::function<FileCheck()> check, std::function<void()> refuse)
{
    if (!isSqliteDb()) return;
    auto hold = std::make_shared<WriteHold>(m_spec.text.trimmed(), std::move(check), std::move(refuse));
    WriteHold::holdFile(hold);
    installWriteGate(std::move(hold), true);
}

void Connection::joinWriteHold()
{
    if (std::shared_ptr<WriteHold> hold = WriteHold::ofFile(m_spec.text.trimmed()))
        installWriteGate(std::move(hold), false);
}

void Connection::installWriteGate(std::shared_ptr<WriteHold> hold, bool owns)
{
    m_writeGate.reset();
    m_walPages->savesHeld = &hold->savesHeld;
    m_writeGate = std::make_unique<WriteGate>(std::move(hold), sqliteHandle(database()), this, owns);
    // A statement prepared before is not asked again.
    clearStatementCache();
}

void Connection::settleWriteHold()
{
    if (!m_writeGate) return;
    m_writeGate->beforeStatement();
    if (!m_writeGate->asking()) return;
    WriteHold &hold = m_writeGate->hold();
    if (!hold.passed() && (m_depth > 0 || !hold.settle())) return;
    m_walPages->savesHeld = nullptr;
    m_writeGate->remove();
    // Statements prepared under the gate are asked no more.
    clearStatementCache();
}

void Connection::askWriteHold()
{
    if (m_writeGate && m_depth == 0) m_writeGate->hold().beforeWrite();
}

bool Connection::asksBeforeWrites() const
{
    return m_writeGate && m_writeGate->asking() && m_depth == 0;
}

void Connection::throwHoldRefusal()
{
    if (m_writeGate) m_writeGate->throwRefusal();
}

bool Connection::writesHeld() const
{
    return m_writeGate && !m_writeGate->hold().passed() && m_writeGate->hold().state() != FileCheck::Passed;
}

int Connection::savesHeld() const
{
    return m_writeGate ? m_writeGate->hold().savesHeld.load() : 0;
}

int Connection::heldWritesRefused() const
{
    return m_writeGate ? m_writeGate->hold().refusals.load() : 0;
}

void Connection::beforeTheFirstWrite(std::function<void()> then)
{
    if (!m_writeGate) {
        then();
        return;
    }
    m_writeGate->hold().beforeTheFirstWrite(std::move(then));
}

void Connection::whenHeldLogFull(std::function<void()> wait)
{
    if (m_writeGate) m_writeGate->hold().whenLogFull(std::move(wait));
}

} // namespace drav
