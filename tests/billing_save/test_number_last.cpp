// A new bill's rows are written first, under a key of its save's own, and its number is drawn last, just
// before the commit: the series' lock, which every counter of the shop queues on, is held for the number
// alone. What is stored carries the number drawn and never the key.
#include "SaveFixture.h"

#include "billing/salebill/BillSaveTransaction.h"
#include "billing/salebill/CounterPatient.h"
#include "core/Utility.h"
#include "core/numbering/SeriesLock.h"
#include "core/schema/SchemaCatalogue.h"
#include "support/OutcomeTexts.h"
#include "support/SaleSaveShown.h"

#include <QRegularExpression>
#include <functional>
#include <future>
#include <thread>

using namespace drav;
using namespace drav::test;

namespace {

class NumberLast : public SaveTest {
protected:
    // Every stored text of every table that has the form of a save's own key ("~" and nine of base 36),
    // as "table.column: value".
    QStringList keysLeft()
    {
        static const QRegularExpression key(QStringLiteral("^~[0-9A-Z]{9}$"));
        QStringList found;
        const SchemaCatalogue catalogue = SchemaCatalogue::read(conn());
        for (const QString &table : catalogue.tableNames()) {
            SqlResult q = conn().run(QStringLiteral("select * from \"%1\"").arg(table));
            const QStringList columns = catalogue.table(table)->columns;
            while (q.next())
                for (int i = 0; i < columns.size(); ++i) {
                    const QVariant v = q.value(i);
                    if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray) continue;
                    const QString text = rtrim(v.toString());
                    if (key.match(text).hasMatch())
                        found << table + QLatin1Char('.') + columns.at(i) + QStringLiteral(": ") + text;
                }
        }
        return found;
    }
};

struct Case {
    const char *what;
    std::function<void()> settings;
    std::function<SaleBillDraft()> make;
    QString series;
    const char *told;    // the message the save shows, or nullptr
    const char *counter; // the counter the number is drawn from, or nullptr
    const char *number;  // the shown number saved; nullptr with no counter: refused, nothing stored
};

} // namespace

