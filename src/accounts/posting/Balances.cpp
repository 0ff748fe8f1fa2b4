/*
 * Works out balances by summing the lines of accounts in SQL, so nothing is cached and each call
 * reflects the lines as they stand. Most functions build a condition with an exclusive upper date
 * bound, add the caller's row filter where they take one, and return one rounded number. Two go
 * ledger by ledger instead: one splits ledgers into debtors and creditors by the sign of their
 * balance, the other returns a recordset of closing balances. SQL text and its parameters travel
 * together and must be joined in the same order.
 */
#include "accounts/posting/Balances.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"

namespace drav {

namespace {

// The sum over no lines is null in SQL; COALESCE makes it 0, so a ledger without postings has a
// zero balance.
QString roundedSum(const QString &expr)
{
    return QStringLiteral("round(COALESCE(sum(%1),0),3)").arg(expr);
}

QVariant bound(const QDateTime &dt)
{
    return isoDateTime(dt);
}

// The condition is taken by value and the filter is appended to it, so the filter's parameters
// follow those already there.
SqlPart withFilter(const Connection &conn, SqlPart cond, const RowFilter &filter, const QString &alias = {})
{
    appendCond(cond, filterSql(conn, QStringLiteral("accounts"), filter, alias));
    return cond;
}

} // namespace

double getLedgerBal(const QString &acode, const QDateTime &date, bool exactTime, const RowFilter &filter,
                    Connection *conn)
{
    Connection &c = connOrMain(conn);
    // Seconds are dropped and a minute added, because the bound is exclusive: 14:30:45 becomes
    // 14:31:00 and takes in all of minute 14:30. A time of 23:59 rolls over to midnight of the
    // next day.
    const QDateTime end =
        exactTime ? QDateTime(date.date(), QTime(date.time().hour(), date.time().minute())).addSecs(60)
                  : endOfDayBound(date.date());
    const SqlPart cond =
        withFilter(c, {QStringLiteral(" acode = ? and vdate < ? "), {rtrim(acode), bound(end)}}, filter);
    // Both pieces go in through one arg() call, so a percent mark inside the first is not taken
    // for a placeholder when the second is inserted.
    return firstNumber(
        c, QStringLiteral("select %1 from accounts where %2").arg(roundedSum(signedAmtSql()), cond.sql),
        cond.params);
}

// Matches the subgroup stored on the lines themselves, not the one in the ledger master;
// updLedgerBalances is what copies the master's value onto the lines.
double getSgrpBal(const QString &sgrp, const QDateTime &date, Connection *conn)
{
    Connection &c = connOrMain(conn);
    return firstNumber(c,
                       QStringLiteral("select %1 from accounts where sgrp = ? and vdate < ?")
                           .arg(roundedSum(signedAmtSql())),
                       {rtrim(sgrp), bound(endOfDayBound(date.date()))});
}

// Takes the group from client instead of the line, so a ledger moved to another group counts there
// at once. The inner join leaves out lines whose ledger has no client row.
double getGrpBal(const QString &grp, const QDateTime &date, const RowFilter &filter, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const SqlPart cond = withFilter(c,
                                    {QStringLiteral(" client.grp = ? and accounts.vdate < ? "),
                                     {rtrim(grp), bound(endOfDayBound(date.date()))}},
                                    filter, QStringLiteral("accounts"));
    return firstNumber(
        c,
        QStringLiteral(
            "select round(COALESCE(sum(accounts.amt * %1),0),3) from accounts inner join client on "
            "accounts.acode = client.code where %2")
            .arg(c.dialect().iif(QStringLiteral("accounts.drcr='C'"), QStringLiteral("-1"),
                                 QStringLiteral("1")),
                 cond.sql),
        cond.params);
}

double getDebtCredBal(const QString &kind, const QDateTime &date, QStringList *codes, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const bool debtors = kind.trimmed().toUpper() == QLatin1String("DEBTOR");
    const bool creditors = kind.trimmed().toUpper() == QLatin1String("CREDITOR");
    // One signed total per ledger. The group only selects the lines; the sign decides the side, so
    // a ledger of group DEBTOR with a credit balance counts among the creditors.
    SqlResult q = c.run(
        QStringLiteral("select acode, round(sum(amt * %1),3) from accounts where grp in "
                       "('DEBTOR','CREDITOR') and vdate < ? group by acode order by acode")
            .arg(c.dialect().iif(QStringLiteral("drcr='C'"), QStringLiteral("-1"), QStringLiteral("1"))),
        {bound(endOfDayBound(date.date()))});
    double total = 0;
    while (q.next()) {
        const double bal = toNumber(q.value(1));
        // With balances of 500, -200 and 0, "DEBTOR" gives 500 and the first code, "CREDITOR"
        // gives -200 and the second; zero is on neither side. Any other kind lists the negative
        // ledgers but leaves the total at 0. Codes are appended, so the caller's list keeps what
        // it held.
        if ((debtors && bal > 0) || (!debtors && bal < 0)) {
            if (debtors || creditors) total += bal;
            if (codes) codes->append(toText(q.value(0)));
        }
    }
    return total;
}

Recordset closingBalSql(const QDateTime &date, bool includeZero, const QString &grp, const QString &sgrp,
                        QString &orderColumn, const QString &direction, const QStringList &codeList,
                        const RowFilter &filter, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString col = orderColumn.trimmed().toUpper();
    // Changes the caller's string to the qualified column. That form is not accepted as input, so
    // the variable must be set to "GRP" again before another call.
    if (col == QLatin1String("GRP")) orderColumn = QStringLiteral("client.grp");
    // A column name cannot be bound as a parameter, so only these fixed expressions reach the SQL;
    // an unknown name leaves the text empty and is refused below.
    const QString orderExpr = col == QLatin1String("GRP")                      ? QStringLiteral("client.grp")
                              : col == QLatin1String("NAME")                   ? QStringLiteral("client.name")
                              : col == QLatin1String("ACODE") || col.isEmpty() ? QStringLiteral("t.acode")
                                                                               : QString();
    const QString dir = direction.trimmed().toUpper();
    if (orderExpr.isEmpty() ||
        !(dir.isEmpty() || dir == QLatin1String("ASC") || dir == QLatin1String("DESC")))
        throw AppError(ErrGeneral,
                       QStringLiteral("Unknown order: ") + orderColumn + QLatin1Char(' ') + direction);
    // Lines are summed per ledger first; only the ledgers' totals meet the ledger master.
    SqlPart lines{QStringLiteral(" accounts.vdate < ? "), {bound(endOfDayBound(date.date()))}};
    if (!codeList.isEmpty())
        appendCond(lines, c.dialect().inList(QStringLiteral("accounts.acode"), codeList));
    lines = withFilter(c, lines, filter, QStringLiteral("accounts"));
    // The neutral condition keeps the outer where clause valid when none of the three conditions
    // below applies.
    SqlPart ledgers{QStringLiteral(" 1=1 "), {}};
    if (!sgrp.isEmpty()) appendCond(ledgers, QStringLiteral("client.sgrp = ?"), {rtrim(sgrp)});
    if (!grp.isEmpty()) appendCond(ledgers, QStringLiteral("client.grp = ?"), {rtrim(grp)});
    // Compares the total already rounded to 3 places, so a remainder of 0.0004 counts as zero and
    // its ledger is left out.
    if (!includeZero) appendCond(ledgers, QStringLiteral("t.closbal <> 0"));
    // The outer join keeps a ledger that has lines but no client row, with a null name and group;
    // a condition on group or subgroup then drops it.
    const QString sql =
        QStringLiteral(
            "select t.acode, client.name, t.closbal, client.grp as GRP from (select accounts.acode as "
            "acode, round(sum(%1),3) as closbal from accounts where %2 group by "
            "accounts.acode) t left outer join client on t.acode = client.code where %3 order by %4")
            .arg(creditNegatedAmtSql(QStringLiteral("accounts")), lines.sql, ledgers.sql,
                 c.dialect().orderBy(orderExpr, dir != QLatin1String("DESC")));
    OpenOptions o;
    o.conn = &c;
    o.hints.insert(QStringLiteral("closbal"), ColumnKind::Amount);
    // The parameters of the lines come first because their placeholders stand in the inner select,
    // ahead of the outer where.
    return openRecordset(sql, lines.params + ledgers.params, o);
}

// Sums the credit side alone, as a positive figure: credits of 300 give 300 whatever the debits
// are.
double getClientCredit(const QString &acode, const QDateTime &date, Connection *conn)
{
    Connection &c = connOrMain(conn);
    return firstNumber(c,
                       QStringLiteral("select %1 from accounts where acode = ? and drcr = 'C' and vdate < ?")
                           .arg(roundedSum(QStringLiteral("amt"))),
                       {rtrim(acode), bound(endOfDayBound(date.date()))});
}

double getRefnoSum(const QString &acode, const QString &refno, Connection *conn)
{
    Connection &c = connOrMain(conn);
    return firstNumber(c,
                       QStringLiteral("select %1 from accounts where acode = ? and refno = ?")
                           .arg(roundedSum(signedAmtSql())),
                       {rtrim(acode), rtrim(refno)});
}

// The code is compared as given, so "sa" or "SA " is no match, unlike in getTcSign, which trims
// and capitalises first.
bool isBillTc(const QString &tc)
{
    static const QStringList codes{QStringLiteral("SA"), QStringLiteral("PU"), QStringLiteral("SR"),
                                   QStringLiteral("PR"), QStringLiteral("CG"), QStringLiteral("CS")};
    return codes.contains(tc);
}

} // namespace drav
