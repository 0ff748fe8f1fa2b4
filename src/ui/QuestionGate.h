#pragma once

#include <QString>
#include <QtGlobal>

namespace drav {

// The gate of a question or refusal: which keys it lets answer. It knows times only, no window: the key
// road tells it the keys it is given (the window system's stamp and the moment they came, on the road's own
// clock) and when a question showed, and asks it whether a key may pass.
//
// The window system stamps every key on a clock of its own; the gate learns the offset of that clock from
// the keys (the least lag between a stamp and its arrival) and stamps each question's showing on it. A key
// stamped before the latest question showed answers nothing. While a question is on top it takes no key until
// the keyboard has been still for kStillMs since it showed: every press sooner starts the stillness again (a
// release starts nothing), and a plain character never answers (it starts it again too). A key the program
// makes itself (stamp 0) waits for no stillness.
class QuestionGate {
public:
    // Nobody reads a question and answers sooner, and a scanner or a quick clerk still typing on is never
    // still this long between two keys.
    static constexpr qint64 kStillMs = 300;
    // A stamp this far from the clock learnt is another clock (the window system's restarted, or wrapped
    // after 49 days): the gate learns it anew.
    static constexpr qint64 kClockJumpMs = 10 * 60 * 1000;

    // A key as the gate sees it: its stamp (0 when the program made it), a press or a release, and whether
    // it is a plain character (plainCharacter).
    struct Key {
        unsigned long stamp = 0;
        bool press = true;
        bool plain = false;
    };

    // A key stamped `stamp` came at `here` on the road's clock. A question on top when the clock jumped
    // shows from now, so that the key that jumped it answers nothing.
    void learnClock(unsigned long stamp, qint64 here, bool questionOnTop);
    bool clockKnown() const { return m_clockKnown; }
    // The window system's clock at `here`, as far as learnt; 0 while no stamp came.
    unsigned long windowSystemNow(qint64 here) const;

    // A question showed at `here`.
    void questionShown(qint64 here);

    // Whether the key passes: not typed before the latest question, and, with a question on top, after the
    // stillness and no plain character. A press not let through by the question starts the stillness again.
    bool admits(const Key &key, bool questionOnTop);

    // A letter, digit or other character typed without Alt, Ctrl or Meta: what a code or a batch is made of,
    // and what a message box would otherwise take as its button's letter.
    static bool plainCharacter(int key, Qt::KeyboardModifiers modifiers, const QString &text);

private:
    bool typedBeforeQuestion(unsigned long stamp) const;
    bool tooSoon(unsigned long stamp) const;
    void stampQuestion(qint64 shownHere);

    bool m_clockKnown = false;
    qint64 m_offset = 0; // the window system's stamp of a key is the road's time less this
    bool m_questionKnown = false;
    qint64 m_questionAt = 0;          // the latest question's showing, on the window system's clock
    qint64 m_stillFrom = 0;           // the later of that showing and the last press the question dropped
    bool m_questionUnstamped = false; // a question showed before any stamped key came
    qint64 m_questionShownHere = 0;   // its showing, on the road's clock
};

} // namespace drav