// Each road of a new bill's number and of what is drawn with it: the counter's number, the shown number
// kept, the shown number another PC took moving to the next of an empty series (the save's own row must not
// be taken for the series' highest), the receipt of a cash sale and of a part payment, the counter patient's
// code, a return's counter, and a series used up. The bill's row, items and heads carry the number, the
// receipt and the patient are in the bill row, and no table holds the key afterwards.
TEST_P(NumberLast, EveryRowOfANewBillCarriesItsNumberAndNoneTheSavesOwnKey)
{
    const auto line = [](const char *item) {
        return QList<TestLine>{{QString::fromLatin1(item), "B1", 1, 10}};
    };
    const auto on = [this](const char *code, const char *value) {
        setTun(QString::fromLatin1(code), QString::fromLatin1(value));
    };
    const QList<Case> cases{
        {"counter number",
         [&] { on("syusecontr", "Y"); },
         [&] { return bill({}, line("A1")); },
         {},
         nullptr,
         "CAS",
         nullptr},
        {"shown number kept",
         {},
         [&] { return bill(QStringLiteral("S1"), line("A1")); },
         {},
         nullptr,
         nullptr,
         "S1"},
        {"shown number taken, empty series",
         {},
         [&] { return bill(QStringLiteral("S1"), line("B2")); },
         {},
         nullptr,
         nullptr,
         "S2"},
        {"cash sale's receipt",
         [&] { on("sysGenRptS", "Y"); },
         [&] {
             SaleBillDraft b = bill(QStringLiteral("R1"), line("C3"));
             b.creditTwin = true;
             return b;
         },
         {},
         "Receipt No REC000001 saved ",
         nullptr,
         "R1"},
        {"part payment's receipt",
         [&] {
             on("sysGenRptS", "N");
             on("syspartpay", "Y");
             on("syspayallw", "Y");
         },
         [&] {
             SaleBillDraft b = bill(QStringLiteral("P1"), line("A1"));
             b.payChoice = PayChoice::Credit;
             b.partPayment = 4;
             b.partPayMode = PartPayMode::Bank;
             return b;
         },
         {},
         "Receipt No REC000002 saved ",
         nullptr,
         "P1"},
        {"counter patient's code",
         {},
         [&] {
             SaleBillDraft b = bill({}, line("B2"));
             b.counterPatientShown = true;
             b.patientName = QStringLiteral("Meera");
             return b;
         },
         {},
         nullptr,
         "CAS",
         nullptr},
        {"return's counter",
         {},
         [&] { return bill({}, line("C3"), TxCode::SaleReturn); },
         {},
         nullptr,
         "SRT",
         nullptr},
        {"series used up",
         [&] {
             // The series' last number, saved before.
             SaleBillDraft last = bill(QStringLiteral("ZZ99999"), line("B2"));
             ASSERT_TRUE(saveSaleBillShown(last, nullptr, QStringLiteral("ZZ")).saved);
         },
         [&] { return bill(QStringLiteral("ZZ99999"), line("A1")); }, QStringLiteral("ZZ"),
         "Sorry No unique Billno can be generated. Plase set the series", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.settings) c.settings();
        SaleBillDraft b = c.make();
        const QString shown = b.billNo;
        const double bills = count(QStringLiteral("bill"));
        const double lines = count(QStringLiteral("billtr"));
        const double stock = itemBalance(b.lines.first().icode);
        if (c.told) prompt.expectMessage(QString::fromLatin1(c.told));
        const BillSaveResult r = saveSaleBillShown(b, nullptr, c.series);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(keysLeft(), QStringList());
        const QString tc = txCodeText(b.tc);
        if (!c.number && !c.counter) {
            EXPECT_FALSE(r.saved);
            EXPECT_EQ(b.billNo, shown) << "the form shows its number again";
            EXPECT_EQ(count(QStringLiteral("bill")), bills);
            EXPECT_EQ(count(QStringLiteral("billtr")), lines);
            EXPECT_DOUBLE_EQ(itemBalance(b.lines.first().icode), stock);
            continue;
        }
        ASSERT_TRUE(r.saved) << noticeTexts(r.outcome).join(QLatin1Char('|')).toStdString();
        const QString no =
            c.counter ? counterValue(QString::fromLatin1(c.counter)) : QString::fromLatin1(c.number);
        EXPECT_EQ(r.billNo, no);
        EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno = ? and tc = ?"), {no, tc}), 1);
        EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("billno = ? and tc = ?"), {no, tc}), 1);
        EXPECT_GT(count(QStringLiteral("billhd"), QStringLiteral("billno = ? and tc = ?"), {no, tc}), 0);
        EXPECT_GT(count(QStringLiteral("accounts"), QStringLiteral("billno = ? and tc = ?"), {no, tc}), 0);
        const QVariantMap row =
            rowsOf(QStringLiteral(
                       "select vcodecash as receipt, DravPCode as patient from bill where billno = ? and "
                       "tc = ?"),
                   {no, tc})
                .value(0);
        EXPECT_EQ(rtrim(row.value(QStringLiteral("receipt")).toString()), r.receiptNo);
        EXPECT_EQ(rtrim(row.value(QStringLiteral("patient")).toString()), r.patientCode);
        if (!r.receiptNo.isEmpty()) {
            EXPECT_EQ(count(QStringLiteral("paymenttr"), QStringLiteral("billno = ? and rectno = ?"),
                            {no, r.receiptNo}),
                      1);
        }
    }
    EXPECT_EQ(count(QStringLiteral("Patient"), QStringLiteral("name = 'Meera'")), 1);
}

