#include "core/rights/RightsTables.h"

namespace drav {

const QStringList &usersAndRightsTables()
{
    static const QStringList tables = {
        // users, their passwords and the ones asked for a new password
        QStringLiteral("USERROLE"), QStringLiteral("drav_password_reset"),
        // menu and transaction rights
        QStringLiteral("Menuitem"), QStringLiteral("drav_user_action"), QStringLiteral("PackpermTab"),
        // the hospital product's roles and role rights
        QStringLiteral("RoleMaster"), QStringLiteral("UserInRole"), QStringLiteral("ZU_Role_Right_Mast"),
        QStringLiteral("ZU_Role_Right_tr"),
        // who logged on, and what the tools and the stock ticking did
        QStringLiteral("progLoginStat"), QStringLiteral("ERP_LoginState"), QStringLiteral("vunToolAudit"),
        QStringLiteral("AuditLog")};
    return tables;
}

bool holdsUsersOrRights(const QString &table)
{
    return usersAndRightsTables().contains(table.trimmed(), Qt::CaseInsensitive);
}

} // namespace drav
