/*
 * Draws up the balance sheet from the ledger groups and the profit and loss result, and checks
 * whether the posted lines can be placed on a statement. drawBalanceSheet reads the balances once
 * and hands the same set to drawProfitLoss and to the group lines, so the net result and the
 * groups rest on the same sums. Balances are debit positive, and the sign picks the side.
 * statementCheck is not called from here: a caller that relies on what it checks has to run it
 * first.
 */
#include "accounts/statements/BalanceSheet.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace drav {

namespace {

// Super groups whose ledger groups stand on the sheet themselves. The other eleven in validSgrps
// reach it through the net result, so adding one of them here would count it twice.
const QStringList &balanceSheetSgrps()
{
    static const QStringList all{
        QStringLiteral("DEBTOR"),  QStringLiteral("CREDITOR"), QStringLiteral("CASH"),
        QStringLiteral("BANK"),    QStringLiteral("ASSET"),    QStringLiteral("LIAB"),
        QStringLiteral("CAPITAL"), QStringLiteral("LOAN"),     QStringLiteral("ADVANCE")};
    return all;
}

// The eight super groups of the trading account, the three of the profit and loss account and the
// nine above. A new one must be entered here and in the list that draws it, or statementCheck
// rejects it or lets it pass with no statement showing it.
const QStringList &validSgrps()
{
    static const QStringList all{
        QStringLiteral("OPSTK"),   QStringLiteral("PURC"),    QStringLiteral("PURCRETU"),
        QStringLiteral("EXPND"),   QStringLiteral("SALE"),    QStringLiteral("SALERETU"),
        QStringLiteral("INCTRAD"), QStringLiteral("CLSTK"),   QStringLiteral("OTHINC"),
        QStringLiteral("EXPNI"),   QStringLiteral("DEBTOR"),  QStringLiteral("CREDITOR"),
        QStringLiteral("CASH"),    QStringLiteral("BANK"),    QStringLiteral("ASSET"),
        QStringLiteral("LIAB"),    QStringLiteral("CAPITAL"), QStringLiteral("LOAN"),
        QStringLiteral("ADVANCE"), QStringLiteral("PL")};
    return all;
}

// Gives the first column as text, in the query's order; no rows give an empty list. The result is
// read to its end and finished before returning, so callers can loop over the list and run further
// queries on the same connection.
QStringList column(Connection &c, const QString &sql, const QVariantList &params = {})
{
    SqlResult q = c.run(sql, params);
    QStringList out;
    while (q.next())
        out << toText(q.value(0));
    q.finish();
    return out;
}

// Codes A1 and B2 become "[A1],[B2]".
QString bracketed(const QStringList &codes)
{
    QStringList out;
    for (const QString &code : codes)
        out << QLatin1Char('[') + code + QLatin1Char(']');
    return out.join(QLatin1Char(','));
}

} // namespace

