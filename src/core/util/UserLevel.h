#pragma once

#include <QString>

namespace drav {

// The logged-on user's level. Stored as the role text of userrole ("USER", "MANAGER", "ADMIN");
// `userLevelFrom` and `userLevelText` are the one mapping.
enum class UserLevel {
    User,    // "USER", and any role the program does not know, blank included
    Manager, // "MANAGER"
    Admin,   // "ADMIN": passes the manager gate, but the rights menu items stay as its stored rows leave them
};

// The level a stored role names (trimmed, any case); an ordinary user for any other text.
UserLevel userLevelFrom(const QString &role);
// The stored role text of a level.
QString userLevelText(UserLevel level);
// True for the levels that pass the manager gate: Manager and Admin.
bool isManager(UserLevel level);

} // namespace drav
