#include "accounts/posting/LedgerRebuild.h"

#include "accounts/posting/LockDates.h"
#include "accounts/posting/VoucherPosting.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/VoucherCode.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SettingsStore.h"

#include <cmath>
#include <functional>

namespace drav {

namespace {

QList<Notice> reportOrphans(Connection &c, const QString &table)
{
    SqlResult q =
        c.run(QStringLiteral("select distinct acode from accounts where not exists (select code from %1 "
                             "where %1.code = accounts.acode) order by acode")
                  .arg(table));
    QString list;
    while (q.next())
        list += QStringLiteral("\r\n") + toText(q.value(0));
    q.finish();
    if (list.isEmpty()) return {};
    return {
        Notice{QStringLiteral(
                   "Following clients doesnot exist in MASTER.THIS MAY AFFECT YOUR TRIAL BALANCE, PLEASE  "
                   "CONTACT YOUR DEALER") +
               list}};
}

QList<Notice> reportBadSides(Connection &c)
{
    SqlResult q =
        c.run(QStringLiteral("select drcr from accounts where drcr is null or drcr not in ('D','C')"));
    QList<Notice> told;
    while (q.next())
        told << undefinedSide(q.value(0));
    return told;
}

// The two lines of one ledger's opening voucher: the ledger on its side, the difference account opposite.
QList<Voucher> openingVoucher(const QString &vcode, const QString &acode, const QString &side, double amt,
                              const QString &diff)
{
    QList<Voucher> lines;
    for (int i = 0; i < 2; ++i) {
        Voucher v;
        v.acode = i == 0 ? acode : diff;
        v.drCr = (i == 0) == (side == QLatin1String("D")) ? QStringLiteral("D") : QStringLiteral("C");
        v.amt = amt;
        v.voucherDate = isoDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        v.desc = QStringLiteral("Opening Balance");
        v.tc = QStringLiteral("OP");
        v.voucherCode = vcode;
        v.active = QStringLiteral("Y");
        lines << v;
    }
    return lines;
}

// Each ledger's kept balance from its postings.
void settleLedgerBalances(Connection &c, const QString &t)
{
    c.execute(
        QStringLiteral("update %1 set tmpbal = 0, balance = COALESCE(s.bal,0) from %1 l left join "
                       "(select acode, round(sum(%2),3) as bal from accounts group by acode) s on "
                       "l.code = s.acode where l.code = %1.code and (%1.tmpbal IS NULL or %1.tmpbal <> 0 "
                       "or %1.balance IS NULL or %1.balance <> COALESCE(s.bal,0))")
            .arg(t, signedAmtSql()));
}

// Posts every opening voucher again, then settles the ledgers as `settle` does; one transaction.
Outcome postOpenings(const QString &ledgerTable, Connection *conn,
                     const std::function<Outcome(Connection &, const QString &)> &settle);

} // namespace

Outcome updLedgerBalances(const QString &ledgerTable, bool billNames, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString t = checkedTable(ledgerTable);
    // Every step writes only the rows whose value differs (byte for byte, so a change of case is written
    // too): on a settled book the rebuild reads the lines once and writes next to nothing.
    const auto differs = [&c](const QString &stored, const QString &wanted) {
        return c.isSqliteDb() ? QStringLiteral("(%1 COLLATE BINARY) IS NOT (%2)").arg(stored, wanted)
                              : QStringLiteral("%1::text IS DISTINCT FROM (%2)::text").arg(stored, wanted);
    };
    Transaction tx(c);
    lockBooks(c);
    c.execute(QStringLiteral("update %1 set sgrp = p.subgrp from pgroup p where p.code = %1.grp and "
                             "TRIM(COALESCE(p.subgrp,'')) <> '' and %2")
                  .arg(t, differs(t + QStringLiteral(".sgrp"), QStringLiteral("p.subgrp"))));
    Outcome told{true};
    told.notices << reportBadSides(c);
    settleLedgerBalances(c, t);
    c.execute(
        QStringLiteral("update accounts set grp = COALESCE(l.grp,''), sgrp = COALESCE(l.sgrp,'') from %1 l "
                       "where l.code = accounts.acode and (%2 or %3)")
            .arg(t, differs(QStringLiteral("accounts.grp"), QStringLiteral("COALESCE(l.grp,'')")),
                 differs(QStringLiteral("accounts.sgrp"), QStringLiteral("COALESCE(l.sgrp,'')"))));
    told.notices << reportOrphans(c, t);
    if (billNames)
        c.execute(QStringLiteral("update bill set name = l.name from (select code, max(name) as name from %1 "
                                 "group by code) l where l.code = bill.acode and %2")
                      .arg(t, differs(QStringLiteral("bill.name"), QStringLiteral("l.name"))));
    tx.commit();
    return told;
}

Outcome refreshOpBalances(const QString &ledgerTable, bool billNames, Connection *conn)
{
    return postOpenings(ledgerTable, conn, [billNames](Connection &c, const QString &t) {
        return updLedgerBalances(t, billNames, &c);
    });
}

Outcome postOpeningBalances(const QString &ledgerTable, Connection *conn)
{
    return postOpenings(ledgerTable, conn, [](Connection &c, const QString &t) {
        lockBooks(c);
        settleLedgerBalances(c, t);
        return Outcome{true};
    });
}

namespace {

Outcome postOpenings(const QString &ledgerTable, Connection *conn,
                     const std::function<Outcome(Connection &, const QString &)> &settle)
{
    Connection &c = connOrMain(conn);
    const QString t = checkedTable(ledgerTable);
    const QString diff = openingBalanceLedger();
    Transaction tx(c);
    // A locked ledger keeps its opening voucher: the refresh is refused whole, as the ledger master's save of
    // the same voucher is (the new vouchers go through the voucher posting and its lock check too).
    const QStringList locked =
        ledgerLocksOn() ? lockedPostingRefusals(c, {QStringLiteral(" tc = 'OP' "), {}}) : QStringList();
    if (!locked.isEmpty()) {
        Refusal refused{
            QStringLiteral("Cannot save this transaction as this violates the Lock date for client "),
            MsgIcon::Critical};
        for (const QString &refusal : locked)
            refused.before << Notice{refusal};
        throw refused;
    }
    c.execute(QStringLiteral("delete from accounts where tc = 'OP'"));
    struct Opening {
        QString code, side;
        double amt;
    };
    QList<Opening> openings;
    SqlResult q =
        c.run(QStringLiteral("select code, opbal, opbaldc from %1 where opbal > 0 order by code").arg(t));
    while (q.next()) {
        // Only a "C" (any case) opens on the credit side; a missing side is a debit.
        const bool credit = toText(q.value(2)).trimmed().toUpper() == QLatin1String("C");
        openings.append({toText(q.value(0)), credit ? QStringLiteral("C") : QStringLiteral("D"),
                         std::abs(toNumber(q.value(1)))});
    }
    q.finish();
    Outcome told{true};
    if (!openings.isEmpty()) {
        SqlResult e = c.run(QStringLiteral("select count(1) from %1 where code = ?").arg(t), {rtrim(diff)});
        if (!(e.next() && toNumber(e.value(0)) > 0))
            throw Refusal{QStringLiteral("The ledger code ") + diff.trimmed().toUpper() +
                          QStringLiteral("  does not exist in ledgers")};
        e.finish();
        // The first code is the series' next; each later one follows the code just posted, the highest of
        // the series by then, tested free in one look-up: asking the series again for each ledger read every
        // opening line so far, and the year's openings grew quadratic in the ledgers.
        QString last;
        for (const Opening &o : openings) {
            std::optional<QString> following;
            if (const std::optional<QString> n = last.isEmpty() ? std::nullopt : tryNextCode(last);
                n && *n > last)
                following = firstFreeVoucherCode(c, *n);
            const NewVoucherCode vcode =
                following ? NewVoucherCode{*following, {}, {}} : newOpVoucherCode(&c);
            last = vcode.code;
            told.notices << vcode.notices;
            QList<Voucher> lines = openingVoucher(vcode.code, o.code, o.side, o.amt, diff);
            told.notices << postVoucher(lines, {}, {}, {}, t, &c);
        }
    }
    told.notices << settle(c, t).notices;
    tx.commit();
    return told;
}

} // namespace

Recordset fillGroupTrial(const QString &groupCode, const QDateTime &asOn, bool showZero,
                         const QString &orderColumns, const QString &orderSuffix, const RowFilter &filter,
                         Connection *conn)
{
    Connection &c = connOrMain(conn);
    static const QStringList allowed{QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("grp"),
                                     QStringLiteral("balance")};
    QStringList order;
    for (const QString &col : orderColumns.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (allowed.contains(col.trimmed().toLower()))
            order << col.trimmed().toLower();
        else
            throw AppError(ErrGeneral, QStringLiteral("Unknown order: ") + col);
    const QString suffix = orderSuffix.trimmed().toUpper();
    if (!(suffix.isEmpty() || suffix == QLatin1String("ASC") || suffix == QLatin1String("DESC")))
        throw AppError(ErrGeneral, QStringLiteral("Unknown order: ") + orderSuffix);
    if (order.isEmpty()) order << QStringLiteral("code");

    SqlPart sum{QStringLiteral(" accounts.vdate < ? "), {isoDateTime(endOfDayBound(asOn.date()))}};
    appendCond(sum, filterSql(c, QStringLiteral("accounts"), filter, QStringLiteral("accounts")));
    SqlPart where;
    if (!showZero) appendCond(where, QStringLiteral("round(balance,3) <> 0"));
    if (!groupCode.trimmed().isEmpty()) appendCond(where, QStringLiteral("grp = ?"), {rtrim(groupCode)});
    // One pass over the lines: summed per ledger, the ledgers' sums per group, the groups met last. Read
    // straight into memory: PostgreSQL plans a plain select in parallel, never an insert of one into a
    // work table (three times as long on a year's lines).
    OpenOptions o;
    o.conn = &c;
    o.hints.insert(QStringLiteral("balance"), ColumnKind::Amount);
    return openRecordset(
        QStringLiteral(
            "select code, name, grp, balance from (select pgroup.code as code, pgroup.name as name, "
            "pgroup.subgrp as grp, COALESCE(g.bal,0) as balance from pgroup left join (select client.grp as "
            "grp, round(sum(t.bal),3) as bal from (select accounts.acode as acode, sum(%5) as bal from "
            "accounts "
            "where %1 group by accounts.acode) t inner join client on client.code = t.acode group by "
            "client.grp) g on "
            "pgroup.code = g.grp) gtrial%2 order by %3 %4")
            .arg(sum.sql, where.sql.trimmed().isEmpty() ? QString() : QStringLiteral(" where ") + where.sql,
                 order.join(QLatin1Char(',')), suffix, creditNegatedAmtSql(QStringLiteral("accounts"))),
        sum.params + where.params, o);
}

} // namespace drav
