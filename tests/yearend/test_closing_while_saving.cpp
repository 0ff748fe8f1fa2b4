// A year closing while another PC goes on selling: the closing reads the old year at one moment, so the new
// year holds every bill dated after the closing day with its rows, heads and voucher, and opens at what the
// old year closed at. The other PC's sales, tried between the closing's reads, wait until it ends (on
// SQLite they are refused busy once their wait is over) and are then in the old year whole.
#include "YearEndFixture.h"

#include "SaveFixture.h"

#include "UiTest.h"

#include "accounts/posting/LedgerRebuild.h"
#include "admin/forms/YearClosingForm.h"
#include "admin/yearend/ClosingDrift.h"
#include "admin/yearend/YearClosing.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "core/AppState.h"
#include "core/db/ConnectionFile.h"
#include "core/format/NumberFormat.h"
#include "core/settings/CommonSettings.h"
#include "masters/stock/OpeningBalance.h"
#include "stock/StockRows.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest/QTest>

#include <algorithm>

#include <cmath>

using namespace drav;

namespace {

const QDate kYearEnd(2026, 3, 31);
const QDateTime kNewYearBegins(kYearEnd.addDays(1), QTime(0, 0));

// What another PC's save in its own process came to.
enum SaleEnd { Saved = 0, Failed = 3 };

class ClosingWhileSavingTest : public YearEndTest {
protected:
    void SetUp() override
    {
        YearEndTest::SetUp();
        for (const char *code : {"PARTY", "SALES", "S1", "S2", "FRT"})
            test::rows::ledger(QString::fromLatin1(code), "SUB").insert(conn());
        for (const char *code : {"A1", "B2"})
            addItem(QString::fromLatin1(code), QStringLiteral("Item ") + QLatin1String(code),
                    QStringLiteral("Y"), 5, 1);
        test::buyIntoB1(conn(), {QStringLiteral("A1"), QStringLiteral("B2")}, 500, at(2025, 4, 10, 9));
    }

    // A cash sale of 2 of A1 and 1 of B2 on that day, saved by the program's save road on `c`.
    static BillSaveResult sell(Connection &c, const QString &billNo, const QDateTime &when)
    {
        SaleBillDraft d = test::testSaleBill(billNo, {{QStringLiteral("A1"), QStringLiteral("B1"), 2, 10},
                                                      {QStringLiteral("B2"), "B1", 1, 10}});
        d.date = when;
        return saveSaleBill(d, &c);
    }

    // Each bill dated after the closing day with what it holds there: its bill row, its item rows, its head
    // rows and its voucher lines, counted and summed.
    static std::string billsAfter(Connection &c)
    {
        QStringList out;
        const QString of = QStringLiteral(" where billno = ? and tc = ?");
        SqlResult bills =
            c.run(QStringLiteral("select billno, tc from bill where \"date\" >= ? order by 1, 2"),
                  {kNewYearBegins});
        QList<std::pair<QString, QString>> keys;
        while (bills.next())
            keys.append({toText(bills.value(0)).trimmed(), toText(bills.value(1)).trimmed()});
        bills.finish();
        for (const auto &[no, tc] : keys) {
            QStringList parts;
            for (const QString &sql : {QStringLiteral("select count(*), sum(qty) from billtr"),
                                       QStringLiteral("select count(*), sum(amtval) from billhd"),
                                       QStringLiteral("select count(*), sum(amt) from accounts")}) {
                SqlResult r = c.run(sql + of, {no, tc});
                r.next();
                parts << QString::number(toNumber(r.value(0))) + QLatin1Char('/') +
                             QString::number(toNumber(r.value(1)), 'f', 2);
            }
            out << no + QLatin1Char(' ') + tc + QStringLiteral(": ") + parts.join(QLatin1Char(' '));
        }
        return out.join(QLatin1Char('\n')).toStdString();
    }

    // Rows of the new year that belong to no bill there: item rows and heads of a bill it lacks, and voucher
    // lines of a bill it lacks (the openings' and the vouchers of no bill aside).
    static double orphanRows(Connection &c)
    {
        const QString none = QStringLiteral(
            " t where t.billno is not null and t.billno <> '' and not exists (select 1 from bill b where "
            "b.billno = t.billno and b.tc = t.tc)");
        return scalarIn(c, QStringLiteral("select count(*) from billtr") + none +
                               QStringLiteral(" and t.tc <> 'CO'")) +
               scalarIn(c, QStringLiteral("select count(*) from billhd") + none) +
               scalarIn(c, QStringLiteral("select count(*) from accounts") + none +
                               QStringLiteral(" and t.tc = 'SA'"));
    }

