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

QString nextFallbackVoucherCode(Connection &conn, const QStringList &drawn)
{
    // Every used-up series lands here, so the walk starts after the highest XX code rather than at the
    // first: from XX0000001 each save would test every XX code posted so far, and be slower each day.
    lockSeries(conn, QStringLiteral("vcode:XX"));
    const SqlPart xx = conn.dialect().indexedPrefixMatch(QStringLiteral("vcode"), QStringLiteral("XX"));
    const QString highest =
        highestCode(conn, QStringLiteral("SELECT MAX(vcode) FROM accounts WHERE") + xx.sql, xx.params);
    std::optional<QString> candidate =
        highest.isEmpty() ? std::optional<QString>(kFallbackSeries) : tryNextCode(highest);
    while (candidate &&
           (drawn.contains(*candidate, Qt::CaseInsensitive) || voucherCodeUsed(conn, *candidate))) {
        const auto next = tryNextCode(*candidate);
        candidate = next && *next > *candidate ? next : std::nullopt;
    }
    if (!candidate || (!highest.isEmpty() && *candidate <= highest))
        throw AppError(ErrExhausted, QStringLiteral("No new number can be generated in series XX"));
    return *candidate;
}

NewVoucherCode newVoucherCode(const QString &tcIn, const QDate &date, Connection *conn, bool noDaily,
                              const QStringList &drawn)
{
    Connection &c = connOrMain(conn);
    const QDate vdate = !date.isValid() || date == QDate(1900, 1, 1) ? QDate::currentDate() : date;
    const QString tc = tcIn.trimmed();
    QString series = tc.toUpper();
    QStringList codes{tc};
    if (isTxCode(tc, {TxCode::BankPayment, TxCode::BankReceipt})) {
        series = QStringLiteral("BK");
        codes = {QStringLiteral("BR"), QStringLiteral("BP")};
    } else if (isTxCode(tc, {TxCode::CashPayment, TxCode::CashReceipt})) {
        series = QStringLiteral("CA");
        codes = {QStringLiteral("CR"), QStringLiteral("CP")};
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
    std::optional<QString> candidate =
        highest.isEmpty() ? std::optional<QString>(start) : tryNextCode(highest);
    while (candidate) {
        if (!drawn.contains(*candidate, Qt::CaseInsensitive) && !voucherCodeUsed(c, *candidate))
            return {*candidate, vdate, {}};
        const auto next = tryNextCode(candidate->trimmed());
        candidate = next && *next > *candidate ? next : std::nullopt;
    }
    // The series is used up (it would wrap to zeros, or has no numeric tail): go on in the XX series.
    return {nextFallbackVoucherCode(c, drawn),
            vdate,
            {Notice{QStringLiteral("No new number can be generated in series so using XX series"),
                    MsgIcon::Exclamation}}};
}

} // namespace drav
