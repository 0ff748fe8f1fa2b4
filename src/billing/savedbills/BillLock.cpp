#include "billing/savedbills/BillLock.h"

#include "billing/salebill/SaleBillLoad.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/rights/Rights.h"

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

} // namespace drav