// On a server a save writes its bill's row, items, heads and voucher before it asks for the series' lock:
// while another PC holds that lock the save waits with those rows written, and holds neither the books'
// lock nor a voucher series' lock, which every counter queues on too. SQLite lets one writer in at a time,
// so there no counter waits on another's number.
TEST_P(NumberLast, TheSeriesLockIsAskedForAfterTheRows)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "SQLite has one writer at a time";
    setTun(QStringLiteral("syusecontr"), QStringLiteral("Y"));
    struct Road {
        const char *what;
        const char *lock; // the series' lock the save asks for
        const char *shown;
        const char *saved;
    };
    const int me = sessionPid(conn());
    for (const Road &road :
         {Road{"counter", "counter:CAS", "", "CA0000001"}, Road{"shown number", "SA`", "S1", "S1"}}) {
        SCOPED_TRACE(road.what);
        QStringList written;
        int queued = -1;
        std::promise<void> held;
        const LockWaitProbe mine(conn());
        std::thread otherPc([&, wait = mine.handle()] {
            auto other = Connection::open(connSpec());
            Transaction tx(*other);
            lockSeries(*other, QString::fromLatin1(road.lock));
            held.set_value();
            EXPECT_TRUE(wait.waitUntilWaiting()) << "the save never waited for the series";
            SqlResult q =
                other->run(QStringLiteral("select c.relname from pg_locks l join pg_class c on c.oid = "
                                          "l.relation where l.pid = ? and l.mode = 'RowExclusiveLock'"),
                           {me});
            while (q.next())
                written << q.value(0).toString().toLower();
            // The books' lock is a two-number one of its own; the series' locks are one-number ones.
            SqlResult locks =
                other->run(QStringLiteral("select count(*) from pg_locks where pid = ? and granted and "
                                          "locktype = 'advisory' and (objsubid = 1 or "
                                          "(objsubid = 2 and cast(classid as bigint) = ?))"),
                           {me, 0x424F4F4B});
            if (locks.next()) queued = locks.value(0).toInt();
        });
        held.get_future().wait();
        SaleBillDraft b = bill(QString::fromLatin1(road.shown), {{QStringLiteral("A1"), "B1", 1, 10}});
        const BillSaveResult r = saveSaleBillShown(b);
        otherPc.join();
        ASSERT_TRUE(r.saved) << noticeTexts(r.outcome).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(r.billNo, QString::fromLatin1(road.saved));
        for (const char *table : {"bill", "billtr", "billhd", "accounts"})
            EXPECT_TRUE(written.contains(QLatin1String(table))) << table << " not written before the number";
        EXPECT_EQ(queued, 0) << "the books' or a series' lock held while waiting for the number";
    }
}

