#pragma once

#include <QString>

namespace drav {

// Registers the hospital product's role tables (ZU_Role_Right_Mast, ZU_Role_Right_tr, RoleMaster,
// UserInRole) as external tables, once; they are read on the hospital connection only.
void registerHospRoleTables();

// Whether the logged-in user may perform the hospital transaction `transCode`: the right is open to every
// user (its master row's value is 1) or granted to a role that holds the user. Read on the hospital
// connection, which the caller has opened (refused when it is not open); database errors reach the caller.
bool chkRoleTransRight(int transCode);
// The refusal a form shows when the right is not held: it names the missing right.
QString roleRightRefusal(int transCode);
// Whether the user belongs to the role: the role exists in RoleMaster and UserInRole lists the user name,
// right-justified in 10 characters.
bool chkUserInRole(const QString &userName, const QString &roleCode);
// The name of a hospital right as the refusal shows it; empty for a code without an entry.
QString getRoleRightName(int transCode);

} // namespace drav
