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
inline UserLevel userLevelFrom(const QString &role)
{
    const QString r = role.trimmed().toUpper();
    if (r == QLatin1String("MANAGER")) return UserLevel::Manager;
    if (r == QLatin1String("ADMIN")) return UserLevel::Admin;
    return UserLevel::User;
}

// The stored role text of a level.
inline QString userLevelText(UserLevel level)
{
    switch (level) {
    case UserLevel::Manager:
        return QStringLiteral("MANAGER");
    case UserLevel::Admin:
        return QStringLiteral("ADMIN");
    case UserLevel::User:
        break;
    }
    return QStringLiteral("USER");
}

// True for the levels that pass the manager gate: Manager and Admin.
inline bool isManager(UserLevel level)
{
    return level == UserLevel::Manager || level == UserLevel::Admin;
}

} // namespace drav
