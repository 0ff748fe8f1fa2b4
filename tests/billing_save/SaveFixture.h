#pragma once

#include "billing/salebill/SaleBillDraft.h"
#include "support/DbTest.h"

#include <QVariantMap>
#include <functional>
#include <future>
#include <thread>

namespace drav::test {

// One item line of a test bill: item, batch, quantity and rate (amount = quantity x rate).
struct TestLine {
    QString icode;
    QString batch = QStringLiteral("B1");
    double qty = 1;
    double rate = 10;
};

// The program's schema on the connection with the default counters, three items (A1, B2, C3) bought into
// batch B1 (10 each) on 01/Apr/2024 and the ledgers PARTY, SALES, CASH, BANK, CCARD, S1, S2, RO, FRT, LST.
void seedSaleData(Connection &conn);
// Purchase P1 (or `billNo`) of SUPP: `qty` of each item into batch B1 at 5, on that day, through the row
// writer.
void buyIntoB1(Connection &conn, const QStringList &items, double qty, const QDateTime &when,
               const QString &billNo = QStringLiteral("P1"));
// A new sale of PARTY to SALES on 10/Apr/2024 10:30:45 with these lines and no heads; totals worked out.
SaleBillDraft testSaleBill(const QString &billNo, const QList<TestLine> &lines, TxCode tc = TxCode::Sale);

// A counter saving on its own connection and thread while this thread holds what it waits for: the
// connection is open when the constructor returns; go() lets `save` begin and answers once it waits for a
// lock another connection holds (false when it never did); join() waits for its end.
class WaitingCounter {
public:
    WaitingCounter(const ConnectionSpec &database, std::function<void(Connection &)> save);
    ~WaitingCounter();
    WaitingCounter(const WaitingCounter &) = delete;
    WaitingCounter &operator=(const WaitingCounter &) = delete;
    bool go();
    void join();

private:
    std::promise<LockWait> m_probing;
    std::promise<void> m_go;
    std::optional<LockWait> m_wait;
    std::thread m_thread;
};

// The program's schema with the default counters, three items (A1, B2, C3) bought into batch B1 (10 each)
// and the ledgers a sale posts to: PARTY, SALES, CASH, BANK, CCARD, S1, S2, RO, FRT and LST.
class SaveTest : public DbTest {
protected:
    void SetUp() override;
    bool startsUpgraded() const override { return true; }
    void TearDown() override;

    // A new sale of PARTY to SALES on 10/Apr/2024 10:30:45 with these lines and no heads; totals worked out.
    SaleBillDraft bill(const QString &billNo, const QList<TestLine> &lines, TxCode tc = TxCode::Sale);
    void setTun(const QString &code, const QString &value);

    double count(const QString &table, const QString &where = QStringLiteral("1=1"),
                 const QVariantList &params = {});
    double ledgerBalance(const QString &code);
    double itemBalance(const QString &code);
    QString counterValue(const QString &code);
    QList<QVariantMap> rowsOf(const QString &sql, const QVariantList &params = {});
    // The bill's voucher lines "acode side amount", sorted.
    QStringList voucherLines(const QString &billNo, const QString &tc = QStringLiteral("SA"));
};

} // namespace drav::test
