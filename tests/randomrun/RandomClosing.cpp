#include "RandomShop.h"

#include "admin/yearend/CloseData.h"
#include "core/db/Connection.h"
#include "support/OutcomeTexts.h"

namespace drav::test {

// Closes the data up to the end of yesterday, once a day at the most: the bills of those days go (credit
// sales keep their rows and books, to be paid), and every figure of stock and books stays as it was, which
// the checks after the action hold the program to.
std::optional<QStringList> RandomShop::closeDays()
{
    const QDate upTo = m_clock.date().addDays(-1);
    if (upTo < QDate(2024, 4, 10) || (m_closedUpTo.isValid() && upTo <= m_closedUpTo)) return std::nullopt;
    const CloseDataOutcome r = closeData(conn(), upTo);
    const QString what = QStringLiteral("Close Data up to %1").arg(upTo.toString(Qt::ISODate));
    m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(r.outcome.done, noticeTexts(r.outcome)) +
                   QStringLiteral(": %1 bills, %2 opening rows").arg(r.bills).arg(r.openingRows);
    if (!r.outcome.done)
        return QStringList{QStringLiteral("%1: %2, the shop's rules say done")
                               .arg(what, outcomeText(false, noticeTexts(r.outcome)))};
    m_closedUpTo = upTo;
    m_shop.closeUpTo(QDateTime(upTo.addDays(1), QTime(0, 0)));
    return QStringList{};
}

} // namespace drav::test
