#pragma once

#include <QString>
#include <QStringList>

namespace drav {

// The tables that say who may log on and what each may do, and the record of what they did: users and their
// passwords, roles, menu and transaction rights, log-ons and the tools' audit. Names as the tables are made.
const QStringList &usersAndRightsTables();
// Whether the table (any case, blanks around it ignored) is one of them.
bool holdsUsersOrRights(const QString &table);

} // namespace drav