    // Names the bills of a pairing: "S" into SQLite, "P" into PostgreSQL.
    static QString pairingOf(DbKind into)
    {
        return into == DbKind::Sqlite ? QStringLiteral("S") : QStringLiteral("P");
    }
    // A new year of that kind, named in "fromdb.txt", that the closing has closed the old year into; none
    // when the closing was refused.
    std::unique_ptr<Connection> closedInto(DbKind into)
    {
        const ConnectionSpec newYear =
            freshDatabase(into, QStringLiteral("next") + pairingOf(into).toLower());
        writeConnectionFile(connectionFilePath(QString::fromLatin1(kExportConnFileName)), newYear);
        auto next = openFromDb(conn());
        if (!YearClosing(conn(), *next).run(kYearEnd).done) return nullptr;
        return next;
    }

    // The same sale saved on `c` as a PC working in it saves it, its look-ups on `c` too.
    static BillSaveResult sellThrough(Connection &c, const QString &billNo, const QDateTime &when)
    {
        Connection *shared = app().conn;
        app().conn = &c;
        const BillSaveResult r = sell(c, billNo, when);
        app().conn = shared;
        return r;
    }
    // The same sale saved into the old year by another PC, on a connection of its own.
    BillSaveResult sellElsewhere(const QString &billNo, const QDateTime &when)
    {
        return sellThrough(*Connection::open(connSpec()), billNo, when);
    }

    // Each ledger's kept balance that is not zero, "CODE" -> balance.
    static QMap<QString, double> keptLedgers(Connection &c)
    {
        QMap<QString, double> out;
        SqlResult r = c.run(QStringLiteral("select code, balance from client"));
        while (r.next())
            if (std::abs(toNumber(r.value(1))) >= 0.0005)
                out[toText(r.value(0)).trimmed().toUpper()] = roundTo(toNumber(r.value(1)), 3);
        return out;
    }

    static QStringList named(const QList<YearDocument> &docs)
    {
        QStringList out;
        for (const YearDocument &d : docs)
            out << d.tc.trimmed() + QLatin1Char(' ') + d.no.trimmed();
        return out;
    }

    static void press(QPushButton *b)
    {
        b->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }

    // Another PC tries to save a sale while this one holds the old year: on a server a process of its own,
    // left waiting for a lock (kept in `waiting`) unless it ended; on SQLite a second copy of the program on
    // the same file (`probe`), refused busy once its short wait is over. Either way it is not saved now.
    void trySaleMeanwhile(Connection &probe, QList<pid_t> &waiting, const QString &no, const QDateTime &when)
    {
        if (probe.isSqliteDb()) {
            const BillSaveResult r = sellThrough(probe, no, when);
            EXPECT_FALSE(r.saved) << no.toStdString() << " saved while the old year was held";
            EXPECT_TRUE(std::any_of(r.outcome.notices.cbegin(), r.outcome.notices.cend(),
                                    [](const Notice &n) {
                                        return n.text.contains(QStringLiteral("Another computer is saving"));
                                    }))
                << no.toStdString();
            return;
        }
        const pid_t pc = fork();
        if (pc == 0) {
            int end = Failed;
            try {
                auto own = Connection::open(connSpec());
                app().conn = own.get();
                end = sell(*own, no, when).saved ? Saved : Failed;
            } catch (...) {
            }
            _exit(end);
        }
        waiting << pc;
        // On once the sale has ended or waits for a lock.
        int status = 0;
        bool ended = false;
        EXPECT_TRUE(test::waitUntil([&] {
            ended = waitpid(pc, &status, WNOHANG) == pc;
            return ended || lockWaiters(probe) >= waiting.size();
        }));
        if (ended) {
            waiting.removeAll(pc);
            EXPECT_NE(WIFEXITED(status) ? WEXITSTATUS(status) : Failed, Saved)
                << no.toStdString() << " saved while the old year was held";
        }
    }
    // The sales left waiting, once the old year is let go: each is saved.
    static void expectSavedAfterwards(QList<pid_t> &waiting)
    {
        for (const pid_t pc : waiting) {
            int status = 0;
            waitpid(pc, &status, 0);
            EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : Failed, Saved);
        }
        waiting.clear();
    }

