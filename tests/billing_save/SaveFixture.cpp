/*
 * Seeds a database with items, one purchase and ledgers, builds sale drafts whose totals agree
 * with their lines, and reads back what a save wrote. SaveTest runs the free functions on its own
 * connection and adds the queries the checks use. WaitingCounter runs a second save on another
 * thread and connection through two promises: one hands the lock probe to the test, the other lets
 * the save begin.
 */
#include "SaveFixture.h"

#include "core/AppState.h"
#include "core/schema/Schema.h"
#include "core/startup/Counters.h"
#include "stock/BatchDetail.h"
#include "stock/BillItems.h"
#include "support/Rows.h"

#include <QSqlRecord>

namespace drav::test {

void buyIntoB1(Connection &conn, const QStringList &items, double qty, const QDateTime &when,
               const QString &billNo)
{
    QList<BillItemRow> bought;
    for (const QString &code : items) {
        BillItemRow r;
        r.billNo = billNo;
        r.tc = QStringLiteral("PU");
        r.icode = code;
        r.batchNo = QStringLiteral("B1");
        r.stockMark = QStringLiteral("R");
        r.qty = qty;
        r.rate = 5;
        // For example, 10 of an item at the rate of 5 is an amount of 50.
        r.amt = qty * 5;
        r.date = when;
        r.acode = QStringLiteral("SUPP");
        bought << r;
    }
    saveBillItems(bought, true, &conn);
}

void seedSaleData(Connection &conn)
{
    // The schema comes first, since the steps below write into its tables.
    expectQuiet(upgradeSchema(conn));
    ensureBatchDetailIndex(conn);
    createDefaultCounters(conn);
    conn.execute(QStringLiteral("INSERT INTO igroup (code, name) VALUES ('G1', 'Tablets')"));
    // Items start at balance 0, so the purchase below brings each to 10, and a sale of 2 then
    // leaves 8.
    for (const char *code : {"A1", "B2", "C3"})
        rows::item(QString::fromLatin1(code))
            .name(QStringLiteral("Item ") + QLatin1String(code))
            .grp("G1")
            .unit("NOS")
            .balance(0)
            .set({{"balance2", 0}, {"balance3", 0}, {"reorder", 5}})
            .insert(conn);
    buyIntoB1(conn, {QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")}, 10,
              QDateTime(QDate(2024, 4, 1), QTime(9, 0)));
    for (const char *code : {"PARTY", "SALES", "CASH", "BANK", "CCARD", "S1", "S2", "RO", "FRT", "LST"})
        rows::ledger(QString::fromLatin1(code), "SUB").insert(conn);
}

SaleBillDraft testSaleBill(const QString &billNo, const QList<TestLine> &lines, TxCode tc)
{
    SaleBillDraft d;
    d.tc = tc;
    d.typeOfSale = SaleKind::Cash;
    d.billNo = billNo;
    d.date = QDateTime(QDate(2024, 4, 10), QTime(10, 30, 45));
    d.partyCode = QStringLiteral("PARTY");
    d.partyName = QStringLiteral("Ledger PARTY");
    d.saleAccount = QStringLiteral("SALES");
    d.patientName = QStringLiteral("Ravi");
    double total = 0;
    for (const TestLine &l : lines) {
        BillItemRow r;
        r.icode = l.icode;
        r.desc = QStringLiteral("Item ") + l.icode;
        r.batchNo = l.batch;
        r.qty = l.qty;
        r.rate = l.rate;
        r.amt = l.qty * l.rate;
        total += r.amt;
        d.lines << r;
    }
    d.itemsTotal = total;
    // Without heads nothing is taken off: 2 at 30 and 3 at 20 put 120 into all four totals. A test
    // that adds a discount must lower the later ones itself.
    d.amountAfterDiscount = total;
    d.net = total;
    d.grossTotal = total;
    return d;
}

WaitingCounter::WaitingCounter(const ConnectionSpec &database, std::function<void(Connection &)> save)
{
    // The future is taken from m_go here, before the thread starts, so the thread only ever waits
    // on its own copy of the handle.
    m_thread = std::thread([this, database, save = std::move(save), go = m_go.get_future()]() mutable {
        auto own = Connection::open(database);
        const LockWaitProbe probe(*own);
        m_probing.set_value(probe.handle());
        go.wait();
        save(*own);
    });
    // Blocks until the thread has opened its connection and handed over the probe that go() asks.
    m_wait = m_probing.get_future().get();
}

WaitingCounter::~WaitingCounter()
{
    join();
}

bool WaitingCounter::go()
{
    // Call this once, and before join(): a second set_value throws, and the thread does not pass
    // its wait without the first.
    m_go.set_value();
    return m_wait->waitUntilWaiting();
}

void WaitingCounter::join()
{
    // A test may join early and the destructor still call this again; a thread destroyed while
    // joinable would end the program.
    if (m_thread.joinable()) m_thread.join();
}

void SaveTest::SetUp()
{
    DbTest::SetUp();
    registerSchema();
    app().userName = QStringLiteral("ANIL");
    seedSaleData(conn());
}

void SaveTest::TearDown()
{
    // The settings live in the shared application state, so they are cleared to keep them from the
    // next test.
    app().tun.clear();
    DbTest::TearDown();
}

SaleBillDraft SaveTest::bill(const QString &billNo, const QList<TestLine> &lines, TxCode tc)
{
    return testSaleBill(billNo, lines, tc);
}

void SaveTest::setTun(const QString &code, const QString &value)
{
    app().tun.put({code, QString(), value});
}

double SaveTest::count(const QString &table, const QString &where, const QVariantList &params)
{
    // Table and condition become part of the SQL text; only the values in params are bound.
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params);
}

double SaveTest::ledgerBalance(const QString &code)
{
    return scalar(QStringLiteral("SELECT ROUND(balance, 3) FROM CLIENT WHERE code = ?"), {code});
}

double SaveTest::itemBalance(const QString &code)
{
    return scalar(QStringLiteral("SELECT balance FROM item WHERE code = ?"), {code});
}

QString SaveTest::counterValue(const QString &code)
{
    SqlResult q = conn().run(QStringLiteral("select cvalue from ccounter where code = ?"), {code});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

QList<QVariantMap> SaveTest::rowsOf(const QString &sql, const QVariantList &params)
{
    QList<QVariantMap> out;
    SqlResult q = conn().run(sql, params);
    while (q.next()) {
        QVariantMap m;
        const QSqlRecord rec = q.record();
        // Keys are lowercased, so callers look columns up in lower case however the database
        // spells them.
        for (int i = 0; i < rec.count(); ++i)
            m.insert(rec.fieldName(i).toLower(), q.value(i));
        out << m;
    }
    return out;
}

QStringList SaveTest::voucherLines(const QString &billNo, const QString &tc)
{
    // QString::number keeps six significant digits, so 405.60 reads as 405.6 and expected lines
    // must be written that way.
    QStringList out;
    for (const QVariantMap &r :
         rowsOf(QStringLiteral("select acode, drcr, amt from accounts where billno = ? and tc = ?"),
                {billNo, tc}))
        out << r.value("acode").toString().trimmed() + QLatin1Char(' ') +
                   r.value("drcr").toString().trimmed() + QLatin1Char(' ') +
                   QString::number(r.value("amt").toDouble());
    // The query sets no order, so sorting is what makes the list comparable.
    out.sort();
    return out;
}

} // namespace drav::test
