#include "masters/forms/HookPrompt.h"

#include "core/OutcomePrompt.h"

namespace drav {

HookAnswer runMasterHook(MasterContext &ctx, const QString &event)
{
    return runAsking([&](const Answers &answers) { return masterHookAnswer(ctx, event, answers); });
}

bool runFieldHook(MasterContext &ctx, const QString &hookSpec, const QString &column, QString &value,
                  bool globalOnly)
{
    const QString typed = value;
    const FieldAnswer answer = runAsking([&](const Answers &answers) {
        value = typed;
        return fieldHookAnswer(ctx, hookSpec, column, value, globalOnly, answers);
    });
    return answer.accepted;
}

std::optional<QString> askHookText(const QString &told, const QString &prompt)
{
    if (!told.isEmpty()) msgBox(told);
    return inputBox(prompt);
}

std::optional<QString> chooseHookFile(const FileRequest &request)
{
    return askFileName(request);
}

} // namespace drav
