#include "core/numbering/VoucherCode.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/PatientNo.h"
#include "core/numbering/SeriesLock.h"
#include "core/numbering/TxCode.h"
#include "core/numbering/Voucher.h"
#include "core/settings/AccountSettings.h"

#include <algorithm>

namespace drav {

namespace {

const QString kFallbackSeries = QStringLiteral("XX0000001");

QString highestCode(Connection &c, const QString &sql, const QVariantList &params)
{
    SqlResult q = c.run(sql, params);
    return q.next() ? rtrim(toText(q.value(0))) : QString();
}

} // namespace

bool voucherCodeUsed(Connection &c, const QString &code)
{
    QString tried = code;
    return !isRecAbsent(KeyKind::Text, tried, QStringLiteral("vcode"), QStringLiteral("accounts"), {}, &c);
}

namespace {

// Whether the code is the run's characters followed by a number as wide as the candidate's.
bool inRun(const QString &code, const QString &runPrefix, qsizetype width)
{
    if (code.size() != runPrefix.size() + width || !code.startsWith(runPrefix, Qt::CaseInsensitive))
        return false;
    return std::all_of(code.cbegin() + runPrefix.size(), code.cend(), [](QChar c) { return c.isDigit(); });
}

} // namespace

namespace {

constexpr qsizetype kDayRun = 3;

bool ofTheDay(const QString &code, const QString &dayPrefix)
{
    return !dayPrefix.isEmpty() && code.size() == dayPrefix.size() + kDayRun &&
           code.startsWith(dayPrefix, Qt::CaseInsensitive) &&
           std::all_of(code.cend() - kDayRun, code.cend(), [](QChar c) { return c.isDigit(); });
}

} // namespace

std::optional<QString> nextDailyCode(const QString &code, const QString &dayPrefix)
{
    return ofTheDay(code, dayPrefix) ? tryNextCodeInRun(code, kDayRun) : tryNextCode(code);
}

std::optional<QString> firstFreeVoucherCode(Connection &conn, const QString &candidate,
                                            const QStringList &drawn, const QString &dayPrefix)
{
    std::optional<QString> code = rtrim(candidate);
    while (code) {
        const QString c = *code;
        qsizetype width = 0;
        while (width < c.size() && c.at(c.size() - 1 - width).isDigit())
            ++width;
        if (ofTheDay(c, dayPrefix)) width = kDayRun;
        const QString runPrefix = c.left(c.size() - width);
        // Both kinds compare codes by their lower-case form; ':' follows '9', so the range holds every
        // number of the run from the candidate on. Nothing else narrows it, and its top entry is read alone:
        // a further filter, or an aggregate the server judged cheaper, read the whole range. A top of another
        // shape is stepped past one by one.
        SqlResult q = conn.run(QStringLiteral("SELECT (SELECT 1 FROM accounts WHERE vcode = ? LIMIT 1), "
                                              "(SELECT vcode FROM accounts WHERE vcode >= ? AND vcode < ? "
                                              "ORDER BY vcode DESC LIMIT 1)"),
                               {c, c.toLower(), runPrefix.toLower() + QLatin1Char(':')});
        const bool used = q.next() && !q.value(0).isNull();
        const QString top = used ? rtrim(toText(q.value(1))) : QString();
        q.finish();
        const bool held = drawn.contains(c, Qt::CaseInsensitive);
        if (!used && !held) return c;
        const bool jump =
            used && width > 0 && inRun(top, runPrefix, width) && top.compare(c, Qt::CaseInsensitive) >= 0;
        const std::optional<QString> next =
            nextDailyCode(jump ? runPrefix + top.mid(runPrefix.size()) : c, dayPrefix);
        code = next && *next > c ? next : std::nullopt;
        // After the run's highest code nothing of the run is posted: free unless this save drew it.
        if (jump && code && !drawn.contains(*code, Qt::CaseInsensitive)) return code;
    }
    return std::nullopt;
}

QString highestVoucherCodeOf(Connection &conn, const QString &prefix)
{
    const SqlPart cond = conn.dialect().indexedPrefixMatch(QStringLiteral("vcode"), prefix);
    return highestCode(conn,
                       QStringLiteral("SELECT vcode FROM accounts WHERE") + cond.sql +
                           QStringLiteral(" ORDER BY vcode DESC LIMIT 1"),
                       cond.params);
}

QString nextFallbackVoucherCode(Connection &conn, const QStringList &drawn)
{
    // Every used-up series lands here, so the walk starts after the highest XX code rather than at the
    // first: from XX0000001 each save would test every XX code posted so far, and be slower each day.
    lockSeries(conn, QStringLiteral("vcode:XX"));
    const QString highest = highestVoucherCodeOf(conn, QStringLiteral("XX"));
    std::optional<QString> candidate =
        highest.isEmpty() ? std::optional<QString>(kFallbackSeries) : tryNextCode(highest);
    if (candidate) candidate = firstFreeVoucherCode(conn, *candidate, drawn);
    if (!candidate || (!highest.isEmpty() && *candidate <= highest))
        throw AppError(ErrExhausted, QStringLiteral("No new number can be generated in series XX"));
    return *candidate;
}

NewVoucherCode newVoucherCode(TxCode tc, const QDate &date, Connection *conn, bool noDaily,
                              const QStringList &drawn)
{
    Connection &c = connOrMain(conn);
    const QDate vdate = !date.isValid() || date == QDate(1900, 1, 1) ? QDate::currentDate() : date;
    QString series = txCodeText(tc);
    QStringList codes{series};
    if (tc == TxCode::BankPayment || tc == TxCode::BankReceipt) {
        series = QStringLiteral("BK");
        codes = {txCodeText(TxCode::BankReceipt), txCodeText(TxCode::BankPayment)};
    } else if (tc == TxCode::CashPayment || tc == TxCode::CashReceipt) {
        series = QStringLiteral("CA");
        codes = {txCodeText(TxCode::CashReceipt), txCodeText(TxCode::CashPayment)};
    }
    lockSeries(c, QStringLiteral("vcode.") + series);
    const SqlPart cond = c.dialect().inList(QStringLiteral("tc"), codes);
    const bool daily = !noDaily && dailyVoucherReset();
    QString start;
    QString highest;
    if (daily) {
        start = series + QString::number(vdate.year() % 10) + QChar(64 + vdate.month()) +
                dayCharacter(vdate.day()) + QStringLiteral("001");
        const SqlPart day = c.dialect().dayRange(QStringLiteral("vdate"), vdate, vdate);
        highest = highestCode(c,
                              QStringLiteral("SELECT MAX(vcode) FROM accounts WHERE ") + cond.sql +
                                  QStringLiteral(" AND") + day.sql,
                              cond.params + day.params);
    } else {
        start = series + QStringLiteral("000001");
        highest =
            highestCode(c, QStringLiteral("SELECT MAX(vcode) FROM accounts WHERE ") + cond.sql, cond.params);
    }
    // A series used up earlier has an XX code as its highest: the next is drawn as every XX code is, under
    // the XX series' lock, or two used-up series at once would both take the same one.
    if (highest.startsWith(kFallbackSeries.left(2), Qt::CaseInsensitive))
        return {nextFallbackVoucherCode(c, drawn), vdate, {}};
    const QString dayPrefix = daily ? start.chopped(kDayRun) : QString();
    std::optional<QString> candidate =
        highest.isEmpty() ? std::optional<QString>(start) : nextDailyCode(highest, dayPrefix);
    if (candidate) candidate = firstFreeVoucherCode(c, *candidate, drawn, dayPrefix);
    if (candidate) return {*candidate, vdate, {}};
    // The series is used up (it would wrap to zeros, or has no numeric tail): go on in the XX series.
    return {nextFallbackVoucherCode(c, drawn),
            vdate,
            {Notice{QStringLiteral("No new number can be generated in series so using XX series"),
                    MsgIcon::Exclamation}}};
}

} // namespace drav
