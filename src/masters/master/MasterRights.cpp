#include "masters/master/MasterRights.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/settings/SettingsStore.h"

namespace drav {

Outcome canUseMaster(const QString &menuItem, bool managerOnly, Connection &conn)
{
    Outcome allowed;
    allowed.done = true;
    if (chkManager()) return allowed;
    if (managerOnly) return Outcome::refused(managerOnlyText());
    if (menuItem.isEmpty()) return allowed;
    SqlResult q = conn.run(QStringLiteral("select count(*) from Menuitem where code = ? and name = ?"),
                           {rtrim(app().userName), menuItem});
    const bool hidden = q.next() && toNumber(q.value(0)) > 0;
    q.finish();
    if (hidden)
        return Outcome::refused(QStringLiteral("You are not allowed to use this option"),
                                MsgIcon::Exclamation);
    return allowed;
}

} // namespace drav
