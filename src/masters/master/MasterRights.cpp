#include "masters/master/MasterRights.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/settings/SettingsStore.h"

namespace drav {

bool canUseMaster(const QString &menuItem, bool managerOnly, Connection &conn)
{
    if (chkManager(false)) return true;
    if (managerOnly) return chkManager(true);
    if (menuItem.isEmpty()) return true;
    SqlResult q = conn.run(QStringLiteral("select count(*) from Menuitem where code = ? and name = ?"),
                           {rtrim(app().userName), menuItem});
    const bool hidden = q.next() && toNumber(q.value(0)) > 0;
    q.finish();
    if (hidden)
        msgBox(QStringLiteral("You are not allowed to use this option"), MsgButtons::Ok,
               MsgIcon::Exclamation);
    return !hidden;
}

} // namespace drav