    // Whether a client backend of the database waits for a lock, asked from a connection of its own.
    static int lockWaiters(Connection &probe)
    {
        SqlResult r = probe.run(
            QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() and "
                           "wait_event_type = 'Lock' and backend_type = 'client backend'"));
        return r.next() ? int(toNumber(r.value(0))) : 0;
    }
};

// Both pairings of the current database's kind: into a new year of the same kind and of the other. Between
// the closing's reads of the ledgers, the voucher lines, the bills, the item rows, the heads and the stock,
// another PC saves a sale, dated inside the year and after the closing day by turns.
TEST_P(ClosingWhileSavingTest, SalesSavedDuringTheClosingLandNeitherHalfNorBetweenItsReads)
{
    ASSERT_TRUE(sell(conn(), QStringLiteral("H1"), at(2026, 2, 1, 11)).saved);
    ASSERT_TRUE(sell(conn(), QStringLiteral("H2"), at(2026, 4, 2, 10)).saved);
    const QSet<QString> watched{QStringLiteral("LEDGERS"), QStringLiteral("ACCOUNTS"),
                                QStringLiteral("BILL"),    QStringLiteral("BILLTR"),
                                QStringLiteral("BILLHD"),  QStringLiteral("STOCK")};
    int sold = 0;
    for (const DbKind into : {kind(), kind() == DbKind::Sqlite ? DbKind::Postgres : DbKind::Sqlite}) {
        SCOPED_TRACE(into == DbKind::Sqlite ? "into SQLite" : "into PostgreSQL");
        const ConnectionSpec newYear =
            freshDatabase(into, QStringLiteral("next%1").arg(into == DbKind::Sqlite ? "s" : "p"));
        writeConnectionFile(connectionFilePath(QString::fromLatin1(kExportConnFileName)), newYear);
        auto next = openFromDb(conn());

        // The old year as it stands before the closing: what the new year must hold and open at.
        const std::string bills = billsAfter(conn());
        const QMap<QString, double> stock = stockOf(conn(), kYearEnd);
        test::expectQuiet(updLedgerBalances(QStringLiteral("CLIENT"), true, &conn()));
        const QMap<QString, double> ledgers = ledgerBalances(conn());
        // The sale after the day has item rows, heads and a voucher to lose.
        const auto from = bills.find("H2 SA: ");
        ASSERT_NE(from, std::string::npos) << bills;
        const std::string h2 = bills.substr(from, bills.find('\n', from) - from);
        ASSERT_EQ(h2.find(" 0/"), std::string::npos) << h2;

        // Another PC: on a server a process of its own, which may wait; on SQLite a second copy of the
        // program on the same file, its wait for the write lock cut short, since a long wait ends in the
        // same refusal.
        std::unique_ptr<Connection> probe = Connection::open(connSpec());
        if (probe->isSqliteDb()) probe->setBusyTimeout(200);
        QList<pid_t> waiting;
        QSet<QString> tried;
        YearClosing closing(conn(), *next);
        closing.setBetweenReads([&](const QString &read) {
            if (!watched.contains(read)) return;
            tried << read;
            const QString no = QStringLiteral("K%1").arg(++sold);
            const QDateTime when = sold % 2 ? at(2026, 3, 15, 12) : at(2026, 4, 3, 12);
            trySaleMeanwhile(*probe, waiting, no, when);
        });
        EXPECT_TRUE(closing.run(kYearEnd).done);
        EXPECT_EQ(tried, watched);
        // The sales that waited are saved once the closing has ended.
        expectSavedAfterwards(waiting);
        // On a server nothing the other PC saved is lost: every sale waited and is in the old year.
        if (kind() == DbKind::Postgres) {
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from bill where billno like 'K%'")), sold);
        }

        EXPECT_EQ(billsAfter(*next), bills);
        EXPECT_EQ(orphanRows(*next), 0);
        EXPECT_EQ(stockOf(*next, kYearEnd), stock);
        EXPECT_EQ(ledgerBalances(*next), ledgers);
    }
}

