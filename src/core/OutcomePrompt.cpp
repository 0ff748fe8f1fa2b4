#include "core/OutcomePrompt.h"

namespace drav {

void showNotices(const Outcome &outcome)
{
    for (const Notice &n : outcome.notices)
        msgBox(n.text, MsgButtons::Ok, n.icon);
}

Answer askQuestion(const Question &question)
{
    return msgBox(question.text, question.buttons, question.icon);
}

} // namespace drav