// Two counters save at once: one has begun its save (on a server its rows and its voucher are written and
// it waits for the counter's number; on SQLite it waits for the write lock) when the other saves its own.
// Each takes the next number of the counter, none twice and none left out; each bill's voucher has the
// day's next code and its lines carry the bill's number, none the save's key; the ledgers' kept balances
// and the items' kept stock count both bills. Their items differ: the one that waits holds its items' stock
// until it commits.
TEST_P(NumberLast, TwoCountersSavingAtOnceTakeTheNextNumbersAndVouchersInTurn)
{
    setTun(QStringLiteral("syusecontr"), QStringLiteral("Y"));
    auto other = openSecond();
    BillSaveResult waited;
    WaitingCounter waiting(connSpec(), [&](Connection &own) {
        SaleBillDraft b =
            bill({}, {{QStringLiteral("A1"), "B1", 3, 10}, {QStringLiteral("C3"), "B1", 2, 10}});
        waited = saveSaleBill(b, &own);
    });
    BillSaveResult first;
    {
        // The other counter's transaction, holding the counter (on SQLite the write lock) until its bill is
        // saved.
        Transaction tx(*other);
        lockSeries(*other, QStringLiteral("counter:CAS"));
        EXPECT_TRUE(waiting.go()) << "the second counter never waited";
        SaleBillDraft b = bill({}, {{QStringLiteral("B2"), "B1", 5, 10}});
        first = saveSaleBillShown(b, other.get());
        tx.commit();
    }
    waiting.join();
    ASSERT_TRUE(first.saved) << noticeTexts(first.outcome).join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(waited.saved) << noticeTexts(waited.outcome).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(first.billNo, QStringLiteral("CA0000001"));
    EXPECT_EQ(waited.billNo, QStringLiteral("CA0000002"));
    EXPECT_EQ(counterValue(QStringLiteral("CAS")), QStringLiteral("CA0000002"));
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("tc = 'SA'")), 2);
    // The fixture's bills are dated on one day of the past, whose voucher series is SA4DA.
    const QList<QPair<QString, QString>> vouchers{{first.billNo, QStringLiteral("SA4DA001")},
                                                  {waited.billNo, QStringLiteral("SA4DA002")}};
    for (const auto &[no, code] : vouchers) {
        SCOPED_TRACE(no.toStdString());
        EXPECT_EQ(voucherLines(no),
                  (QStringList{QStringLiteral("PARTY D 50"), QStringLiteral("SALES C 50")}));
        const QList<QVariantMap> rows = rowsOf(
            QStringLiteral("select vcode, refno, narr, acode from accounts where billno = ? order by acode"),
            {no});
        ASSERT_EQ(rows.size(), 2);
        for (const QVariantMap &r : rows)
            EXPECT_EQ(rtrim(r.value(QStringLiteral("vcode")).toString()), code);
        EXPECT_EQ(rtrim(rows[0].value(QStringLiteral("refno")).toString()), no) << "the party's line";
        EXPECT_TRUE(rows[1].value(QStringLiteral("narr")).toString().startsWith(no)) << "the sale's line";
    }
    EXPECT_EQ(count(QStringLiteral("accounts"), QStringLiteral("narr like '%~%' or refno like '~%'")), 0);
    EXPECT_EQ(keysLeft(), QStringList());
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("PARTY")), 100);
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("SALES")), -100);
    for (const auto &[item, left] : {std::pair{"A1", 7.0}, std::pair{"B2", 5.0}, std::pair{"C3", 8.0}})
        EXPECT_DOUBLE_EQ(itemBalance(QString::fromLatin1(item)), left) << item;
}

// A ledger the bill posts to that is locked on the bill's day refuses the save (on a server in its last
// step, where the voucher's ledgers are judged under the books' lock): nothing of the bill stays, neither
// its rows nor the voucher's under the save's key, the counter is back where it was and no balance moved.
TEST_P(NumberLast, ALedgerLockedOnTheBillsDayRefusesTheSaveAndLeavesNothing)
{
    setTun(QStringLiteral("syusecontr"), QStringLiteral("Y"));
    setTun(QStringLiteral("sylmclosing"), QStringLiteral("Y"));
    const QString before = counterValue(QStringLiteral("CAS"));
    // Locked up to a day past the bill's, so the bill falls inside the lock.
    const QDate lockedUpTo(2024, 12, 31);
    for (const char *ledger : {"SALES", "PARTY"}) {
        SCOPED_TRACE(ledger);
        conn().execute(QStringLiteral("delete from CLIENTLOCK"));
        conn().execute(QStringLiteral("insert into CLIENTLOCK (acode, lockdt) values (?, ?)"),
                       {QString::fromLatin1(ledger), QDateTime(lockedUpTo, QTime(0, 0))});
        SaleBillDraft b = bill({}, {{QStringLiteral("A1"), "B1", 2, 10}});
        prompt.expectMessage(QStringLiteral("Sorry this client is locked upto ") +
                             lockedUpTo.toString(QStringLiteral("dd/MM/yyyy")));
        prompt.expectMessage(QStringLiteral("Cannot save this transaction as this violates the Lock date"));
        prompt.expectMessage(QStringLiteral("Error in voucher posting SA4DA001"));
        EXPECT_FALSE(saveSaleBillShown(b).saved);
        EXPECT_TRUE(prompt.allAnswered());
        for (const char *table : {"bill", "billtr", "billhd", "accounts"})
            EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("tc = 'SA'")), 0) << table;
        EXPECT_EQ(keysLeft(), QStringList());
        EXPECT_EQ(counterValue(QStringLiteral("CAS")), before);
        EXPECT_TRUE(b.billNo.isEmpty());
        EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("PARTY")), 0);
        EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("SALES")), 0);
        EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), 10);
    }
}

DRAV_DB_TEST_KINDS(NumberLast);
