#pragma once

#include "core/Outcome.h"

#include <QString>

namespace drav {

class Connection;

// Whether the logged-in user may use the master opened by that menu item: a manager always may; anyone
// else unless the item is hidden from them in Menuitem. Refuses with its message when not (done false).
Outcome canUseMaster(const QString &menuItem, bool managerOnly, Connection &conn);

} // namespace drav
