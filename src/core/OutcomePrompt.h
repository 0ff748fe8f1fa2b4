#pragma once

#include "core/Outcome.h"

#include <type_traits>
#include <utility>

namespace drav {

// The prompt service's side of an Outcome: forms call these, logic never does.

// Shows the outcome's messages in order.
void showNotices(const Outcome &outcome);
// Asks the outcome's question and returns the answer.
Answer askQuestion(const Question &question);

inline const Outcome &outcomeOf(const Outcome &o)
{
    return o;
}
template <typename R> const Outcome &outcomeOf(const R &r)
{
    return r.outcome;
}

// Calls `step` with the answers given so far, shows what it returns and, while it asks, asks and calls again
// with the answer. Returns the last call's result (an Outcome, or a result that carries one as `outcome`).
template <typename Step> auto runAsking(Step &&step)
{
    Answers answers;
    for (;;) {
        auto result = step(std::as_const(answers));
        const Outcome &o = outcomeOf(result);
        showNotices(o);
        if (!o.question) return result;
        answers.give(o.question->key, askQuestion(*o.question));
    }
}

// The same for a caller that needs nothing back: every message and question has been shown.
template <typename Step> void showAsking(Step &&step)
{
    [[maybe_unused]] const auto shown = runAsking(std::forward<Step>(step));
}

} // namespace drav
