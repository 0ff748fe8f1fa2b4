#include "YearEndFixture.h"

#include "accounts/posting/LedgerRebuild.h"
#include "admin/yearend/CloseData.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/format/NumberFormat.h"
#include "stock/BatchDetail.h"
#include "stock/ItemQueries.h"
#include "stock/KeptStockInternal.h"
#include "support/OutcomeTexts.h"
#include "support/Rows.h"

using namespace drav;

namespace {

const QDate kAsOn(2026, 3, 31);

class CloseDataTest : public YearEndTest {
protected:
    void allowUpTo(const QVariant &autoSplit, const QVariant &upTo)
    {
        conn().execute(QStringLiteral("delete from Split_Date_Setting"));
        conn().execute(QStringLiteral("insert into Split_Date_Setting (IsAutoSplit, DateUpTo) values (?, ?)"),
                       {autoSplit, upTo});
    }

    // Batch-wise and other items, an old opening row, a credit purchase with an "X" row, a cash sale at
    // 23:59 of the day with a cancelled row, a credit sale, and a cash sale the next day; vouchers for each.
    void fillShop()
    {
        allowUpTo(0, at(2026, 4, 1));
        addItem(QStringLiteral("A"), QStringLiteral("Amoxy 250"), QStringLiteral("Y"), 5, 10);
        addItem(QStringLiteral("N"), QStringLiteral("Cotton roll"), QStringLiteral("N"), 7, 1);
        addLedger(QStringLiteral("D1"));
        addLedger(QStringLiteral("SUPP"), QStringLiteral("CREDITOR"));
        conn().execute(QStringLiteral("update client set opbal = 120, opbaldc = 'C' where code = 'SUPP'"));
        test::expectQuiet(refreshOpBalances(QStringLiteral("CLIENT"), true, &conn()));
        test::rows::billtr("A", "CO", "A")
            .date(at(1900, 1, 1))
            .batch("B1")
            .qty(1)
            .stockMark("R")
            .insert(conn());
        addBill(QStringLiteral("P1"), QStringLiteral("PU"), QStringLiteral("R"), at(2026, 3, 1),
                {{.icode = "A",
                  .batch = "B1",
                  .qty = 100,
                  .ri = "R",
                  .mrp = 12,
                  .packing = 10,
                  .expiry = at(2027, 6, 30)},
                 {.icode = "A", .batch = "B2", .qty = 10, .ri = "R", .mrp = 9, .packing = 5},
                 {.icode = "A", .batch = "B1", .qty = 9, .ri = "X"},
                 {.icode = "N", .batch = "X", .qty = 5, .ri = "R"},
                 {.icode = "N", .batch = "", .qty = 3, .ri = "R"}});
        addVoucher(QStringLiteral("P1"), QStringLiteral("PU"), at(2026, 3, 1), QStringLiteral("PURC"),
                   QStringLiteral("SUPP"), 1000);
        addBill(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral("C"), at(2026, 3, 31, 23, 59),
                {{.icode = "A", .batch = "B1", .qty = 30},
                 {.icode = "A", .batch = "B1", .qty = 50, .cancel = "Y"}});
        addVoucher(QStringLiteral("S1"), QStringLiteral("SA"), at(2026, 3, 31, 23, 59),
                   QStringLiteral("CASH"), QStringLiteral("SALE"), 300);
        addBill(QStringLiteral("S2"), QStringLiteral("SA"), QStringLiteral("r"), at(2026, 3, 20),
                {{.icode = "A", .batch = "B2", .qty = 4}});
        addVoucher(QStringLiteral("S2"), QStringLiteral("SA"), at(2026, 3, 20), QStringLiteral("D1"),
                   QStringLiteral("SALE"), 40);
        addBill(QStringLiteral("S3"), QStringLiteral("SA"), QStringLiteral("C"), at(2026, 4, 1, 9, 0),
                {{.icode = "A", .batch = "B1", .qty = 7}, {.icode = "N", .batch = "", .qty = 1}});
        addVoucher(QStringLiteral("S3"), QStringLiteral("SA"), at(2026, 4, 1, 9, 0), QStringLiteral("CASH"),
                   QStringLiteral("SALE"), 70);
        test::expectQuiet(updLedgerBalances(QStringLiteral("CLIENT"), true, &conn()));
    }
    QStringList column(const QString &sql)
    {
        QStringList out;
        SqlResult r = conn().run(sql);
        while (r.next())
            out << toText(r.value(0)).trimmed();
        return out;
    }
};

// The bills up to the day go (a credit sale keeps its bill row and voucher lines), the stock of every
// batch-wise item per batch and of every other item as of the next day is what it was, and so is every
// ledger's balance, now carried by its opening voucher.
TEST_P(CloseDataTest, KeepsStockAndBalancesWhileTheBillsGo)
{
    fillShop();
    // The bills that stay keep the names they were saved with, not their ledgers'.
    conn().execute(QStringLiteral("update bill set name = 'Party ' || billno"));
    const QDate nextDay = kAsOn.addDays(1);
    const auto batches = stockOf(conn(), nextDay);
    const auto items = stockOf(conn(), nextDay, true);
    const auto ledgers = ledgerBalances(conn());

    const CloseDataOutcome out = closeData(conn(), kAsOn);
    EXPECT_EQ(out.bills, 3);
    EXPECT_EQ(stockOf(conn(), nextDay, true), items);
    auto after = stockOf(conn(), nextDay);
    for (const QString &key : batches.keys()) {
        if (key.startsWith(QLatin1String("A/"))) {
            EXPECT_EQ(after.value(key), batches.value(key)) << key.toStdString();
        }
    }
    EXPECT_EQ(ledgerBalances(conn()), ledgers);

    EXPECT_EQ(column(QStringLiteral("select name from bill order by billno")),
              (QStringList{QStringLiteral("Party S2"), QStringLiteral("Party S3")}));
    EXPECT_EQ(column(QStringLiteral("select distinct billno from accounts where tc <> 'OP' order by billno")),
              (QStringList{QStringLiteral("S2"), QStringLiteral("S3")}));
    EXPECT_EQ(column(QStringLiteral("select billno from billhd order by billno")),
              (QStringList{QStringLiteral("S3")}));
    // A: 1 + 100 - 30 in B1, 10 - 4 in B2; N: 5 + 3 in one row without batch.
    EXPECT_EQ(column(QStringLiteral(
                  "select tc || ':' || icode || ':' || codefld1 || ':' || "
                  "CAST(qty AS integer) || ':' || COALESCE(billno, '') || ':' || acode from billtr where "
                  "tc in ('CO','IO') order by icode, codefld1")),
              (QStringList{QStringLiteral("CO:A:B1:71:A:DIFFIOBAL"), QStringLiteral("CO:A:B2:6:A:DIFFIOBAL"),
                           QStringLiteral("IO:N::8::DIFFIOBAL")}));
    EXPECT_EQ(scalar(QStringLiteral("select opbal from item where code = 'N'")), 8);
    // The reader of one batch finds the opening of the item kept without batches: 8 less the next day's 1.
    EXPECT_DOUBLE_EQ(getItemQtySum(QStringLiteral("N"), QStringLiteral(""), {}, false, &conn()), 7);
    EXPECT_EQ(scalar(QStringLiteral("select MRP from billtr where tc = 'CO' and codefld1 = 'B1'")), 12);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr where tc = 'CO' and expdt is null")), 1);
}

// A batch whose bills go keeps in the batch table the rate, bill and day it was bought on, rebuilt from the
// opening rows: bought in the closed days (B1 and B2 on P1), or carried in by a year closing with its
// earlier purchase (B3, then partly sold).
TEST_P(CloseDataTest, ABatchKeepsItsPurchaseWhenItsBillsGo)
{
    fillShop();
    test::rows::billtr("A", "CO", "A")
        .date(at(1900, 1, 1))
        .batch("B3")
        .qty(20)
        .rate(7)
        .amt(140)
        .stockMark("R")
        .set({{"purcbillno", "P0"}, {"pickdate", at(2025, 5, 2)}})
        .insert(conn());
    addBill(QStringLiteral("S4"), QStringLiteral("SA"), QStringLiteral("C"), at(2026, 3, 10),
            {{.icode = "A", .batch = "B3", .qty = 5}});
    const auto batchTable = [this] {
        QStringList out;
        SqlResult r = conn().run(QStringLiteral(
            "select Batchno, qty, prate, pbillno, purdate from item_Batch_Detail where icode = 'A' "
            "order by Batchno"));
        while (r.next())
            out << QStringLiteral("%1:%2:%3:%4:%5")
                       .arg(toText(r.value(0)).trimmed(), plainNumber(toNumber(r.value(1))),
                            plainNumber(toNumber(r.value(2))), toText(r.value(3)).trimmed(),
                            r.value(4).isNull()
                                ? QString()
                                : toDateTime(r.value(4)).toString(QStringLiteral("yyyy-MM-dd")));
        return out.join(QLatin1Char(' ')).toStdString();
    };
    rebuildBatchDetail(&conn());
    // B1: 1 + 100 - 30 - 7 the next day.
    const std::string expected = "B1:64:10:P1:2026-03-01 B2:6:10:P1:2026-03-01 B3:15:7:P0:2025-05-02";
    ASSERT_EQ(batchTable(), expected);

    ASSERT_TRUE(closeData(conn(), kAsOn).outcome.done);
    EXPECT_EQ(batchTable(), expected);
    // The opening rows are worth their stock at the item's last purchase (P1's 10), as a year closing writes
    // them: B3 too, though it keeps the 7 it was bought at.
    EXPECT_EQ(column(QStringLiteral("select codefld1 || ':' || CAST(qty AS integer) || ':' || "
                                    "CAST(amt AS integer) from billtr where tc = 'CO' order by codefld1"))
                  .join(QLatin1Char(' '))
                  .toStdString(),
              "B1:71:710 B2:6:60 B3:15:150");
}

// An item kept without batches takes its carried stock as its opening balance though its rows name it in
// other capitals or with a blank after the code, as the stock counts them to it.
TEST_P(CloseDataTest, AnItemsOpeningReachesItWhateverItsRowsCallIt)
{
    fillShop();
    addItem(QStringLiteral("CR"), QStringLiteral("Crepe bandage"), QStringLiteral("N"), 3, 1);
    addBill(QStringLiteral("P2"), QStringLiteral("PU"), QStringLiteral("C"), at(2026, 3, 2),
            {{.icode = "cr", .batch = "", .qty = 4, .ri = "R"},
             {.icode = "Cr ", .batch = "", .qty = 2, .ri = "R"}});
    ASSERT_TRUE(closeData(conn(), kAsOn).outcome.done);
    EXPECT_EQ(scalar(QStringLiteral("select opbal from item where code = 'CR'")), 6);
    EXPECT_EQ(scalar(QStringLiteral("select opbal from item where code = 'N'")), 8);
}

// Each refusal leaves every table as it was; the split date must lie after the whole day.
TEST_P(CloseDataTest, RefusalsChangeNothing)
{
    fillShop();
    const QString before = checksum(conn());
    struct Case {
        QVariant autoSplit;
        QVariant upTo;
        QDate asOn;
        QString refusal;
    };
    const Case cases[] = {
        {1, at(2026, 4, 1), kAsOn,
         QStringLiteral("Can Not delete , You Don't have Permission to Closing of Data")},
        // The column is a whole number on PostgreSQL, so only SQLite can hold 1.5.
        {kind() == DbKind::Sqlite ? 1.5 : 1.0, at(2026, 4, 1), kAsOn,
         QStringLiteral("Can Not delete , You Don't have Permission to Closing of Data")},
        {0, at(2026, 4, 1), QDate(2026, 4, 1),
         QStringLiteral("Can Not delete ,date is not over '01/Apr/2026 0:00'")},
        {0, QVariant(), kAsOn, QStringLiteral("Can Not delete ,date is not over ''")},
        {0, at(2026, 4, 1), kAsOn, QString()},
        {2, at(2026, 4, 1), kAsOn, QString()},
        {-1, at(2026, 4, 1), kAsOn, QString()},
    };
    for (const Case &c : cases) {
        allowUpTo(c.autoSplit, c.upTo);
        EXPECT_EQ(closeDataRefusal(conn(), c.asOn), c.refusal) << c.autoSplit.toString().toStdString();
        if (!c.refusal.isEmpty()) {
            EXPECT_THROW(closeData(conn(), c.asOn), AppError);
        }
    }
    conn().execute(QStringLiteral("delete from Split_Date_Setting"));
    EXPECT_EQ(closeDataRefusal(conn(), kAsOn), QStringLiteral("You Don't have Permission To close data"));
    EXPECT_THROW(closeData(conn(), kAsOn), AppError);
    EXPECT_EQ(checksum(conn()), before);
}

// A failure after the deletions (here the opening vouchers' difference ledger is gone) undoes everything.
TEST_P(CloseDataTest, AFailureDuringTheCarryUndoesEverything)
{
    fillShop();
    conn().execute(QStringLiteral("delete from client where code = 'DIFFOPBA'"));
    const QString before = checksum(conn());
    const CloseDataOutcome refused = closeData(conn(), kAsOn);
    EXPECT_FALSE(refused.outcome.done);
    EXPECT_EQ(test::noticeTexts(refused.outcome),
              QStringList{"The ledger code DIFFOPBA  does not exist in ledgers"});
    EXPECT_EQ(checksum(conn()), before);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from bill")), 4);
}

// Another PC posts meanwhile and holds the books: the closing of the data waits for the books before it
// changes any ledger's opening, so it never holds a ledger row that PC's posting waits for. PostgreSQL only:
// SQLite lets one writer in at a time.
TEST_P(CloseDataTest, TheLedgersWaitForTheBooksLock)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "SQLite's write transaction lets one writer in at a time";
    fillShop();
    const BooksWait w = whileBooksHeld([this] { return openSecond(); }, QStringLiteral("SUPP"),
                                       [this] {
                                           auto own = Connection::open(connSpec());
                                           app().conn = own.get();
                                           return closeData(*own, kAsOn).outcome.done ? 0 : 2;
                                       });
    EXPECT_TRUE(w.ledgerFree) << "a ledger's opening was changed before the books were locked";
    EXPECT_EQ(w.exitCode, 0);
    EXPECT_EQ(scalar(QStringLiteral("select opbal from client where code = 'SUPP'")), 1120);
}

} // namespace

DRAV_DB_TEST_KINDS(CloseDataTest);