// After the closing another PC goes on saving into the old year: a sale dated after the closing day, one
// dated inside the closed year, and one whose number the new year has already given a sale of its own. The
// closing window, given the new year again, tells all three; Carry Again brings the later sale in whole
// (rows, heads, voucher) exactly once, never the other year's namesake, and opens the new year again at the
// old year's closing.
TEST_P(ClosingWhileSavingTest, SalesSavedIntoTheOldYearAfterTheClosingAreToldAndCarriedOnce)
{
    ASSERT_TRUE(sell(conn(), QStringLiteral("H1"), at(2026, 2, 1, 11)).saved);
    ASSERT_TRUE(sell(conn(), QStringLiteral("H2"), at(2026, 4, 2, 10)).saved);
    for (const DbKind into : {kind(), kind() == DbKind::Sqlite ? DbKind::Postgres : DbKind::Sqlite}) {
        const QString pairing = pairingOf(into);
        SCOPED_TRACE(pairing.toStdString());
        auto next = closedInto(into);
        ASSERT_TRUE(next);
        // The new year sells under a number the old year then gives a sale of its own.
        const QString twin = QStringLiteral("T") + pairing;
        ASSERT_TRUE(sellThrough(*next, twin, at(2026, 4, 6, 9)).saved);
        const QString late = QStringLiteral("L") + pairing, inside = QStringLiteral("I") + pairing;
        ASSERT_TRUE(sellElsewhere(late, at(2026, 4, 5, 9)).saved);
        ASSERT_TRUE(sellElsewhere(inside, at(2026, 3, 20, 9)).saved);
        ASSERT_TRUE(sellElsewhere(twin, at(2026, 4, 7, 9)).saved);

        const ClosingDrift drift = closingDrift(conn(), *next, kYearEnd);
        EXPECT_EQ(named(drift.bills), QStringList{QStringLiteral("SA ") + late});
        EXPECT_FALSE(drift.vouchers.isEmpty());
        // The old year's namesake and its voucher are the other year's: told, never carried.
        ASSERT_EQ(drift.clashes.size(), 2);
        EXPECT_EQ(named(drift.clashes).first(), QStringLiteral("SA ") + twin);
        // The sale inside the year took 2 of A1 and 1 of B2 and their money after the openings were made.
        const QMap<QString, double> closesAt = stockOf(conn(), kYearEnd);
        const auto apart = [&](const char *batch, double sold) {
            const double was = closesAt.value(QLatin1String(batch));
            return QStringLiteral("%1 closes at %2, opens at %3")
                .arg(QLatin1String(batch), plainNumber(was), plainNumber(was + sold));
        };
        EXPECT_EQ(drift.stock, (QStringList{apart("A1/B1", 2), apart("B2/B1", 1)}));
        EXPECT_FALSE(drift.ledgers.isEmpty());

        const std::string before = checksum(*next).toStdString();
        const QString twinVoucher =
            QStringLiteral("select count(*) + sum(amt) from accounts where billno = ?");
        const double twinOwn = scalarIn(*next, twinVoucher, {twin});
        {
            YearClosingForm form(conn());
            test::showActive(&form);
            prompt.expectMessage(QStringLiteral("1 bill (SA ") + late + QStringLiteral(")"));
            ASSERT_TRUE(form.openNew());
            const QString told = prompt.shown().last();
            EXPECT_TRUE(told.contains(apart("A1/B1", 2))) << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("Carry Again opens them at the old year's closing")));
            EXPECT_TRUE(
                told.contains(QStringLiteral("2 documents of the old year dated after ") +
                              kYearEnd.toString(QStringLiteral("dd/MM/yyyy")) +
                              QStringLiteral(" stand here "
                                             "otherwise (another of the same number, or changed in either "
                                             "year since the closing): SA ") +
                              twin))
                << told.toStdString();

            // Carried, what is still apart is told again: the other year's namesake alone.
            prompt.expectMessage(QStringLiteral("They are not carried."));
            press(form.carryAgainButton());
            for (const char *gone : {"lacks", "opens at"})
                EXPECT_FALSE(prompt.shown().last().contains(QLatin1String(gone)))
                    << prompt.shown().last().toStdString();
            const std::string once = checksum(*next).toStdString();
            EXPECT_NE(once, before);
            prompt.expectMessage(QStringLiteral("They are not carried."));
            press(form.carryAgainButton());
            EXPECT_EQ(checksum(*next).toStdString(), once);
        }
        EXPECT_TRUE(prompt.allAnswered());

        // The later sale is in the new year whole, as the old year holds it, beside the new year's own.
        const auto billOf = [](Connection &c, const QString &no) {
            const std::string all = billsAfter(c);
            const std::string head = no.toStdString() + " SA: ";
            const auto from = all.find(head);
            return from == std::string::npos ? std::string() : all.substr(from, all.find('\n', from) - from);
        };
        EXPECT_FALSE(billOf(conn(), late).empty());
        EXPECT_EQ(billOf(*next, late), billOf(conn(), late));
        EXPECT_EQ(billOf(*next, QStringLiteral("H2")), billOf(conn(), QStringLiteral("H2")));
        EXPECT_EQ(scalarIn(*next, QStringLiteral("select count(*) from bill where billno = ?"), {twin}), 1);
        EXPECT_EQ(scalarIn(*next, twinVoucher, {twin}), twinOwn);
        EXPECT_EQ(scalarIn(*next, QStringLiteral("select count(*) from bill where billno = ?"), {inside}), 0);
        EXPECT_EQ(orphanRows(*next), 0);
        // The kept figures are brought to the carried rows: the stock and every ledger equal their rows.
        EXPECT_TRUE(keptStockApart(*next).isEmpty());
        EXPECT_EQ(keptLedgers(*next), ledgerBalances(*next));
        // The sale inside the year moved the openings, never came in as a document.
        EXPECT_EQ(scalarIn(*next, QStringLiteral("select count(*) from billtr where billno = ?"), {inside}),
                  0);
        const ClosingDrift after = closingDrift(conn(), *next, kYearEnd);
        EXPECT_FALSE(after.missing());
        EXPECT_TRUE(after.stock.isEmpty() && after.ledgers.isEmpty()) << after.words().toStdString();
    }
}

