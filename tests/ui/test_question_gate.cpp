// The gate of a question, on key stamps alone: the clock learnt from the keys' lag, the keys typed before a
// question, the stillness each press starts again, the plain characters that never answer.
#include "ui/QuestionGate.h"

#include <gtest/gtest.h>

#include <vector>

namespace drav {

namespace {

constexpr qint64 kStill = QuestionGate::kStillMs;

// One thing the road tells the gate: a key (its stamp, the moment it came on the road's clock) and whether
// it must pass, or a question shown or closed at a moment of the road's clock.
struct Step {
    enum Kind { Key, Shown, Closed } kind;
    unsigned long stamp = 0;
    qint64 here = 0;
    bool plain = false;
    bool press = true;
    bool passes = true;
};

Step key(unsigned long stamp, qint64 here, bool passes, bool plain = false)
{
    return {Step::Key, stamp, here, plain, true, passes};
}
Step release(unsigned long stamp, qint64 here, bool passes)
{
    return {Step::Key, stamp, here, false, false, passes};
}
Step shown(qint64 here)
{
    return {Step::Shown, 0, here};
}
Step closed()
{
    return {Step::Closed};
}

// The window system's clock stands 4000 ms behind the road's in every case but where it says otherwise.
TEST(QuestionGate, AdmitsOnlyWhatTheClerkTypedAfterSeeingTheQuestion)
{
    const struct {
        const char *what;
        std::vector<Step> steps;
    } cases[] = {
        {"with no question every key passes, whatever its stamp",
         {key(1000, 5000, true, true), key(1020, 5020, true), release(1021, 5021, true)}},
        {"keys typed on at 20 ms past a question: dropped until 300 ms of stillness after the last",
         {key(1000, 5000, true), key(1020, 5020, true), shown(5030), key(1040, 5045, false),
          key(1060, 5070, false), key(1060 + kStill - 1, 5400, false), key(1359 + kStill, 5700, true)}},
        {"a key stamped before the question showed answers nothing, however late it comes",
         {key(1000, 5000, true), shown(5100), key(1090, 5200, false), key(1100 + kStill, 5500, true)}},
        {"a release is no answer and starts no stillness",
         {key(1000, 5000, true), shown(5010), key(1020, 5020, false), release(1200, 5200, false),
          key(1020 + kStill, 5400, true)}},
        {"a plain letter or digit never answers, and starts the stillness again",
         {key(1000, 5000, true), shown(5000), key(1000 + kStill, 5300, false, true),
          key(1000 + 2 * kStill - 1, 5600, false), key(1000 + 3 * kStill, 6000, true)}},
        {"a key the program makes itself waits for no stillness, but a plain letter is none",
         {key(1000, 5000, true), shown(5010), key(0, 5011, false, true), key(0, 5012, true)}},
        {"a question shown before any stamp is placed by the first stamp's clock",
         {shown(100), key(50, 200, false), key(50 + kStill, 500, true)}},
        {"a key that waited for a busy handler teaches the clock nothing: one typed before the question, "
         "handed on after it closed, still answers nothing",
         {key(1000, 5000, true), key(1100, 5300, true), shown(5300), closed(), key(1250, 5350, false),
          key(1310, 5360, true)}},
        {"a second question stamps its own showing; the stillness runs from the later",
         {key(1000, 5000, true), shown(5010), key(1010 + kStill, 5310, true), shown(5400),
          key(1010 + kStill + 10, 5411, false), key(1400 + kStill - 1, 5700, false),
          key(1400 + 2 * kStill, 6100, true)}},
        {"a clock that jumps is learnt anew, and the question on top shows from the key that jumped it",
         {key(1000, 5000, true), shown(5010), key(900000000, 6000, false),
          key(900000000 + kStill, 6300, true)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QuestionGate gate;
        bool onTop = false;
        int i = 0;
        for (const Step &s : c.steps) {
            SCOPED_TRACE("step " + std::to_string(i++));
            switch (s.kind) {
            case Step::Shown:
                gate.questionShown(s.here);
                onTop = true;
                break;
            case Step::Closed:
                onTop = false;
                break;
            case Step::Key:
                gate.learnClock(s.stamp, s.here, onTop);
                EXPECT_EQ(gate.admits({s.stamp, s.press, s.plain}, onTop), s.passes);
                break;
            }
        }
    }
}

TEST(QuestionGate, TheWindowSystemsClockIsTheLeastLagSeen)
{
    QuestionGate gate;
    EXPECT_EQ(gate.windowSystemNow(9000), 0u) << "nothing learnt before a stamp";
    gate.learnClock(1000, 5300, false); // came 300 ms late
    gate.learnClock(1100, 5100, false); // on time
    gate.learnClock(1200, 5900, false);
    EXPECT_EQ(gate.windowSystemNow(6000), 2000u);
}

TEST(QuestionGate, APlainCharacterIsWhatACodeIsMadeOf)
{
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *text;
        bool plain;
    } cases[] = {
        {Qt::Key_Y, Qt::NoModifier, "y", true},          {Qt::Key_Y, Qt::ShiftModifier, "Y", true},
        {Qt::Key_1, Qt::KeypadModifier, "1", true},      {Qt::Key_N, Qt::NoModifier, "", true},
        {Qt::Key_Slash, Qt::NoModifier, "/", true},      {Qt::Key_Y, Qt::AltModifier, "y", false},
        {Qt::Key_Y, Qt::ControlModifier, "\x19", false}, {Qt::Key_Return, Qt::NoModifier, "\r", false},
        {Qt::Key_Space, Qt::NoModifier, " ", false},     {Qt::Key_Escape, Qt::NoModifier, "\x1b", false},
        {Qt::Key_F9, Qt::NoModifier, "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuestionGate::plainCharacter(c.key, c.modifiers, QString::fromLatin1(c.text)), c.plain)
            << c.key << " " << c.text;
}

} // namespace

} // namespace drav
