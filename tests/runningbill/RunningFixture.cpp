/*
 * Sets up a manager with the hospital link off, saves or builds running bills for the tests, and
 * reads stock and voucher sums back from the database.
 */
#include "RunningFixture.h"

#include "billing/salebill/BillSaveTransaction.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "support/SaleSaveShown.h"

#include <gtest/gtest.h>

namespace drav::test {

void RunningTest::SetUp()
{
    HospLinkTest::SetUp();
    setTun(QStringLiteral("sylinkzu"), QStringLiteral("N"));
    app().userName = QStringLiteral("ADMIN");
    app().userLevel = UserLevel::Manager;
}

void RunningTest::TearDown()
{
    // The level is kept in app(), not in the fixture, so it is lowered again here.
    app().userLevel = UserLevel::User;
    HospLinkTest::TearDown();
}

void RunningTest::openRunningBill(const QString &billNo, const QList<TestLine> &lines)
{
    SaleBillDraft d = testSaleBill(billNo, lines);
    d.typeOfSale = SaleKind::Cash;
    d.payChoice = PayChoice::Cash;
    d.runningBill = true;
    // A failed ASSERT_TRUE leaves only this helper; the calling test runs on.
    ASSERT_TRUE(saveSaleBillShown(d).saved);
}

SaleBillDraft RunningTest::counterBill(const QString &billNo, const QList<TestLine> &saved,
                                       const QList<TestLine> &added)
{
    SaleBillDraft d = testSaleBill(billNo, saved + added);
    d.newBill = false;
    d.runningBill = true;
    // Counts from the front of the draft, so the saved lines must come first: one saved and two
    // added gives 1.
    d.keptLines = int(saved.size());
    d.typeOfSale = SaleKind::Cash;
    return d;
}

double RunningTest::number(const QString &sql, const QVariantList &params)
{
    SqlResult q = conn().run(sql, params);
    // -1 means no row came back, which keeps that apart from a real 0.
    return q.next() ? toNumber(q.value(0)) : -1;
}

double RunningTest::batchStock(const QString &icode)
{
    // Any row other than 'R' counts as minus: 10 in and 8 out gives 2.
    return number(QStringLiteral("select coalesce(sum(case when ri = 'R' then qty else -qty end), 0) from "
                                 "billtr where icode = ?"),
                  {icode});
}

double RunningTest::voucherImbalance(const QString &billNo)
{
    // 0 also comes back when the bill has no voucher rows at all.
    return number(QStringLiteral("select coalesce(sum(case when drcr = 'D' then amt else -amt end), 0) from "
                                 "accounts where billno = ? and tc = 'SA'"),
                  {billNo});
}

} // namespace drav::test