// Another PC saves a sale dated inside the closed year after the closing: the check tells the openings apart,
// and Carry Again opens every ledger and every item and batch of the new year again at the old year's
// closing, its kept stock and ledgers equal to their rows, without writing into the old year; an item only
// the new year holds keeps the opening it was given there. A second Carry Again finds nothing to carry and
// changes nothing.
TEST_P(ClosingWhileSavingTest, CarryAgainOpensTheNewYearAgainAtTheOldYearsClosing)
{
    ASSERT_TRUE(sell(conn(), QStringLiteral("H1"), at(2026, 2, 1, 11)).saved);
    for (const DbKind into : {kind(), kind() == DbKind::Sqlite ? DbKind::Postgres : DbKind::Sqlite}) {
        const QString pairing = pairingOf(into);
        SCOPED_TRACE(pairing.toStdString());
        auto next = closedInto(into);
        ASSERT_TRUE(next);
        const QString own = QStringLiteral("Y") + pairing;
        test::rows::item(own).name(QStringLiteral("Own ") + own).grp("G1").unit("STRIP").insert(*next);
        OpeningBalanceLine opening;
        opening.icode = own;
        opening.batch = QStringLiteral("NB");
        opening.rpack = opening.rateUnit = 8;
        opening.packing = 1;
        opening.qty = 4;
        ASSERT_EQ(saveOpeningBalances({opening}, *next), 1);
        ASSERT_TRUE(sellElsewhere(QStringLiteral("I") + pairing, at(2026, 3, 20, 9)).saved);
        const ClosingDrift drift = closingDrift(conn(), *next, kYearEnd);
        EXPECT_FALSE(drift.missing());
        EXPECT_FALSE(drift.stock.isEmpty());
        EXPECT_FALSE(drift.ledgers.isEmpty());

        const std::string oldYear = checksum(conn()).toStdString();
        const CarriedAgain carried = carryAgain(conn(), *next);
        ASSERT_TRUE(carried.outcome.done);
        EXPECT_TRUE(carried.openings);
        EXPECT_EQ(carried.bills + carried.vouchers, 0);
        EXPECT_EQ(checksum(conn()).toStdString(), oldYear);

        // Every ledger opens at its balance at the end of the day, in its opening balance and in the "OP"
        // voucher lines posted for it (the contra ledger aside).
        QMap<QString, double> closes;
        for (const YearClosing::LedgerBalance &b : YearClosing::ledgerBalances(conn(), kYearEnd))
            if (std::abs(b.balance) >= 0.0005) closes[b.code.trimmed().toUpper()] += b.balance;
        QMap<QString, double> opens, posted;
        SqlResult op = next->run(QStringLiteral("select code, opbal, opbaldc from client where opbal <> 0"));
        while (op.next())
            opens[toText(op.value(0)).trimmed().toUpper()] =
                toText(op.value(2)).trimmed().toUpper() == QLatin1String("C") ? -toNumber(op.value(1))
                                                                              : toNumber(op.value(1));
        op.finish();
        SqlResult lines = next->run(
            QStringLiteral("select acode, round(sum(amt * (CASE WHEN drcr = 'C' THEN -1 ELSE 1 END)), 3) "
                           "from accounts where tc = 'OP' group by acode"));
        while (lines.next())
            if (const QString code = toText(lines.value(0)).trimmed().toUpper();
                code != openingBalanceLedger().trimmed().toUpper() && toNumber(lines.value(1)) != 0)
                posted[code] = toNumber(lines.value(1));
        lines.finish();
        EXPECT_EQ(opens, closes);
        EXPECT_EQ(posted, closes);
        // Every item and batch opens at its stock at the end of the day, the new year's own item as it did.
        QMap<QString, double> stock = stockOf(conn(), kYearEnd);
        stock.insert(own + QStringLiteral("/NB"), 4);
        EXPECT_EQ(stockOf(*next, QDate(1900, 1, 1)), stock);
        EXPECT_TRUE(keptStockApart(*next).isEmpty());
        EXPECT_EQ(keptLedgers(*next), ledgerBalances(*next));
        EXPECT_TRUE(closingDrift(conn(), *next, kYearEnd).whole())
            << closingDrift(conn(), *next, kYearEnd).words().toStdString();

        const std::string once = checksum(*next).toStdString();
        const CarriedAgain again = carryAgain(conn(), *next);
        EXPECT_TRUE(again.outcome.done);
        EXPECT_FALSE(again.openings);
        EXPECT_EQ(checksum(*next).toStdString(), once);
    }
}

