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

VoucherPoster &poster()
{
    static VoucherPoster p;
    return p;
}

const QString kFallbackSeries = QStringLiteral("XX0000001");

QString highestCode(Connection &c, const QString &sql, const QVariantList &params)
{
    SqlResult q = c.run(sql, params);
    return q.next() ? rtrim(getStrVal(q.value(0))) : QString();
}

} // namespace

void setVoucherPoster(VoucherPoster p)
{
    poster() = std::move(p);
}

bool postVoucherLines(VoucherLines &lines, const QString &billNo, const QString &tc,
                      const QString &partyTable, Connection &conn)
{
    if (!poster()) throw AppError(ErrGeneral, QStringLiteral("Voucher posting is not available."));
    return poster()(lines, billNo, tc, partyTable, conn);
}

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
            if (isRecAbsent(QStringLiteral("S"), tried, QStringLiteral("vcode"), QStringLiteral("accounts"),
                            {}, &c))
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

QString newClientCode(QString &number, const QString &creditLedger, double amount, const QString &refNo,
                      const QDate &date, const QString &debitLedger, Connection *conn)
{
    Connection &c = connOrMain(conn);
    Transaction tx(c);
    lockSeries(c, QStringLiteral("creditnote"));
    QString noteNo = number.trimmed();
    if (noteNo.isEmpty()) {
        // Credit notes are posted as CN: the series continues from those, "C" and digits only.
        const QString highest = highestCode(
            c,
            QStringLiteral(
                "SELECT MAX(billno) FROM accounts WHERE tc = 'CN' AND billno >= 'C0' AND billno < 'C:'"),
            {});
        noteNo = highest.isEmpty() ? QStringLiteral("C0001") : nextCode(highest);
    }
    QDate vdate = date;
    const QString vcode = newVoucherCode(QStringLiteral("CN"), vdate, &c, false);
    VoucherLines lines;
    for (const auto &[ledger, side] :
         {std::pair{creditLedger, QStringLiteral("C")}, std::pair{debitLedger, QStringLiteral("D")}}) {
        Voucher v;
        v.acode = ledger;
        v.drcr = side;
        v.amt = amount;
        v.billno = noteNo;
        v.refno = refNo;
        v.tc = QStringLiteral("CN");
        v.vdate = isoDateTime(QDateTime(vdate, QTime(0, 0)));
        v.VCODE = vcode;
        lines << v;
    }
    postVoucherLines(lines, noteNo, QStringLiteral("CN"), QStringLiteral("CLIENT"), c);
    tx.commit();
    number = noteNo;
    return noteNo;
}

} // namespace drav
