#pragma once

#include "masters/checks/MasterHooks.h"

namespace drav {

// The form's side of the master hooks: runs the hook, shows its messages and, while it asks, asks and runs
// it again with the answers.

// Runs "chk" + event + tag (see masterHookAnswer) and answers its step.
HookAnswer runMasterHook(MasterContext &ctx, const QString &event);

// Runs a field hook named by a definition (see fieldHookAnswer); each run starts from the value as typed.
// Returns whether the value is accepted.
bool runFieldHook(MasterContext &ctx, const QString &hookSpec, const QString &column, QString &value,
                  bool globalOnly = false);

// The dialogs a master form offers its hooks (MasterContext::askText, chooseFile).
std::optional<QString> askHookText(const QString &told, const QString &prompt);
std::optional<QString> chooseHookFile(const FileRequest &request);

} // namespace drav
