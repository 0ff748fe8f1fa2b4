#pragma once

#include <QString>

namespace drav {

class Connection;

// Whether the logged-in user may use the master opened by that menu item: a manager always may; anyone
// else unless the item is hidden from them in Menuitem. Refuses with a message when not.
bool canUseMaster(const QString &menuItem, bool managerOnly, Connection &conn);

} // namespace drav
