/*
 * Finds the cancelled sale bills of a period and cancels their vouchers in the linked books. The
 * list from cancelledSaleBills is what updateCancelStatus takes, but the two may use different
 * connections: bills are read from one, vouchers changed on the other.
 */
#include "admin/tools/CancelStatusUpdate.h"

#include "billing/hospital/LinkedBooksPoster.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/rights/Rights.h"
#include "core/settings/SettingsStore.h"

namespace drav {

QList<CancelledBill> cancelledSaleBills(const QDate &from, const QDate &to, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const Dialect &d = c.dialect();
    const SqlPart days = d.dayRange(QStringLiteral("date"), from, to);
    SqlResult q = c.run(
        QStringLiteral("select billno, %1, partyname from bill where %2 and CancelBill = 1 and TC = 'SA' "
                       "order by %1, billno")
            .arg(d.quoteIdent(QStringLiteral("date")), days.sql),
        days.params);
    QList<CancelledBill> out;
    while (q.next())
        out.append({toDateTime(q.value(1)), toText(q.value(0)).trimmed(), toText(q.value(2)).trimmed()});
    return out;
}

CancelStatusResult updateCancelStatus(const QList<CancelledBill> &bills, Connection &books)
{
    CancelStatusResult result;
    // Checked before the poster and the transaction exist, so a refusal touches nothing in the
    // books.
    if (!isManager(app().userLevel)) {
        result.outcome.tell(managerOnlyText(), MsgIcon::Exclamation);
        result.refused = true;
        return result;
    }
    LinkedBooksPoster poster(books);
    // Opened on the poster's own connection, so that the final commit or rollback covers its work.
    Transaction t(books);
    for (const CancelledBill &b : bills) {
        // Each bill runs under its own savepoint, so one failure does not hide the others.
        try {
            const Outcome cancelled = poster.cancelOrvikVoucher(b.billNo, b.date);
            // Notices are kept for failed bills too, and they survive a rollback.
            result.outcome.notices << cancelled.notices;
            if (cancelled.done)
                ++result.cancelled;
            else
                result.failures << b.billNo + QStringLiteral(": blank bill number");
        } catch (const AppError &e) {
            result.failures << b.billNo + QStringLiteral(": ") + e.message();
        }
    }
    // If one of three bills fails, the count goes from 2 back to 0, because the two good
    // cancellations are undone as well. An empty list commits with a count of 0.
    if (result.failures.isEmpty()) {
        t.commit();
    } else {
        t.rollback();
        result.cancelled = 0;
    }
    return result;
}

} // namespace drav
