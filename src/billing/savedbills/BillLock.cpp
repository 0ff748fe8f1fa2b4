#include "billing/savedbills/BillLock.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/rights/Rights.h"
#include "core/settings/TypedSettings.h"

#include <cmath>

namespace drav {

std::optional<Notice> lockedBillRefusal(const QString &billNo, const QString &tc, LockedBillAction action,
                                        Connection *conn)
{
    if (isManager(app().userLevel)) return std::nullopt;
    Connection &c = connOrMain(conn);
    SqlResult q = c.run(QStringLiteral("SELECT %1 FROM bill WHERE billno = ? AND tc = ?")
                            .arg(c.dialect().quoteIdent(QStringLiteral("date"))),
                        {rtrim(billNo), rtrim(tc)});
    if (!q.next()) return std::nullopt;
    const QDateTime date = toDateTime(q.value(0));
    q.finish();
    if (!isSavedBillLocked(date, getServerDate(&c), &c)) return std::nullopt;
    return Notice{action == LockedBillAction::Cancel
                      ? QStringLiteral("This bill is locked and cannot be cancelled")
                      : QStringLiteral("This bill is locked and cannot be deleted"),
                  MsgIcon::Exclamation};
}

bool isSavedBillLocked(const QDateTime &billDate, const QDateTime &now, Connection *conn)
{
    Connection &c = connOrMain(conn);
    if (settingOnFrom(c, QStringLiteral("sylkallprev"))) return true;
    const QString days = settingTextFrom(c, QStringLiteral("sylklstnody"));
    const double limit = toNumber(days);
    if (days.trimmed().isEmpty() || limit <= -1 || !billDate.isValid()) return false;
    const double age = roundHalfEven(std::fabs(double(billDate.msecsTo(now)) / 86400000.0), 0);
    return limit < age;
}

} // namespace drav
