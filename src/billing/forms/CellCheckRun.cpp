#include "billing/forms/CellCheckRun.h"

#include "core/OutcomePrompt.h"

namespace drav {

CellAnswer runCellCheck(const CellHook &check, CellCall &call)
{
    const QString key = call.key;
    const QString text = call.editorText;
    Answers answers = call.answers;
    for (;;) {
        call.key = key;
        call.editorText = text;
        call.answers = answers;
        call.outcome = {};
        const CellAnswer answer = check(call);
        showNotices(call.outcome);
        if (!call.outcome.question) return answer;
        answers.give(call.outcome.question->key, askQuestion(*call.outcome.question));
    }
}

} // namespace drav
