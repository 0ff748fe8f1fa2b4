/*
 * Decides by the first rule that applies: a manager passes, a manager-only master refuses, a blank
 * menu item passes, and otherwise the user's menu right is looked up.
 */
#include "masters/master/MasterRights.h"

#include "core/AppState.h"
#include "core/rights/Rights.h"
#include "core/settings/SettingsStore.h"

namespace drav {

Outcome canUseMaster(const QString &menuItem, bool managerOnly, Connection &conn)
{
    Outcome allowed;
    allowed.done = true;
    // Runs before the manager test, so the name is checked for managers too.
    if (!menuItem.isEmpty()) requireMenuItemName(menuItem);
    if (chkManager()) return allowed;
    if (managerOnly) return Outcome::refused(managerOnlyText());
    if (menuItem.isEmpty()) return allowed;
    if (!mayUseMenuItem(conn, app().userName, app().userLevel, menuItem))
        return Outcome::refused(menuRightRefusal(), MsgIcon::Exclamation);
    return allowed;
}

} // namespace drav
