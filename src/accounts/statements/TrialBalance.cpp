/*
 * Turns signed ledger or group balances from the database into two-column lists, and those lists
 * into a column report or fixed-width text. The ledger and group queries share one path: the sort
 * order and date are translated, each balance is rounded and put on one side, zero lines are
 * dropped unless wanted, and the totals are summed last. The two renderers only read a finished
 * list, so its totals must be set before they run. Rebuilding the opening balances stands apart
 * from this and starts with a check of the user's level.
 */
#include "accounts/statements/TrialBalance.h"

#include "accounts/ledger/LedgerLines.h"
#include "accounts/posting/Balances.h"
#include "accounts/posting/LedgerRebuild.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/format/TextProcs.h"
#include "core/rights/Rights.h"
#include "core/settings/SettingsStore.h"

#include <cmath>

namespace drav {

namespace {

// Totals have two places, so a real difference is at least 0.01; anything under this limit is
// floating-point residue of the subtraction.
constexpr double kHalfPaisa = 0.005;

// The sign picks the side after rounding: -120.456 becomes a credit of 120.46, and 0.004 becomes
// zero. Zero takes the credit branch and still compares equal to 0 in keepLine.
BalanceLine lineOf(const QString &code, const QString &name, const QString &grp, double balance)
{
    BalanceLine l{code, name, grp};
    const double b = roundTo(balance, 2);
    if (b > 0)
        l.debit = b;
    else
        l.credit = -b;
    return l;
}

// Zero balances are hidden at the places shown: a balance under half a paisa shows 0.00 on both sides.
void keepLine(BalanceList &list, bool showZero, BalanceLine line)
{
    if (showZero || line.debit != 0 || line.credit != 0) list.lines << std::move(line);
}

// The whole day of the as-on date; no date means every line (the books end before 2099).
QDateTime asOnOf(const QDate &asOn)
{
    return QDateTime(asOn.isValid() ? asOn : QDate(2099, 1, 1), QTime(23, 59));
}

// An invalid date gives empty text, so a title then ends after its fixed words.
QString dayText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MMM/yyyy")) : QString();
}

} // namespace

// The absolute value makes an excess on either side count: 100.01 against 100.00 shows, equal
// totals do not.
bool BalanceList::showsNet() const
{
    return std::fabs(net()) >= kHalfPaisa;
}

// Adds the rounded line amounts, so the totals agree with the figures listed, and rounds again to
// remove binary drift. The totals are assigned, not added to, so a second call on the same list is
// harmless.
void sumBalanceList(BalanceList &list)
{
    double d = 0, c = 0;
    for (const BalanceLine &l : list.lines) {
        d += l.debit;
        c += l.credit;
    }
    list.debitTotal = roundTo(d, 2);
    list.creditTotal = roundTo(c, 2);
}

BalanceList trialBalance(const TrialQuery &query, Connection *conn)
{
    // BalanceOrder::Balance has no branch here and sorts by name, unlike in groupTrial.
    QString order = query.order == BalanceOrder::Code    ? QStringLiteral("ACODE")
                    : query.order == BalanceOrder::Group ? QStringLiteral("GRP")
                                                         : QStringLiteral("NAME");
    Recordset rs = closingBalSql(
        asOnOf(query.asOn), query.showZero, query.grp.trimmed(), query.sgrp.trimmed(), order,
        query.descending ? QStringLiteral("DESC") : QStringLiteral("ASC"), query.codes, query.filter, conn);
    BalanceList list;
    // An upper bound only, since keepLine may drop rows.
    list.lines.reserve(rs.recordCount());
    // The zero test is applied to each row here as well as passed to the query, because keepLine
    // judges the balance after rounding.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        keepLine(list, query.showZero,
                 lineOf(rs.text(QStringLiteral("acode")), rs.text(QStringLiteral("name")),
                        rs.text(QStringLiteral("GRP")), rs.number(QStringLiteral("closbal"))));
    sumBalanceList(list);
    return list;
}

// Follows the same steps as trialBalance but reads one row per group; the query's sgrp and codes
// are not used.
BalanceList groupTrial(const TrialQuery &query, Connection *conn)
{
    const QString order = query.order == BalanceOrder::Code      ? QStringLiteral("code")
                          : query.order == BalanceOrder::Group   ? QStringLiteral("grp")
                          : query.order == BalanceOrder::Balance ? QStringLiteral("balance")
                                                                 : QStringLiteral("name");
    Recordset rs =
        fillGroupTrial(query.grp.trimmed(), asOnOf(query.asOn), query.showZero, order,
                       query.descending ? QStringLiteral("DESC") : QStringLiteral("ASC"), query.filter, conn);
    BalanceList list;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        keepLine(list, query.showZero,
                 lineOf(rs.text(QStringLiteral("code")), rs.text(QStringLiteral("name")),
                        rs.text(QStringLiteral("grp")), rs.number(QStringLiteral("balance"))));
    sumBalanceList(list);
    return list;
}

