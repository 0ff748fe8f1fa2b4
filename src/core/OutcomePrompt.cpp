/*
 * Passes an Outcome's notices and question on to msgBox.
 */
#include "core/OutcomePrompt.h"

namespace drav {

void showNotices(const Outcome &outcome)
{
    for (const Notice &n : outcome.notices)
        msgBox(n.text, MsgButtons::Ok, n.icon, n.title);
}

Answer askQuestion(const Question &question)
{
    // Without a named default, Enter gives the first button's answer.
    return msgBox(question.text, question.buttons,
                  question.defaultAnswer.value_or(firstAnswer(question.buttons)), question.icon,
                  question.title);
}

} // namespace drav
