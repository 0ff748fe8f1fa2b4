/*
 * Answers questions about saved bills and the settings for new ones, with reads only. A proposed
 * number comes from the highest stored one of the same transaction code and series, which is then
 * advanced and checked against the table. The yes-or-no functions answer false when their row is
 * not found.
 */
#include "billing/operations/SaleBillCommands.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/numbering/NextCode.h"
#include "core/rights/Rights.h"
#include "core/settings/SettingsStore.h"

namespace drav {

namespace {

// The highest number of the code whose text begins with the series. The prefix is compared as a substring,
// so "%" or "_" in a series stand for themselves.
QString highestBillNo(Connection &c, const QString &tc, const QString &series)
{
    QString sql = QStringLiteral("SELECT MAX(billno) FROM bill WHERE tc = ?");
    QVariantList params{tc};
    if (!series.isEmpty()) {
        // Only the length goes into the SQL text, while the series itself is bound: "CA" gives
        // substr(billno, 1, 2) = ?. An empty series skips this, so the highest number is taken
        // over all bills of the code.
        sql += QStringLiteral(" AND substr(billno, 1, %1) = ?").arg(series.size());
        params << series;
    }
    SqlResult q = c.run(sql, params);
    // MAX returns one row even when no bill matches, so callers recognise that case by the empty
    // text.
    return q.next() ? getStrVal(q.value(0)).trimmed() : QString();
}

bool billNoTaken(Connection &c, const QString &tc, const QString &billNo)
{
    SqlResult q = c.run(QStringLiteral("SELECT COUNT(*) FROM bill WHERE billno = ? AND tc = ?"), {billNo, tc});
    return q.next() && getNumVal(q.value(0)) > 0;
}

} // namespace

NewBillDefaults readNewBillDefaults(const QString &tc, bool credit, Connection *conn)
{
    // Any code other than "SR" is treated as a sale. A credit sale thus reads crdtsalbl, crdsal
    // and crdac, and a cash return salbl, salprac and salprled.
    const bool sale = tc.trimmed().toUpper() != QLatin1String("SR");
    // Fixed column names per kind; none comes from outside.
    const char *series = sale ? (credit ? "crdtsalbl" : "cashsalbl") : (credit ? "SalReturnSeries" : "salbl");
    const char *saleAc = sale ? (credit ? "crdsal" : "salac") : (credit ? "CresaleAC" : "salprac");
    const char *ledger = sale ? (credit ? "crdac" : "ledac") : (credit ? "Cresalaledger" : "salprled");
    SqlResult q = connOrMain(conn).run(
        QStringLiteral("SELECT %1, %2, %3 FROM dravsetvars").arg(QLatin1String(series), QLatin1String(saleAc),
                                                                 QLatin1String(ledger)));
    NewBillDefaults d;
    // found stays as the struct starts it, which lets the caller tell a missing settings row from
    // blank settings.
    if (!q.next()) return d;
    d.found = true;
    d.series = getStrVal(q.value(0)).trimmed();
    d.saleAccount = getStrVal(q.value(1)).trimmed();
    d.ledgerAccount = getStrVal(q.value(2)).trimmed();
    return d;
}

// Nothing is reserved here: the number is only free at the moment of the check, and another PC may
// be offered the same one.
BillNoProposal proposeBillNo(const QString &tc, const QString &series, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString prefix = series.trimmed();
    const QString highest = highestBillNo(c, tc, prefix);
    std::optional<QString> next;
    // The first bill of series "CA" becomes "CA00001"; afterwards the stored number itself is
    // advanced, so its own width and form carry on.
    if (highest.isEmpty())
        next = prefix + QStringLiteral("00001");
    else
        next = tryNextCode(highest);
    // A used-up series is never wrapped back to zeros, and a number in use is never proposed.
    if (!next || next->trimmed() == highest || billNoTaken(c, tc, next->trimmed())) return {.refused = true};
    return {.billNo = next->trimmed()};
}

// Unlike proposeBillNo, this starts no series and does not check whether the number is taken; it
// is empty when there is no bill to count from or the highest cannot be advanced.
QString nextBillNoOf(const QString &tc, const QString &series, Connection *conn)
{
    const QString highest = highestBillNo(connOrMain(conn), tc, series.trimmed());
    if (highest.isEmpty()) return {};
    return tryNextCode(highest).value_or(QString()).trimmed();
}

QString firstSaleBillNo(const QString &tc, const QString &typeOfSale, Connection *conn)
{
    Connection &c = connOrMain(conn);
    // Bills carrying a hospsale mark, such as indoor-patient issues and returns, are left out;
    // both null and blank count as unmarked.
    QString sql = QStringLiteral("SELECT MIN(billno) FROM bill WHERE tc = ? AND (hospsale IS NULL OR "
                                 "TRIM(hospsale) = '')");
    QVariantList params{tc};
    // The split by payment type applies to sales alone, and only when the setting is on. "CASH" in
    // any case looks for billtype "C", any other type of sale for "R".
    if (tc == QLatin1String("SA") && isYes(getTunValFrom(c, QStringLiteral("syispaymd")))) {
        sql += QStringLiteral(" AND billtype = ?");
        params << (typeOfSale.trimmed().toUpper() == QLatin1String("CASH") ? QStringLiteral("C")
                                                                             : QStringLiteral("R"));
    }
    SqlResult q = c.run(sql, params);
    return q.next() ? getStrVal(q.value(0)).trimmed() : QString();
}

bool mayDeleteBills(int kind, Connection *conn)
{
    const QString code = transKindCode(kind);
    // Tested before the manager's pass, so a kind without a code is refused to managers too.
    if (code.isEmpty()) return false;
    if (isManagerLevel(app().userLevel)) return true;
    SqlResult q = connOrMain(conn).run(
        QStringLiteral("SELECT allowdel FROM drav_user_action WHERE ucode = ? AND tcode = ?"),
        {app().userName, code});
    // The right must be granted explicitly: a missing row or a null allowdel refuses.
    return q.next() && !q.value(0).isNull() && qRound(getNumVal(q.value(0))) == 1;
}

bool isBillLinkedWithHospital(const QString &billNo, const QString &tc, Connection *conn)
{
    SqlResult q = connOrMain(conn).run(QStringLiteral("SELECT TRID, crno FROM bill WHERE billno = ? AND tc = ?"),
                                       {billNo.trimmed(), tc});
    // Either a transaction id or a registration number is enough to count as linked.
    return q.next() && (!getStrVal(q.value(0)).trimmed().isEmpty() || !getStrVal(q.value(1)).trimmed().isEmpty());
}

bool isBillCancelled(const QString &billNo, const QString &tc, Connection *conn)
{
    SqlResult q = connOrMain(conn).run(QStringLiteral("SELECT cancelbill FROM bill WHERE billno = ? AND tc = ?"),
                                       {billNo.trimmed(), tc});
    // An unknown bill also gives false, so this does not prove that the bill exists.
    return q.next() && qRound(getNumVal(q.value(0))) == 1;
}

} // namespace drav