// Carry Again holds the old year as the closing does: a sale another PC tries while the carry copies waits
// until it ends (on SQLite it is refused busy) and is then the one document the new year is told it lacks.
TEST_P(ClosingWhileSavingTest, ASaleTriedWhileCarryingAgainWaitsAndIsToldAfterwards)
{
    for (const DbKind into : {kind(), kind() == DbKind::Sqlite ? DbKind::Postgres : DbKind::Sqlite}) {
        const QString pairing = pairingOf(into);
        SCOPED_TRACE(pairing.toStdString());
        auto next = closedInto(into);
        ASSERT_TRUE(next);
        const QString late = QStringLiteral("L") + pairing, meanwhile = QStringLiteral("W") + pairing;
        ASSERT_TRUE(sellElsewhere(late, at(2026, 4, 5, 9)).saved);

        std::unique_ptr<Connection> probe = Connection::open(connSpec());
        if (probe->isSqliteDb()) probe->setBusyTimeout(200);
        QList<pid_t> waiting;
        bool tried = false;
        const CarriedAgain carried = carryAgain(conn(), *next, {}, [&] {
            tried = true;
            trySaleMeanwhile(*probe, waiting, meanwhile, at(2026, 4, 8, 9));
        });
        EXPECT_TRUE(tried);
        EXPECT_TRUE(carried.outcome.done);
        EXPECT_EQ(carried.bills, 1);
        expectSavedAfterwards(waiting);

        const ClosingDrift drift = closingDrift(conn(), *next, kYearEnd);
        EXPECT_EQ(named(drift.bills), kind() == DbKind::Postgres
                                          ? QStringList{QStringLiteral("SA ") + meanwhile}
                                          : QStringList{});
        EXPECT_EQ(scalarIn(*next, QStringLiteral("select count(*) from bill where billno = ?"), {late}), 1);
        EXPECT_EQ(orphanRows(*next), 0);
        EXPECT_TRUE(keptStockApart(*next).isEmpty());
    }
}

