/*
 * Couples the manager check with its refusal message, so a caller need only stop on false.
 */
#include "ui/dialogs/ManagerGate.h"

#include "core/Prompt.h"
#include "core/settings/SettingsStore.h"

namespace drav {

bool chkManagerShowing()
{
    if (chkManager()) return true;
    msgBox(managerOnlyText());
    return false;
}

} // namespace drav
