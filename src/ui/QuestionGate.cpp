#include "ui/QuestionGate.h"

#include <algorithm>

namespace drav {

void QuestionGate::learnClock(unsigned long stamp, qint64 here, bool questionOnTop)
{
    // A key comes after the window system stamped it: the least lag seen is the offset between the two
    // clocks (a key that waited for a busy handler lags more and teaches nothing).
    if (stamp == 0) return; // made by the program, not typed
    const qint64 offset = here - qint64(stamp);
    const bool first = !m_clockKnown;
    const bool jumped =
        m_clockKnown && (offset > m_offset + kClockJumpMs || offset < m_offset - kClockJumpMs);
    if (!m_clockKnown || jumped || offset < m_offset) m_offset = offset;
    m_clockKnown = true;
    // A question shown before any stamp came is stamped on the clock now learnt.
    if (jumped) {
        m_questionKnown = false;
        if (questionOnTop) stampQuestion(here);
    } else if (first && m_questionUnstamped) {
        stampQuestion(m_questionShownHere);
    }
    m_questionUnstamped = false;
}

unsigned long QuestionGate::windowSystemNow(qint64 here) const
{
    return m_clockKnown ? static_cast<unsigned long>(here - m_offset) : 0;
}

void QuestionGate::questionShown(qint64 here)
{
    if (!m_clockKnown) {
        // Nothing stamped has come yet: the first stamp tells when this was on the window system's clock.
        m_questionUnstamped = true;
        m_questionShownHere = here;
        return;
    }
    stampQuestion(here);
}

void QuestionGate::stampQuestion(qint64 shownHere)
{
    const qint64 shown = shownHere - m_offset;
    m_questionAt = m_questionKnown ? std::max(m_questionAt, shown) : shown;
    m_stillFrom = m_questionKnown ? std::max(m_stillFrom, m_questionAt) : m_questionAt;
    m_questionKnown = true;
}

bool QuestionGate::typedBeforeQuestion(unsigned long stamp) const
{
    if (stamp == 0 || !m_questionKnown) return false;
    const qint64 ahead = m_questionAt - qint64(stamp);
    return ahead >= 0 && ahead < kClockJumpMs;
}

bool QuestionGate::tooSoon(unsigned long stamp) const
{
    if (stamp == 0 || !m_questionKnown) return false;
    const qint64 since = qint64(stamp) - m_stillFrom;
    return since < kStillMs && since > -kClockJumpMs;
}

bool QuestionGate::admits(const Key &key, bool questionOnTop)
{
    if (typedBeforeQuestion(key.stamp)) return false;
    if (!questionOnTop) return true;
    if (!tooSoon(key.stamp) && !key.plain) return true;
    if (key.press && key.stamp != 0 && m_questionKnown)
        m_stillFrom = std::max(m_stillFrom, qint64(key.stamp));
    return false;
}

bool QuestionGate::plainCharacter(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    if (modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return false;
    if (!text.isEmpty()) return text.at(0).isPrint() && !text.at(0).isSpace();
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z);
}

} // namespace drav