// Documents of item rows alone: a purchase saved in the old year since the closing, of an item made there
// since, goes over whole and the item is named as one this year lacks; rows added since to a purchase the new
// year holds change that purchase, which is told and not carried.
TEST_P(ClosingWhileSavingTest, ItemRowsSavedSinceAreCarriedOrToldAndTheItemsThisYearLacksNamed)
{
    for (const DbKind into : {kind(), kind() == DbKind::Sqlite ? DbKind::Postgres : DbKind::Sqlite}) {
        const QString pairing = pairingOf(into);
        SCOPED_TRACE(pairing.toStdString());
        const QString held = QStringLiteral("Q") + pairing, since = QStringLiteral("R") + pairing;
        test::buyIntoB1(conn(), {QStringLiteral("A1")}, 5, at(2026, 4, 3, 9), held);
        auto next = closedInto(into);
        ASSERT_TRUE(next);
        const QString item = QStringLiteral("N") + pairing;
        addItem(item, QStringLiteral("New ") + item, QStringLiteral("Y"), 5, 1);
        test::buyIntoB1(conn(), {item}, 7, at(2026, 4, 4, 9), since);
        test::buyIntoB1(conn(), {QStringLiteral("B2")}, 3, at(2026, 4, 4, 9), held);

        const ClosingDrift drift = closingDrift(conn(), *next, kYearEnd);
        EXPECT_EQ(named(drift.bills), QStringList{QStringLiteral("PU ") + since});
        EXPECT_EQ(named(drift.clashes), QStringList{QStringLiteral("PU ") + held});
        {
            YearClosingForm form(conn());
            test::showActive(&form);
            prompt.expectMessage(QStringLiteral("1 bill (PU ") + since + QStringLiteral(")"));
            ASSERT_TRUE(form.openNew());
            prompt.expectMessage(QStringLiteral("The carried bills name items this year lacks: ") + item)
                .expectMessage(QStringLiteral("PU ") + held + QStringLiteral(". It is not carried."));
            press(form.carryAgainButton());
        }
        EXPECT_TRUE(prompt.allAnswered());
        const QString qtyOf = QStringLiteral("select sum(qty) from billtr where billno = ? and tc = 'PU'");
        EXPECT_EQ(scalarIn(*next, qtyOf, {since}), 7);
        EXPECT_EQ(scalarIn(*next, qtyOf, {held}), 5);
    }
}

// A bill goes over only with its voucher: a sale whose voucher code the new year has since given a voucher of
// its own (both years draw the day's codes from one series) is told with it, and neither is carried.
TEST_P(ClosingWhileSavingTest, ASaleWhoseVoucherCodeTheNewYearGaveItsOwnIsHeldBackWithIt)
{
    for (const DbKind into : {kind(), kind() == DbKind::Sqlite ? DbKind::Postgres : DbKind::Sqlite}) {
        const QString pairing = pairingOf(into);
        SCOPED_TRACE(pairing.toStdString());
        auto next = closedInto(into);
        ASSERT_TRUE(next);
        const QString own = QStringLiteral("O") + pairing, late = QStringLiteral("L") + pairing;
        ASSERT_TRUE(sellThrough(*next, own, at(2026, 4, 5, 9)).saved);
        ASSERT_TRUE(sellElsewhere(late, at(2026, 4, 5, 10)).saved);
        const QString codeOf =
            QStringLiteral("select max(vcode) from accounts where billno = ? and tc = 'SA'");
        const auto code = [&](Connection &c, const QString &no) {
            SqlResult r = c.run(codeOf, {no});
            return r.next() ? toText(r.value(0)) : QString();
        };
        ASSERT_EQ(code(*next, own), code(conn(), late));

        const ClosingDrift drift = closingDrift(conn(), *next, kYearEnd);
        EXPECT_TRUE(drift.bills.isEmpty());
        EXPECT_TRUE(drift.vouchers.isEmpty());
        EXPECT_TRUE(named(drift.clashes).contains(QStringLiteral("SA ") + late))
            << named(drift.clashes).join(QLatin1Char(',')).toStdString();
        const std::string before = checksum(*next).toStdString();
        const CarriedAgain carried = carryAgain(conn(), *next);
        EXPECT_TRUE(carried.outcome.done);
        EXPECT_EQ(carried.bills + carried.vouchers, 0);
        EXPECT_EQ(checksum(*next).toStdString(), before);
    }
}

} // namespace

DRAV_DB_TEST_KINDS(ClosingWhileSavingTest);
