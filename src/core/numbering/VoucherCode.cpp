#include "core/numbering/VoucherCode.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/PatientNo.h"
#include "core/numbering/SeriesLock.h"
#include "core/numbering/Voucher.h"

namespace drav {

namespace {

const QString kFallbackSeries = QStringLiteral("XX0000001");

QString highestCode(Connection &c, const QString &sql, const QVariantList &params)
{
    SqlResult q = c.run(sql, params);
    return q.next() ? rtrim(getStrVal(q.value(0))) : QString();
}

} // namespace

QString newVoucherCode(const QString &tcIn, QDate &vdate, Connection *conn, bool noDaily)
{
    Connection &c = connOrMain(conn);
    if (!vdate.isValid() || vdate == QDate(1900, 1, 1)) vdate = QDate::currentDate();
    const QString tc = tcIn.trimmed();
    QString series = tc.toUpper();
    QStringList codes{tc};
    if (tc == QLatin1String("BP") || tc == QLatin1String("BR")) {
        series = QStringLiteral("BK");
        codes = {QStringLiteral("BR"), QStringLiteral("BP")};
    } else if (tc == QLatin1String("CP") || tc == QLatin1String("CR")) {
        series = QStringLiteral("CA");
        codes = {QStringLiteral("CR"), QStringLiteral("CP")};
    }
    lockSeries(c, QStringLiteral("vcode.") + series);
    const SqlPart cond = c.dialect().inList(QStringLiteral("tc"), codes);
    const bool daily =
        !noDaily && app().tun.value(QStringLiteral("syvpreset")).trimmed().toUpper() == QLatin1String("Y");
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
    bool fallback = false;
    for (;;) {
        if (candidate) {
            QString tried = *candidate;
            if (isRecAbsent(KeyKind::Text, tried, QStringLiteral("vcode"), QStringLiteral("accounts"), {},
                            &c))
                return *candidate;
            const auto next = tryNextCode(candidate->trimmed());
            if (next && *next > *candidate) {
                candidate = next;
                continue;
            }
        }
        // The series is used up (it would wrap to zeros, or has no numeric tail): go on in the XX series.
        if (fallback)
            throw AppError(ErrExhausted, QStringLiteral("No new number can be generated in series XX"));
        fallback = true;
        msgBox(QStringLiteral("No new number can be generated in series so using XX series"), MsgButtons::Ok,
               MsgIcon::Exclamation);
        candidate = kFallbackSeries;
    }
}

} // namespace drav