// In SQL, max over an empty table still returns one row holding a null, so that null, not a
// missing row, is the usual sign of no vouchers.
QDate lastVoucherDate(Connection *conn)
{
    Connection &c = connOrMain(conn);
    SqlResult q = c.run(QStringLiteral("select max(vdate) from accounts"));
    QDate d;
    if (q.next()) d = toDateTime(q.value(0)).date();
    q.finish();
    return d;
}

ColumnReport trialBalanceReport(const BalanceList &list, const QString &header, const QDate &asOn)
{
    ColumnReport rep;
    // A reference into the report, so the rows added below belong to it without a copy.
    Recordset &rs = rep.rows;
    // The setValue calls below go by position, so the order of these fields must match them:
    // credit is 2 and debit is 3. The printed columns pick fields by name, which is why Debit can
    // still come first on paper.
    rs.appendField(QStringLiteral("code"), ColumnKind::Text);
    rs.appendField(QStringLiteral("name"), ColumnKind::Text);
    rs.appendField(QStringLiteral("credit"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("debit"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("grp"), ColumnKind::Text);
    for (const BalanceLine &l : list.lines) {
        rs.addNew();
        rs.setValue(0, l.code);
        rs.setValue(1, l.name.trimmed());
        rs.setValue(2, l.credit);
        rs.setValue(3, l.debit);
        rs.setValue(4, l.grp);
    }
    PrnColOptions text;
    PrnColOptions amount;
    amount.totals = true;
    amount.showZero = false;
    addPrnCol(rep.columns, QStringLiteral("Account"), QStringLiteral("code"), 10, text);
    addPrnCol(rep.columns, QStringLiteral("Name"), QStringLiteral("name"), 40, text);
    addPrnCol(rep.columns, QStringLiteral("Debit"), QStringLiteral("debit"), 15, amount);
    addPrnCol(rep.columns, QStringLiteral("Credit"), QStringLiteral("credit"), 15, amount);
    addPrnCol(rep.columns, QStringLiteral("Group"), QStringLiteral("grp"), 10, text);
    const QString date = dayText(asOn);
    // A caller's header is joined to the date as it stands, so it must bring its own trailing
    // space.
    rep.headings[0] =
        header.trimmed().isEmpty() ? QStringLiteral("  Trial Balance As On ") + date : header + date;
    // The sign is turned for printing: debits of 500 and credits of 480 give a net() of 20 and a
    // footer of -20.
    if (list.showsNet()) {
        rep.footers[0] = QStringLiteral("@#");
        rep.footers[1] = QStringLiteral("Net: ").leftJustified(60) + amountText(-list.net());
    }
    // Adding rows moves the cursor, so it is put back to the first row for the reader of the
    // report.
    rs.moveFirst();
    return rep;
}

QStringList groupTrialLines(const BalanceList &list, const QDate &asOn)
{
    // The rule is as wide as a line: 10 + 1 + 25 + 1 + 17 + 1 + 17 = 72. Changing a column width
    // means changing the heads, the lines, this rule and the totals together.
    const QString rule = repeatStr(QStringLiteral("-"), 72);
    QStringList out{QStringLiteral("Group Wise Trial Balance As On ") + dayText(asOn), rule,
                    alignLeft(QStringLiteral("ACCOUNT"), 10) + QLatin1Char(' ') +
                        alignLeft(QStringLiteral("NAME"), 25) + QLatin1Char(' ') +
                        alignRight(QStringLiteral("Debit"), 17) + QLatin1Char(' ') +
                        alignRight(QStringLiteral("Credit"), 17),
                    rule};
    for (const BalanceLine &l : list.lines)
        out << alignLeft(l.code, 10) + QLatin1Char(' ') + alignLeft(l.name, 25) + QLatin1Char(' ') +
                   alignRight(amountText(l.debit), 17) + QLatin1Char(' ') +
                   alignRight(amountText(l.credit), 17);
    out << QString();
    // The 37 characters cover the code, the name and their two separators (10 + 1 + 25 + 1), which
    // puts the totals under their columns.
    out << alignCentre(QStringLiteral("Total "), 37) + alignRight(amountText(list.debitTotal), 17) +
               QLatin1Char(' ') + alignRight(amountText(list.creditTotal), 17);
    return out;
}

bool mayRebuildOpenings(UserLevel userLevel)
{
    return isManager(userLevel);
}

// The level check throws before any work and outside outcomeOrRefusal, so a caller gets it as an
// exception and not as a refused Outcome.
Outcome rebuildOpeningBalances(const QString &ledgerTable, Connection *conn)
{
    if (!mayRebuildOpenings(app().userLevel)) throw AppError(ErrGeneral, managerOnlyText());
    return outcomeOrRefusal([&] { return refreshOpBalances(ledgerTable, true, conn); });
}

} // namespace drav
