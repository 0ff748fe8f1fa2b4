#pragma once

#include "support/DbTest.h"

#include "billing/savedbills/BillCancel.h"
#include "core/OutcomePrompt.h"

#include <QStringList>
#include <QVariantMap>

namespace drav::test {

// The program's schema with three items (100 in stock each) and the ledgers PARTY, SALES and CASH, and
// saved bills to work on; optionally a hospital database of the test's kind behind VEZERE.txt.
class OpsTest : public DbTest {
protected:
    void SetUp() override;
    bool startsUpgraded() const override { return true; }
    void TearDown() override;

    // A bill of `rows` item rows (items A1, B2, C3 in turn; row i sells i+1 of batch "B<i>"), two heads and,
    // unless `voucher` is false, its voucher (PARTY debit, SALES credit). Amount 10 per unit.
    void saveBill(const QString &billNo, const QString &tc, int rows, bool voucher = true,
                  const QString &party = QStringLiteral("PARTY"));
    // A line of voucher `vcode` on the ledger, with a bill number and reference.
    void postLine(const QString &vcode, const QString &tc, const QString &acode, const QString &drcr,
                  double amt, const QString &billNo, const QString &refno);
    void setTun(const QString &code, const QString &value);
    void lockLedger(const QString &code);

    double balance(const QString &item);
    double ledgerBalance(const QString &code);
    double count(const QString &table, const QString &where = QStringLiteral("1=1"),
                 const QVariantList &params = {});
    // The rows a query returns, each as column (lower case) to value.
    QList<QVariantMap> rowsOf(const QString &sql, const QVariantList &params = {});

    // The hospital database: bills, billtr and systun, reached through VEZERE.txt; link on.
    void makeHospital();
    Connection &hosp();
    void hospExec(const QString &sql, const QVariantList &params = {});
    double hospScalar(const QString &sql, const QVariantList &params = {});
    // A table whose rows fail the commit of the transaction that wrote them (a deferred foreign key).
    static void makeCommitTrap(Connection &c);
    static void springCommitTrap(Connection &c);

private:
    QString m_hospPg;
};

// The cancellation as its form runs it: the messages it answers are shown through the prompt service.
inline CancelOutcome cancelShown(const BillKey &key, const QString &reason,
                                 const ServiceChargeRecalc &hospRecalc = {})
{
    const BillCancellation cancelled = cancelBill(key, reason, nullptr, {}, hospRecalc);
    showNotices(cancelled.outcome);
    return cancelled.result;
}

} // namespace drav::test
