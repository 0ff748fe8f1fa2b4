#pragma once

#include <QString>

namespace drav {

class Connection;

// What is about to be done to a saved bill that its lock may refuse.
enum class LockedBillAction { Cancel, Delete };

// Whether the old-bill lock ("sylkallprev", "sylklstnody") refuses this action on the saved bill now; a
// manager passes. The refusal's message has been shown. A bill that is not found is left to the caller.
bool refuseLockedBill(const QString &billNo, const QString &tc, LockedBillAction action,
                      Connection *conn = nullptr);

} // namespace drav
