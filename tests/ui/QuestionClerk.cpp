/*
 * Answers message boxes from a timer while they are open and reports how a refusal behaved when
 * keys were typed ahead of it. Each step waits for its condition, acts on the box on top and gives
 * way to the next.
 */
#include "QuestionClerk.h"

#include "UiTest.h"
#include "core/Prompt.h"
#include "ui/KeyRoad.h"
#include "ui/QtPrompt.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>

namespace drav::test {

OnTheBox::OnTheBox(std::vector<Step> steps) : m_steps(std::move(steps))
{
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        auto *box = qobject_cast<QMessageBox *>(keyTakerOnTop());
        if (!box) return;
        // The limit runs from the first box seen, not from construction.
        if (!m_bound.isValid()) m_bound.start();
        if (m_bound.elapsed() > 20000) box->done(QMessageBox::NoButton);
        if (acted() || !m_steps[m_next].first()) return;
        // The index moves on before the action runs, so a timer tick during the action cannot
        // start the same step again.
        m_steps[m_next++].second(box);
    });
    m_timer.start();
}

OnTheBox::OnTheBox(std::function<bool()> ready, std::function<void(QMessageBox *)> act)
    : OnTheBox(std::vector<Step>{{std::move(ready), std::move(act)}})
{
}

// The argument is a running total, not a difference: with 3 keys dropped before and 4 typed, it is
// 7.
std::function<bool()> droppedAll(unsigned long dropped)
{
    return [dropped] { return KeyRoad::current()->keysDropped() >= dropped; };
}

// The command must return without waiting for the box's answer, because typing starts only after
// it and the first step waits for those keys to be dropped.
RefusalSeen refusalTypedOn(QWidget *at, const std::function<void()> &command, const QString &typedOn,
                           int paceMs, const std::function<QString()> &state,
                           const std::function<void()> &whileAsked)
{
    RefusalSeen seen;
    QtPrompt screen;
    PromptBackend *scripted = setPromptBackend(&screen);
    const unsigned long before = KeyRoad::current()->keysDropped();
    const std::function<bool()> keysDropped = droppedAll(before + static_cast<unsigned long>(typedOn.size()));
    bool shown = false;
    std::vector<OnTheBox::Step> steps;
    // The question is answered and gone before the refusal is read: the next box on top is the refusal.
    QPointer<QMessageBox> question;
    if (whileAsked)
        steps.push_back({keysDropped, [&](QMessageBox *box) {
                             question = box;
                             whileAsked();
                             readTheQuestion();
                             typeAhead(at, QStringLiteral("\r"));
                         }});
    steps.push_back({whileAsked ? std::function<bool()>([&] { return question.isNull(); }) : keysDropped,
                     [&](QMessageBox *box) {
                         shown = true;
                         seen.text = box->text();
                         // Read while the refusal is still up, before the Return that closes it.
                         if (state) seen.behind = state();
                         readTheQuestion();
                         typeAhead(at, QStringLiteral("\r"));
                     }});
    const OnTheBox clerk(std::move(steps));
    // A key typed on that reached a box behind a missing refusal may open a list there: it is closed after
    // the bound, so that the fault fails the test instead of holding it.
    QElapsedTimer bound;
    bound.start();
    QTimer guard;
    guard.setInterval(50);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (bound.elapsed() < 15000) return;
        if (auto *taker = qobject_cast<QDialog *>(keyTakerOnTop());
            taker && !qobject_cast<QMessageBox *>(taker))
            taker->reject();
    });
    guard.start();
    command();
    typeAheadAtPace(at, typedOn, paceMs);
    // True only if the refusal was seen and nothing is left on top within the limit.
    seen.answered = runUntil([&] { return shown && !keyTakerOnTop(); }, 15000);
    settle();
    // The local prompt must be uninstalled before it goes out of scope.
    setPromptBackend(scripted);
    return seen;
}

} // namespace drav::test