// Cash of 500 in debit, capital of 300 in credit and a net profit of 200 give 500 on both sides.
BalanceSheet drawBalanceSheet(const StatementOptions &options, bool interchange, Connection *conn)
{
    Connection &c = connOrMain(conn);
    BalanceSheet bs;
    // The year's lines are summed once; every statement and group line below takes its figures from there.
    const StatementBalances balances = readStatementBalances(options, &c);
    const ProfitLoss profitLoss = drawProfitLoss(options, balances, &c);
    bs.net = profitLoss.net;

    const SqlPart in = c.dialect().inList(QStringLiteral("TRIM(client.sgrp)"), balanceSheetSgrps());
    QStringList groups = column(
        c, QStringLiteral("select distinct client.grp from client where %1 order by client.grp").arg(in.sql),
        in.params);
    // With the interchange a debtor in credit moves to the creditors' line: that line stands even when no
    // ledger is kept under the creditors' group (and the other way round), or its balance would be lost.
    QString added;
    if (interchange) {
        const auto has = [&groups](const char *g) {
            for (const QString &x : groups)
                if (x.trimmed().toUpper() == QLatin1String(g)) return true;
            return false;
        };
        // A line is added when exactly one of the two groups is present. With neither, there is no
        // ledger group whose balance could move.
        const bool debtors = has("DEBTOR"), creditors = has("CREDITOR");
        if (debtors != creditors) {
            added = debtors ? QStringLiteral("CREDITOR") : QStringLiteral("DEBTOR");
            groups << added;
            // The added group was appended last; sorting moves it to its place by group code.
            std::sort(groups.begin(), groups.end());
        }
    }
    for (const QString &grp : groups) {
        const QString key = grp.trimmed().toUpper();
        BalanceSheetLine line;
        line.group = grp;
        line.label = getCodeField(grp, QStringLiteral("pgroup"), QStringLiteral("name"), &c);
        double balance = 0;
        // A debtor standing at -40 is counted in the creditors' line here, not netted against the
        // other debtors.
        if (interchange && (key == QLatin1String("DEBTOR") || key == QLatin1String("CREDITOR")))
            balance = balances.debtorsOrCreditors(key, &line.codes, c);
        else
            balance = balances.groupBalance(
                column(c, QStringLiteral("select code from client where grp = ?"), {rtrim(grp)}));
        // Both sources round to the third place at most, so 0.004 can still arrive here. It must
        // become 0 before the tests below choose a side.
        balance = roundTo(balance, 2);
        // The added line has no purpose unless a balance moved to it. A named group read from the
        // ledgers stays even at 0, on the assets' side.
        if (balance == 0 && grp == added) continue;
        line.amount = std::fabs(balance);
        if (balance < 0) {
            bs.liabilityTotal += line.amount;
            bs.liabilities << line;
        } else {
            bs.assetTotal += line.amount;
            bs.assets << line;
        }
    }
    // A profit is owed to the owners and so stands with the liabilities; a loss is turned positive
    // and stands with the assets.
    if (bs.net > 0) {
        bs.liabilityTotal += bs.net;
        bs.liabilities << BalanceSheetLine{QStringLiteral("Net Profit"), bs.net};
    } else {
        bs.assetTotal += -bs.net;
        bs.assets << BalanceSheetLine{QStringLiteral("Net Loss"), -bs.net};
    }
    const QString basis = options.closingBasis.trimmed().toUpper();
    // On any other basis the stock is a figure without a posting. It raised the profit in the
    // trading account, so the assets need it too: goods bought for 100 and all unsold leave
    // capital 100 against stock 100.
    if (basis != QLatin1String("CLOSING STOCK VOUCHER")) {
        // The closing stock as the trading account valued it.
        const double stock = profitLoss.closingStock;
        if (stock != 0) {
            bs.assetTotal += stock;
            bs.assets << BalanceSheetLine{QStringLiteral("Closing Stock"), stock};
        }
    }
    bs.assetTotal = roundTo(bs.assetTotal, 2);
    bs.liabilityTotal = roundTo(bs.liabilityTotal, 2);
    return bs;
}

// Stops at the first problem found, so a later call may report the next one.
QString statementCheck(Connection *conn)
{
    Connection &c = connOrMain(conn);
    for (const QString &stored : column(c, QStringLiteral("select distinct sgrp from accounts"))) {
        const QString sgrp = stored.trimmed().toUpper();
        if (sgrp.isEmpty()) {
            // The blank was found on posted lines, but the codes listed come from the ledger
            // master.
            const QStringList codes = column(
                c, QStringLiteral("select distinct code from client where sgrp is null or TRIM(sgrp) = '' "
                                  "order by code"));
            return QStringLiteral(
                       "Sorry the sub group for the following ledgers are blank. So Balance Sheet "
                       "cannot be Printed. Try using Refresh File Status from "
                       "Utilities->Miscellenous or Change the Groups for the following Ledgers \r\n") +
                   bracketed(codes);
        }
        // Compared in upper case, so "Cash" passes as CASH; the query and the message keep the
        // stored spelling.
        if (!validSgrps().contains(sgrp)) {
            const QStringList codes = column(
                c, QStringLiteral("select distinct code from client where TRIM(sgrp) = ? order by code"),
                {stored.trimmed()});
            return QStringLiteral("Super group ") + stored.trimmed() +
                   QStringLiteral(" is not a valid Balance Sheet Group. Check the following Ledger List and "
                                  "then do Refresh File status from Utilities->Miscelleneous\r\n") +
                   bracketed(codes);
        }
    }
    // The outer join leaves client.code null where a posted code has no ledger in the master.
    const QStringList missing = column(
        c, QStringLiteral("select distinct accounts.acode from accounts left outer join client on "
                          "accounts.acode = client.code where client.code is null order by accounts.acode"));
    if (!missing.isEmpty())
        return QStringLiteral("Following Accounts doesnot exist in masters \r\n") +
               missing.join(QLatin1Char(',')) +
               QStringLiteral("\r\n Hence Report cannot be Printed. Try using Refresh File Status from "
                              "Utilities->Miscellenous or Change the Groups for the following Ledgers \r\n");
    return {};
}

} // namespace drav
