#include "accounts/statements/StatementBalances.h"

#include "accounts/posting/PostingCommon.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"

namespace drav {

StatementBalances StatementBalances::read(const QDate &asOn, Connection &c)
{
    StatementBalances out;
    out.m_asOn = asOn;
    // The sums come from the ledger index's columns alone (code, date, side, amount). SQLite walks that
    // index in code order and sums a ledger's balance and its lines of neither side at once, the latter
    // only where there are any (a second sum over every line took a third longer); PostgreSQL hashes the
    // lines, where two sums over every line cost half as much again as one sum per ledger and side.
    const QVariantList params{isoDateTime(endOfDayBound(asOn))};
    if (c.isSqliteDb()) {
        SqlResult q = c.run(
            QStringLiteral("select acode, sum(%1), sum(amt) filter (where (drcr = 'C' or drcr = 'D') is not "
                           "true) from accounts where vdate < ? group by acode")
                .arg(signedAmtSql()),
            params);
        while (q.next()) {
            Ledger &l = out.m_ledgers[key(toText(q.value(0)))];
            const double balance = toNumber(q.value(1));
            l.balance += balance;
            l.groupSigned += balance + toNumber(q.value(2));
        }
        q.finish();
        return out;
    }
    SqlResult q =
        c.run(QStringLiteral("select acode, case when drcr = 'D' then 1 when drcr = 'C' then 2 else 0 "
                             "end, sum(amt) from accounts where vdate < ? group by acode, 2"),
              params);
    while (q.next()) {
        const int side = q.value(1).toInt();
        const double sum = toNumber(q.value(2));
        Ledger &l = out.m_ledgers[key(toText(q.value(0)))];
        l.balance += side == 1 ? sum : side == 2 ? -sum : 0;
        l.groupSigned += side == 2 ? -sum : sum;
    }
    q.finish();
    return out;
}

double StatementBalances::groupBalance(const QStringList &acodes) const
{
    double sum = 0;
    for (const QString &acode : acodes)
        sum += m_ledgers.value(key(acode)).groupSigned;
    return roundTo(sum, 3);
}

double StatementBalances::debtorsOrCreditors(const QString &kind, QStringList *codes, Connection &c) const
{
    if (!m_debtCred) {
        QList<DebtCred> all;
        SqlResult q = c.run(
            QStringLiteral("select acode, round(sum(amt * %1),3) from accounts where grp in "
                           "('DEBTOR','CREDITOR') and vdate < ? group by acode order by acode")
                .arg(c.dialect().iif(QStringLiteral("drcr='C'"), QStringLiteral("-1"), QStringLiteral("1"))),
            {isoDateTime(endOfDayBound(m_asOn))});
        while (q.next())
            all << DebtCred{toText(q.value(0)), toNumber(q.value(1))};
        q.finish();
        m_debtCred = std::move(all);
    }
    const bool debtors = kind.trimmed().toUpper() == QLatin1String("DEBTOR");
    const bool creditors = kind.trimmed().toUpper() == QLatin1String("CREDITOR");
    double total = 0;
    for (const DebtCred &d : *m_debtCred) {
        if ((debtors && d.balance > 0) || (!debtors && d.balance < 0)) {
            if (debtors || creditors) total += d.balance;
            if (codes) codes->append(d.acode);
        }
    }
    return total;
}

} // namespace drav
