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

// On a server a save writes its bill's row, items and heads before it asks for the series' lock: while
// another PC holds that lock the save waits with those rows written. SQLite lets one writer in at a time,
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
        });
        held.get_future().wait();
        SaleBillDraft b = bill(QString::fromLatin1(road.shown), {{QStringLiteral("A1"), "B1", 1, 10}});
        const BillSaveResult r = saveSaleBillShown(b);
        otherPc.join();
        ASSERT_TRUE(r.saved) << noticeTexts(r.outcome).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(r.billNo, QString::fromLatin1(road.saved));
        for (const char *table : {"bill", "billtr", "billhd"})
            EXPECT_TRUE(written.contains(QLatin1String(table))) << table << " not written before the number";
    }
}

DRAV_DB_TEST_KINDS(NumberLast);
