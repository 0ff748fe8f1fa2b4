/*
 * Writes ledgers, groups and dated lines straight into the test database for the statement tests,
 * and counts rows there. A ledger must exist before its balance is posted, because the line copies
 * its groups from the ledger's CLIENT row and gets null groups without one.
 */
#include "StatementFixture.h"

#include "accounts/statements/TradingAccount.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "support/Rows.h"

namespace drav::test {

void StatementTest::TearDown()
{
    // The valuer stays set after a test ends, and tests give it lambdas that refer to their own
    // locals.
    setStockValuer({});
    LedgerTest::TearDown();
}

void StatementTest::ledger(const QString &code, const QString &name, const QString &sgrp, const QString &grp)
{
    rows::client(code).name(name).grp(grp.isEmpty() ? sgrp : grp).sgrp(sgrp).balance(0).insert(conn());
}

void StatementTest::group(const QString &code, const QString &name, const QString &parent)
{
    conn().execute(QStringLiteral("insert into pgroup (code, name, subgrp) values (?,?,?)"),
                   {code, name, parent});
}

void StatementTest::balance(const QString &code, double amount, const QString &when)
{
    // The counter runs on from test to test, giving T1, T2 and so on, so the update by vcode below
    // reaches this line alone.
    static int n = 0;
    const QString vcode = QStringLiteral("T%1").arg(++n);
    post(code, when, amount < 0 ? QStringLiteral("C") : QStringLiteral("D"), std::abs(amount), vcode);
    // The line carries its ledger's groups, as the voucher posting writes them.
    conn().execute(QStringLiteral("update accounts set sgrp = (select sgrp from CLIENT where CLIENT.code = "
                                  "accounts.acode), grp = (select grp from CLIENT where CLIENT.code = "
                                  "accounts.acode) where vcode = ?"),
                   {vcode});
}

double StatementTest::count(const QString &table, const QString &where)
{
    SqlResult q = conn().run(QStringLiteral("select count(*) from %1 where %2").arg(table, where));
    double n = 0;
    if (q.next()) n = toNumber(q.value(0));
    q.finish();
    return n;
}

} // namespace drav::test
