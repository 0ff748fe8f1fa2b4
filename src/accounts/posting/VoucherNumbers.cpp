#include "accounts/posting/VoucherNumbers.h"

#include "accounts/posting/PostingCommon.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"

namespace drav {

namespace {

bool codeUsed(Connection &conn, const QString &code)
{
    SqlResult q = conn.run(QStringLiteral("select count(1) from accounts where vcode = ?"), {code});
    return q.next() && getNumVal(q.value(0)) > 0;
}

// Two PCs asking for a code of one series wait for each other until the first one's save ends.
void lockSeries(Connection &conn, const QString &series)
{
    if (conn.isPostgresDb() && conn.inTransaction())
        conn.run(QStringLiteral("select pg_advisory_xact_lock(hashtext(?))"),
                 {QStringLiteral("vcode:") + series});
}

} // namespace

QString advanceCode(const QString &code)
{
    qsizetype start = code.size();
    while (start > 0 && code.at(start - 1).isDigit())
        --start;
    const QString tail = code.mid(start);
    if (tail.isEmpty()) return code;
    QString next = QString::number(tail.toULongLong() + 1).rightJustified(tail.size(), QLatin1Char('0'));
    return code.left(start) + next.right(tail.size());
}

QString dailyVoucherCode(const QString &tc, const QDate &date)
{
    const QChar year = QChar(u'0' + date.year() % 10);
    const QChar month = QChar(64 + date.month());
    const QChar day = date.day() <= 9 ? QChar(u'0' + date.day()) : QChar(55 + date.day());
    return tc.trimmed().toUpper() + year + month + day + QStringLiteral("001");
}

QString nextFreeVoucherCode(Connection &conn, const QString &prefix, const QString &first,
                            const SqlPart &within)
{
    lockSeries(conn, prefix);
    SqlPart cond = conn.dialect().prefixMatch(QStringLiteral("vcode"), prefix);
    appendCond(cond, within);
    SqlResult q = conn.run(QStringLiteral("select max(vcode) from accounts where ") + cond.sql, cond.params);
    const QString highest = q.next() ? rtrim(getStrVal(q.value(0))) : QString();
    q.finish();
    QString candidate = highest.isEmpty() ? first : advanceCode(highest);
    while (codeUsed(conn, candidate)) {
        const QString next = advanceCode(candidate);
        candidate = next > candidate ? next : QStringLiteral("XX0000001");
    }
    return candidate;
}

QString newVchCodeForBill(const QString &tc, const QString &billNo, const QDateTime &billDate,
                          Connection *conn)
{
    Connection &c = connOrMain(conn);
    SqlResult q =
        c.run(QStringLiteral("select vcode from accounts where billno = ? and tc = ? and vcode is not null "
                             "order by vcode"),
              {rtrim(billNo), rtrim(tc)});
    const QString existing = q.next() ? getStrVal(q.value(0)) : QString();
    q.finish();
    if (!existing.trimmed().isEmpty()) return existing;
    const QString first = dailyVoucherCode(tc, billDate.date());
    const SqlPart sameDay{QStringLiteral(" tc = ? and vdate >= ? and vdate < ? "),
                          {rtrim(tc), isoDateTime(QDateTime(billDate.date(), QTime(0, 0))),
                           isoDateTime(endOfDayBound(billDate.date()))}};
    return nextFreeVoucherCode(c, first.left(first.size() - 3), first, sameDay);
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
    if (postingSetting(QStringLiteral("syvpseprec"), QStringLiteral("N")) == QLatin1String("Y")) {
        const bool bank = kind.trimmed().toUpper() == QLatin1String("BANK");
        appendCond(cond, c.dialect().prefixMatch(QStringLiteral("tc"),
                                                 bank ? QStringLiteral("B") : QStringLiteral("C")));
    }
    if (isYes(postingSetting(QStringLiteral("sycmrctfinc"), QStringLiteral("N"))))
        appendCond(cond, fyDateCond(receiptDate));
    SqlResult q = c.run(QStringLiteral("select max(RECTNO) from accounts where ") + cond.sql, cond.params);
    const QString highest = q.next() ? rtrim(getStrVal(q.value(0))) : QString();
    return highest.isEmpty() ? QString() : advanceCode(highest);
}

} // namespace drav
