#pragma once

#include "core/Outcome.h"
#include "core/numbering/TxCode.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// What is about to be done to a saved bill that its lock may refuse.
enum class LockedBillAction { Cancel, Delete };

// The old-bill lock's ("sylkallprev", "sylklstnody") refusal of this action on the saved bill now, for the
// caller to show; nothing when it passes (a manager always does). A bill that is not found is left to the
// caller. The text form serves the stored code of a bill the user picked (Bill Cancel, Delete Bill).
std::optional<Notice> lockedBillRefusal(const QString &billNo, const QString &tc, LockedBillAction action,
                                        Connection *conn = nullptr);
inline std::optional<Notice> lockedBillRefusal(const QString &billNo, TxCode tc, LockedBillAction action,
                                               Connection *conn = nullptr)
{
    return lockedBillRefusal(billNo, txCodeText(tc), action, conn);
}

// Whether a saved bill of that date is locked against changes now: "sylkallprev" is "Y", or its age in
// days (rounded, halves to even) is above "sylklstnody" (off at -1). Worked out afresh for every bill.
bool isSavedBillLocked(const QDateTime &billDate, const QDateTime &now, Connection *conn = nullptr);

} // namespace drav
