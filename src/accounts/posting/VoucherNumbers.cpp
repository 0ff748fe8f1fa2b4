#include "accounts/posting/VoucherNumbers.h"

#include "accounts/posting/PostingCommon.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/SeriesLock.h"
#include "core/numbering/TxCode.h"
#include "core/numbering/VoucherCode.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

namespace drav {

QString dailyVoucherCode(TxCode tc, const QDate &date)
{
    const QChar year = QChar(u'0' + date.year() % 10);
    const QChar month = QChar(64 + date.month());
    const QChar day = date.day() <= 9 ? QChar(u'0' + date.day()) : QChar(55 + date.day());
    return txCodeText(tc) + year + month + day + QStringLiteral("001");
}

QString nextFreeVoucherCode(Connection &conn, const QString &series, const QString &prefix,
                            const QString &first)
{
    lockSeries(conn, QStringLiteral("vcode:") + series);
    // The highest code of the prefix, down the code index whatever its kind or day: held to the day's own
    // lines as well, the planners read every line of the day by its date (the 5,000th sale of a day read
    // 10,000). A code of the prefix that an older release let another day run into is passed over below,
    // as a taken one.
    const QString highest = highestVoucherCodeOf(conn, prefix);
    std::optional<QString> candidate =
        highest.isEmpty() ? std::optional<QString>(first) : nextDailyCode(highest, prefix);
    if (candidate) candidate = firstFreeVoucherCode(conn, *candidate, {}, prefix);
    // A series used up goes on in the XX series.
    return candidate ? *candidate : nextFallbackVoucherCode(conn);
}

QString newVchCodeForBill(TxCode tc, const QString &billNo, const QDateTime &billDate, Connection *conn)
{
    Connection &c = connOrMain(conn);
    SqlResult q =
        c.run(QStringLiteral("select vcode from accounts where billno = ? and tc = ? and vcode is not null "
                             "order by vcode"),
              {rtrim(billNo), txCodeText(tc)});
    const QString existing = q.next() ? toText(q.value(0)) : QString();
    q.finish();
    if (!existing.trimmed().isEmpty()) return existing;
    return newDayVoucherCode(tc, billDate, c);
}

QString newDayVoucherCode(TxCode tc, const QDateTime &billDate, Connection &c)
{
    const QString first = dailyVoucherCode(tc, billDate.date());
    // Only the last three digits run, so the 3rd's SA5D3999 is the end of its series, not a step into the
    // 4th's SA5D4000. The month's days share one lock all the same: an older release let a day run on into
    // the next's codes, and the day a stored code belongs to and the day it ran into never draw it both.
    const QString day = first.left(first.size() - 3);
    return nextFreeVoucherCode(c, day.chopped(1), day, first);
}

SqlPart fyDateCond(const QDateTime &date)
{
    const QDate d = date.date();
    const int startYear = d.month() >= 4 ? d.year() : d.year() - 1;
    return {QStringLiteral(" vdate >= ? and vdate < ? "),
            {isoDateTime(QDateTime(QDate(startYear, 4, 1), QTime(0, 0))),
             isoDateTime(QDateTime(QDate(startYear + 1, 4, 1), QTime(0, 0)))}};
}

QString newReceiptNo(const QDateTime &receiptDate, const QString &kind, Connection *conn)
{
    Connection &c = connOrMain(conn);
    SqlPart cond{QStringLiteral(" RECTNO is not null "), {}};
    if (settingOn(QStringLiteral("syvpseprec"))) {
        const bool bank = kind.trimmed().toUpper() == QLatin1String("BANK");
        appendCond(cond, c.dialect().prefixMatch(QStringLiteral("tc"),
                                                 bank ? QStringLiteral("B") : QStringLiteral("C")));
    }
    if (settingOn(QStringLiteral("sycmrctfinc"))) appendCond(cond, fyDateCond(receiptDate));
    SqlResult q = c.run(QStringLiteral("select max(RECTNO) from accounts where ") + cond.sql, cond.params);
    const QString highest = q.next() ? rtrim(toText(q.value(0))) : QString();
    return highest.isEmpty() ? QString() : nextCode(highest);
}

} // namespace drav
