/*
 * Works out opening, debit, credit and closing figures per ledger for a date range, and words the
 * amounts and title lines that go with them. analyseLedgers turns the query into one grouped
 * statement, with clientFilter supplying the conditions on the client record, and passes each
 * result row through keeps before it reaches the totals. Conditions and their bound values are
 * gathered side by side, so the order in which they are appended is also the order of the
 * placeholders. The caption, amount and title functions need no connection and work from their
 * arguments alone.
 */
#include "accounts/books/LedgerAnalysis.h"

#include "accounts/posting/PostingCommon.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"

namespace drav {

namespace {

// Creditors count as well as debtors, and blanks and case are ignored, so "creditor " passes.
bool isDebtorKind(const QString &group)
{
    const QString g = group.trimmed().toUpper();
    return g == QLatin1String("DEBTOR") || g == QLatin1String("CREDITOR");
}

// The client filter of the query: the codes the ledgers must have, or an empty condition.
SqlPart clientFilter(const LedgerAnalysisQuery &q)
{
    // The starting text doubles as a marker: analyseLedgers compares against exactly "1=1" to see
    // that no filter was added, so the two must change together.
    SqlPart cond{QStringLiteral("1=1"), {}};
    if (!q.group.isEmpty()) {
        // The interchange looks at sgrp and the normal case at grp. With group DEBTOR and the
        // option on, a ledger whose sgrp is CREDITOR comes in too; with any other group the option
        // changes nothing here.
        if (q.interchangeDebtors && isDebtorKind(q.group))
            appendCond(cond, QStringLiteral("client.sgrp in ('DEBTOR','CREDITOR')"));
        else
            appendCond(cond, QStringLiteral("client.grp = ?"), {q.group});
    }
    if (!q.category.isEmpty()) appendCond(cond, QStringLiteral("client.category = ?"), {q.category});
    if (!q.area.isEmpty()) appendCond(cond, QStringLiteral("client.area = ?"), {q.area});
    if (!q.salesman.isEmpty()) appendCond(cond, QStringLiteral("client.sman = ?"), {q.salesman});
    return cond;
}

// Runs on the finished row because the closing balance is worked out after the read, not in the
// database. The idle test comes first and overrides the balance choice: a ledger with opening 500
// and no movement is dropped under hideIdle even when debit balances are asked for.
bool keeps(const LedgerAnalysisQuery &q, const LedgerBalanceRow &r)
{
    const bool zeroClosing = amountsEqual(r.closing, 0);
    if (q.hideIdle && amountsEqual(r.debit, 0) && amountsEqual(r.credit, 0)) return false;
    switch (q.show) {
    case BalanceShow::All:
        return true;
    case BalanceShow::Zero:
        return zeroClosing;
    case BalanceShow::NonZero:
        return !zeroClosing;
    case BalanceShow::Credit:
        // Credit balances are negative. The zero test keeps a remainder such as -0.001 out of both
        // the credit and the debit choice.
        return !zeroClosing && r.closing < 0;
    case BalanceShow::Debit:
        return !zeroClosing && r.closing > 0;
    }
    return true;
}

} // namespace

LedgerAnalysis analyseLedgers(const LedgerAnalysisQuery &query, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const Dialect &d = c.dialect();
    // Midnight of the from day divides opening from movement: a line stamped exactly then belongs
    // to the range, since the range uses >= and the opening <.
    const QVariant from = isoDateTime(QDateTime(query.from, QTime(0, 0)));
    const QVariant end = isoDateTime(endOfDayBound(query.to));

    // One pass over the lines up to the end of the to day, summed per ledger; names are joined afterwards.
    SqlPart lines{QStringLiteral("a.vdate < ?"), {end}};
    if (!query.allLedgers)
        appendCond(lines, QStringLiteral("a.acode >= ? and a.acode <= ?"),
                   {query.fromLedger, query.toLedger});
    const SqlPart clients = clientFilter(query);
    // Without a client filter the subquery is left out, so lines whose acode has no client record
    // still count. With a filter such ledgers drop out.
    if (clients.sql != QLatin1String("1=1"))
        appendCond(lines,
                   {QStringLiteral("a.acode in (select client.code from client where %1)").arg(clients.sql),
                    clients.params});
    // The mark condition sits in the shared where clause, so it limits the opening as well as the
    // debits and credits of the range.
    if (query.marks == MarkChoice::Marked) appendCond(lines, QStringLiteral("a.active = 'N'"));
    // The coalesce is needed because NULL <> 'N' is not true in SQL, and lines without a mark
    // would be lost.
    if (query.marks == MarkChoice::Unmarked)
        appendCond(lines, QStringLiteral("coalesce(a.active,'') <> 'N'"));

    // Builds one summed column for a side and a part of the time line. part("D", "<") adds a.amt
    // where drcr is D and the date lies before the bound value, and 0 elsewhere. Each call leaves
    // exactly one placeholder, which the parameter list below has to match.
    auto part = [&](const char *side, const char *when) {
        return QStringLiteral("round(coalesce(sum(%1),0),3)")
            .arg(d.iif(QStringLiteral("a.drcr = '%1' and a.vdate %2 ?")
                           .arg(QLatin1String(side), QLatin1String(when)),
                       QStringLiteral("a.amt"), QStringLiteral("0")));
    };
    // The name comes from a max() subquery so that two client records with one code can neither
    // repeat the ledger nor double its sums. All five pieces go in with one arg call, which
    // replaces the markers in a single pass, so a % inside a piece is not taken for a marker.
    const QString sql =
        QStringLiteral(
            "select t.acode, (select max(client.name) from client where client.code = t.acode) as "
            "clname, t.dr, t.cr, t.opdr, t.opcr from (select a.acode as acode, %1 as dr, %2 as cr, "
            "%3 as opdr, %4 as opcr from accounts a where %5 group by a.acode) t order by t.acode")
            .arg(part("D", ">="), part("C", ">="), part("D", "<"), part("C", "<"), lines.sql);
    // The four sums stand in the select list ahead of the where clause, so their four from dates
    // are bound first and the values of the conditions follow.
    const QVariantList params = QVariantList{from, from, from, from} + lines.params;

    LedgerAnalysis out;
    out.query = query;
    SqlResult r = c.run(sql, params);
    while (r.next()) {
        LedgerBalanceRow row;
        row.code = toText(r.value(0));
        row.name = toText(r.value(1));
        row.debit = toNumber(r.value(2));
        row.credit = toNumber(r.value(3));
        // Float sums of rounded figures may leave a few units in the 15th place; figures are kept to three
        // places.
        row.opening = roundTo(toNumber(r.value(4)) - toNumber(r.value(5)), 3);
        // Debits raise the balance and credits lower it: opening 1200, debit 500 and credit 1800
        // close at -100, a credit balance.
        row.closing = roundTo(row.opening + row.debit - row.credit, 3);
        // A dropped row is skipped before the totals, so they add up the listed rows only.
        if (!keeps(query, row)) continue;
        out.totalOpening += row.opening;
        out.totalDebit += row.debit;
        out.totalCredit += row.credit;
        out.totalClosing += row.closing;
        out.rows << row;
    }
    // Adding doubles drifts even when each figure is rounded (ten times 0.1 gives
    // 0.9999999999999999), so the totals are rounded once more.
    out.totalOpening = roundTo(out.totalOpening, 3);
    out.totalDebit = roundTo(out.totalDebit, 3);
    out.totalCredit = roundTo(out.totalCredit, 3);
    out.totalClosing = roundTo(out.totalClosing, 3);
    return out;
}

// A value outside the enumerators gives 1, so the result can be divided by without a check.
int unitDivisor(FigureUnit unit)
{
    switch (unit) {
    case FigureUnit::Units:
        return 1;
    case FigureUnit::Hundreds:
        return 100;
    case FigureUnit::Thousands:
        return 1000;
    case FigureUnit::Lakhs:
        return 100000;
    }
    return 1;
}

QString unitCaption(FigureUnit unit)
{
    switch (unit) {
    case FigureUnit::Units:
        return {};
    case FigureUnit::Hundreds:
        return QStringLiteral("In Hundreds");
    case FigureUnit::Thousands:
        return QStringLiteral("In Thousands");
    case FigureUnit::Lakhs:
        return QStringLiteral("In Lakhs");
    }
    return {};
}

QString analysisAmount(double value, FigureUnit unit)
{
    AmountFormat fmt;
    fmt.showZero = true;
    return fmtAmount(value / unitDivisor(unit), fmt);
}

// The zero test is made on the scaled figure, not the original. A balance of 300 in lakhs is
// 0.003, which is within the tolerance, so it prints as a plain zero without a side; in units it
// keeps its Dr.
QString analysisBalance(double value, FigureUnit unit)
{
    const double shown = value / unitDivisor(unit);
    if (amountsEqual(shown, 0)) return analysisAmount(0, FigureUnit::Units);
    AmountFormat fmt;
    fmt.showZero = true;
    fmt.drCr = true;
    return fmtAmount(shown, fmt);
}

QString analysisDateTitle(const LedgerAnalysisQuery &q)
{
    return QStringLiteral("From Date :- ") + fmtDate(q.from, QStringLiteral("dd/MMM/yyyy")) +
           QStringLiteral(" to Date :- ") + fmtDate(q.to, QStringLiteral("dd/MMM/yyyy"));
}

// Tests the filter codes with the same isEmpty checks as clientFilter, so the title names the
// filters that the query applied.
QString analysisLedgerTitle(const LedgerAnalysisQuery &q)
{
    QString t = q.allLedgers ? QStringLiteral("List of all Ledgers")
                             : QStringLiteral("From Ledger ") + q.fromLedger.trimmed() +
                                   QStringLiteral(" to ") + q.toLedger.trimmed();
    if (!q.group.isEmpty()) t += QStringLiteral(" for Group ") + q.group.trimmed();
    if (!q.area.isEmpty()) t += QStringLiteral(" for Area ") + q.area.trimmed();
    if (!q.salesman.isEmpty()) t += QStringLiteral(" for Salesman ") + q.salesman.trimmed();
    if (!q.category.isEmpty()) t += QStringLiteral(" for Category ") + q.category.trimmed();
    return t;
}

// The pieces are joined by the blanks inside them, and the mark text goes in front last. Credit
// balances, unmarked lines and hideIdle together give "UnMarked Transactions Having Credit Balance
// having Transactions in this Date Range ". With every option at its default the title is empty.
QString analysisFilterTitle(const LedgerAnalysisQuery &q)
{
    QString t;
    switch (q.show) {
    case BalanceShow::Credit:
        t = QStringLiteral("Having Credit Balance");
        break;
    case BalanceShow::Debit:
        t = QStringLiteral("Having Debit Balance");
        break;
    case BalanceShow::Zero:
        t = QStringLiteral("Having Zero Balance");
        break;
    case BalanceShow::NonZero:
        t = QStringLiteral("Having Non Zero Balance");
        break;
    case BalanceShow::All:
        break;
    }
    if (q.interchangeDebtors) t += QStringLiteral(" with Debtors/Creditors InterChanged");
    if (q.marks == MarkChoice::Marked) t.prepend(QStringLiteral("Marked Transactions "));
    if (q.marks == MarkChoice::Unmarked) t.prepend(QStringLiteral("UnMarked Transactions "));
    if (q.hideIdle) t += QStringLiteral(" having Transactions in this Date Range ");
    return t;
}

} // namespace drav
