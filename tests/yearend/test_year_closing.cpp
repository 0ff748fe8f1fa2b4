#include "YearEndFixture.h"

#include "accounts/posting/LedgerRebuild.h"
#include "admin/yearend/YearClosing.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/ConnectionFile.h"
#include "core/db/TableBuilder.h"
#include "masters/stock/StockValuation.h"
#include "stock/BatchDetail.h"
#include "stock/BatchStock.h"
#include "stock/KeptStockInternal.h"
#include "support/OutcomeTexts.h"
#include "support/Rows.h"

#include <algorithm>

#include <unistd.h>

using namespace drav;

namespace {

const QDate kClosing(2026, 3, 31);

// The current database is the fixture's and the new one, named in "fromdb.txt", is of the other kind and made
// by the program with its default rows: SQLite to PostgreSQL and PostgreSQL to SQLite.
class YearClosingTest : public YearEndTest {
protected:
    void SetUp() override
    {
        YearEndTest::SetUp();
        const ConnectionSpec newYear = freshDatabase(
            kind() == DbKind::Sqlite ? DbKind::Postgres : DbKind::Sqlite, QStringLiteral("newyear"));
        writeConnectionFile(connectionFilePath(QString::fromLatin1(kExportConnFileName)), newYear);
        next = openFromDb(conn());
        defaultLedgers = int(scalarIn(*next, QStringLiteral("select count(*) from client")));
    }
    void TearDown() override
    {
        next.reset();
        third.reset();
        YearEndTest::TearDown();
    }

    // Items kept per batch and not, purchases with their details, sales on and after the closing day, a
    // cancelled row, an "X" row, a sale return without purchase and an item missing from the master; the
    // ledgers with vouchers on both sides of the day and an opening balance.
    void fillShop()
    {
        addItem(QStringLiteral("A"), QStringLiteral("Amoxy 250"), QStringLiteral("Y"), 5, 10);
        addItem(QStringLiteral("B"), QStringLiteral("Bandage"), QStringLiteral("N"), 7, 6);
        addBill(QStringLiteral("P1"), QStringLiteral("PU"), QStringLiteral("R"), at(2025, 4, 10),
                {{.icode = "A",
                  .batch = "B1",
                  .qty = 100,
                  .ri = "R",
                  .rate = 4,
                  .mrp = 12,
                  .packing = 10,
                  .expiry = at(2027, 6, 30)},
                 {.icode = "A",
                  .batch = "B2",
                  .qty = 10,
                  .ri = "R",
                  .rate = 3,
                  .mrp = 9,
                  .packing = 2,
                  .expiry = at(2027, 1, 31)},
                 {.icode = "A", .batch = "B1", .qty = 7, .ri = "X", .rate = 4},
                 {.icode = "Z", .batch = "", .qty = 3, .ri = "R", .rate = 2}});
        addBill(QStringLiteral("P2"), QStringLiteral("PU"), QStringLiteral("R"), at(2025, 6, 10),
                {{.icode = "A",
                  .batch = "B1",
                  .qty = 20,
                  .ri = "R",
                  .rate = 4.5,
                  .mrp = 13,
                  .packing = 12,
                  .expiry = at(2027, 9, 30)}});
        // An older release's SQLite file held half a pack in the whole-number column, which the row writer
        // now refuses: the closing meets it as that release left it.
        if (kind() == DbKind::Sqlite)
            conn().execute(
                QStringLiteral("update billtr set packing = 2.5 where billno = 'P1' and codefld1 = 'B2'"));
        addBill(QStringLiteral("R1"), QStringLiteral("SR"), QStringLiteral(""), at(2025, 8, 1),
                {{.icode = "B", .batch = "", .qty = 4, .ri = "R", .rate = 9}});
        addBill(QStringLiteral("S0"), QStringLiteral("SA"), QStringLiteral(""), at(2025, 12, 1),
                {{.icode = "A", .batch = "B1", .qty = 50, .cancel = "Y"}});
        addBill(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral(""), at(2026, 3, 31, 23, 59, 30),
                {{.icode = "A", .batch = "B1", .qty = 30}});
        addBill(QStringLiteral("S2"), QStringLiteral("SA"), QStringLiteral(""), at(2026, 4, 1),
                {{.icode = "A", .batch = "B1", .qty = 5}});

        addLedger(QStringLiteral("D1"));
        addLedger(QStringLiteral("SALES"), QStringLiteral("INCOME"));
        addLedger(QStringLiteral("Z0"));
        addLedger(QStringLiteral("K1"));
        conn().execute(QStringLiteral("update client set opbal = 200, opbaldc = 'D' where code = 'K1'"));
        test::expectQuiet(refreshOpBalances(QStringLiteral("CLIENT"), true, &conn()));
        addVoucher(QStringLiteral("S1"), QStringLiteral("SA"), at(2026, 1, 10), QStringLiteral("D1"),
                   QStringLiteral("SALES"), 1000);
        addVoucher(QStringLiteral("V2"), QStringLiteral("RC"), at(2026, 3, 31, 23, 59, 30),
                   QStringLiteral("CASH"), QStringLiteral("D1"), 2500);
        addVoucher(QStringLiteral("V3"), QStringLiteral("JV"), at(2026, 2, 1), QStringLiteral("Z0"),
                   QStringLiteral("SALES"), 40);
        addVoucher(QStringLiteral("V4"), QStringLiteral("JV"), at(2026, 2, 2), QStringLiteral("SALES"),
                   QStringLiteral("Z0"), 40);
        addVoucher(QStringLiteral("S2"), QStringLiteral("SA"), at(2026, 4, 1), QStringLiteral("D1"),
                   QStringLiteral("SALES"), 300);
    }

    std::unique_ptr<Connection> next;
    std::unique_ptr<Connection> third; // the year after next, of the current database's kind
    int defaultLedgers = 0;
};

// The whole closing: the opening stock per item and batch equals the old stock at the closing day, so the
// stock as of any later day is the same in both databases; every ledger's opening balance is its old
// balance at the day, posted as vouchers, so every balance is the same too; the bills after the day go over
// and those on it stay behind. A second closing into the same database is refused.
TEST_P(YearClosingTest, CarriesStockAndBalancesAndCopiesTheNewYear)
{
    fillShop();
    YearClosing closing(conn(), *next);
    EXPECT_TRUE(closing.run(kClosing).done);

    EXPECT_EQ(stockOf(*next, QDate(2026, 4, 5)), stockOf(conn(), QDate(2026, 4, 5)));
    EXPECT_EQ(stockOf(*next, kClosing), stockOf(conn(), kClosing));
    test::expectQuiet(updLedgerBalances(QStringLiteral("CLIENT"), true, &conn()));
    EXPECT_EQ(ledgerBalances(*next), ledgerBalances(conn()));

    struct Expected {
        const char *icode, *batch;
        double qty, rate, mrp, packing;
        QDate expiry;
        const char *desc;
        double worth;
    };
    // B1: 100 + 20 - 30, the latest purchase's details and the highest purchase rate; B2: one purchase,
    // packing 2.5 written as 2; B: no purchase, so the master's rate and packing, no MRP and no expiry; Z:
    // not in the master. Each is worth its quantity at its item's last purchase (A's P2 at 4.5, B2 included),
    // or the master's rate for B, never bought.
    const Expected expected[] = {
        {"A", "B1", 90, 4.5, 13, 12, QDate(2027, 9, 30), "Amoxy 250", 405},
        {"A", "B2", 10, 3, 9, 2, QDate(2027, 1, 31), "Amoxy 250", 45},
        {"B", "", 4, 7, 0, 6, QDate(), "Bandage", 28},
        {"Z", "", 3, 2, 0, 0, QDate(), "", 6},
    };
    SqlResult r = next->run(QStringLiteral("select icode, codefld1, qty, rate, MRP, packing, expdt, "
                                           "\"desc\", billno, RI, \"date\", amt, username "
                                           "from billtr where tc = 'CO' order by icode, codefld1"));
    int i = 0;
    while (r.next()) {
        ASSERT_LT(i, 4);
        const Expected &e = expected[i++];
        EXPECT_EQ(toText(r.value(0)).trimmed(), QLatin1String(e.icode));
        EXPECT_EQ(toText(r.value(1)).trimmed(), QLatin1String(e.batch));
        EXPECT_DOUBLE_EQ(toNumber(r.value(2)), e.qty) << e.icode << e.batch;
        EXPECT_DOUBLE_EQ(toNumber(r.value(3)), e.rate) << e.icode << e.batch;
        EXPECT_DOUBLE_EQ(toNumber(r.value(4)), e.mrp) << e.icode << e.batch;
        EXPECT_DOUBLE_EQ(toNumber(r.value(5)), e.packing) << e.icode << e.batch;
        EXPECT_EQ(r.value(6).isNull() ? QDate() : toDateTime(r.value(6)).date(), e.expiry) << e.icode;
        EXPECT_EQ(toText(r.value(7)), QLatin1String(e.desc));
        EXPECT_EQ(toText(r.value(8)).trimmed(), QLatin1String(e.icode));
        EXPECT_EQ(toText(r.value(9)), QLatin1String("R"));
        EXPECT_EQ(toDateTime(r.value(10)).date(), QDate(1900, 1, 1));
        EXPECT_DOUBLE_EQ(toNumber(r.value(11)), e.worth) << e.icode << e.batch;
        EXPECT_EQ(toText(r.value(12)).trimmed(), QLatin1String("MGR"));
    }
    EXPECT_EQ(i, 4);

    // Opening balances as the old trial balance at the day: D1 1000 - 2500, Z0 nets to 0, K1 its opening.
    const auto opening = [this](const char *code) {
        SqlResult o = next->run(QStringLiteral("select opbal, opbaldc from client where code = ?"),
                                {QString::fromLatin1(code)});
        return o.next() ? QStringLiteral("%1 %2").arg(toNumber(o.value(0))).arg(toText(o.value(1)))
                        : QStringLiteral("<none>");
    };
    EXPECT_EQ(opening("D1"), QStringLiteral("1500 C"));
    EXPECT_EQ(opening("Z0"), QStringLiteral("0 D"));
    EXPECT_EQ(opening("K1"), QStringLiteral("200 D"));
    EXPECT_GT(scalarIn(*next, QStringLiteral("select count(*) from accounts where tc = 'OP'")), 0);

    EXPECT_EQ(scalarIn(*next, QStringLiteral("select count(*) from bill")), 1);
    EXPECT_EQ(scalarIn(*next, QStringLiteral("select count(*) from bill where billno = 'S2'")), 1);
    EXPECT_EQ(scalarIn(*next, QStringLiteral("select count(*) from billhd")), 1);
    EXPECT_EQ(scalarIn(*next, QStringLiteral("select count(*) from billhd where billno = 'S2'")), 1);
    EXPECT_EQ(scalarIn(*next, QStringLiteral("select count(*) from billtr where tc <> 'CO'")), 1);
    EXPECT_TRUE(closing.log().contains(QStringLiteral("Records exported to table : BILL.")));
    EXPECT_EQ(scalarIn(*next, QStringLiteral("select count(*) from item_Batch_Detail where icode = 'A'")), 2);

    const double coRows = scalarIn(*next, QStringLiteral("select count(*) from billtr where tc = 'CO'"));
    YearClosing again(conn(), *next);
    EXPECT_THROW(again.run(kClosing), AppError);
    EXPECT_THROW(again.carryStock(kClosing), AppError);
    EXPECT_EQ(scalarIn(*next, QStringLiteral("select count(*) from billtr where tc = 'CO'")), coRows);
}

// Two closings, year 1 into 2 and 2 into 3, each into the other kind and back: the bills and ledgers go over
// as they are but for the opening balances; a batch last bought in an earlier year keeps its purchase in
// the batch table (rebuilt or not) and the batch list, and its rate in the next opening stock and the stock
// valuation, even where the item master has none.
TEST_P(YearClosingTest, TwoClosingsCarryWhatTheYearsHeld)
{
    const QDate secondClosing(2027, 3, 31);
    addItem(QStringLiteral("A"), QStringLiteral("Amoxy 250"), QStringLiteral("Y"), 5, 10);
    addItem(QStringLiteral("C"), QStringLiteral("Cetriz"), QStringLiteral("Y"), 0, 1);
    addBill(QStringLiteral("P1"), QStringLiteral("PU"), QStringLiteral("R"), at(2025, 4, 10),
            {{.icode = "A",
              .batch = "B1",
              .qty = 100,
              .ri = "R",
              .rate = 4,
              .mrp = 12,
              .packing = 10,
              .expiry = at(2027, 6, 30)},
             {.icode = "C",
              .batch = "K1",
              .qty = 50,
              .ri = "R",
              .rate = 8,
              .mrp = 20,
              .packing = 1,
              .expiry = at(2028, 1, 31)}});
    addBill(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral(""), at(2025, 9, 1),
            {{.icode = "A", .batch = "B1", .qty = 30}});
    // The second year: A's new batch bought, C sold.
    addBill(QStringLiteral("P3"), QStringLiteral("PU"), QStringLiteral("R"), at(2026, 6, 1),
            {{.icode = "A",
              .batch = "B2",
              .qty = 10,
              .ri = "R",
              .rate = 6,
              .mrp = 15,
              .packing = 10,
              .expiry = at(2028, 3, 31)}});
    addBill(QStringLiteral("S3"), QStringLiteral("SA"), QStringLiteral(""), at(2026, 8, 1),
            {{.icode = "C", .batch = "K1", .qty = 20}});
    // Bills keep the name they were saved with, not their ledger's.
    test::rows::client(QStringLiteral("CUS3")).name("Ledger CUS3").grp("DEBTOR").insert(conn());
    test::rows::bill(QStringLiteral("CR1"), QStringLiteral("SA"))
        .date(at(2026, 5, 1))
        .acode("CUS3")
        .name("Party CUS3")
        .insert(conn());
    test::rows::bill(QStringLiteral("CB1"), QStringLiteral("SA"))
        .date(at(2027, 5, 1))
        .acode("CASH")
        .name("Party CASH")
        .insert(conn());
    addVoucher(QStringLiteral("CR1"), QStringLiteral("SA"), at(2025, 5, 1), QStringLiteral("CUS3"),
               QStringLiteral("SALE"), 250);

    ASSERT_TRUE(YearClosing(conn(), *next).run(kClosing).done);
    third = Connection::open(freshDatabase(kind(), QStringLiteral("thirdyear")));
    ASSERT_TRUE(YearClosing(*next, *third).run(secondClosing).done);

    struct Year {
        const char *name;
        Connection *db;
    };
    for (const Year &y : {Year{"second year", next.get()}, Year{"third year", third.get()}}) {
        SCOPED_TRACE(y.name);
        SqlResult b = y.db->run(
            QStringLiteral("select billno, name from bill where billno in ('CB1', 'CR1') order by billno"));
        QStringList names;
        while (b.next())
            names << toText(b.value(0)).trimmed() + QLatin1Char(' ') + toText(b.value(1)).trimmed();
        b.finish();
        EXPECT_EQ(names.join(QLatin1String(", ")), y.db == next.get()
                                                       ? QStringLiteral("CB1 Party CASH, CR1 Party CUS3")
                                                       : QStringLiteral("CB1 Party CASH"));
        SqlResult l = y.db->run(QStringLiteral("select grp, sgrp, name from client where code = 'CHALRECV'"));
        ASSERT_TRUE(l.next());
        EXPECT_EQ(toText(l.value(0)).trimmed() + QLatin1Char('/') + toText(l.value(1)).trimmed() +
                      QLatin1Char('/') + toText(l.value(2)).trimmed(),
                  QStringLiteral("CHALSALE/CHALRECV/Challan Receive A/C"));
        l.finish();
        EXPECT_EQ(scalarIn(*y.db, QStringLiteral("select opbal from client where code = 'CUS3'")), 250);
        EXPECT_EQ(scalarIn(*y.db, QStringLiteral("select balance from client where code = 'CUS3'")), 250);
    }

    // What each batch was last bought at, on which bill and day, whichever year: in the batch table as the
    // closing leaves it and as the program's own rebuild of it gives it later in the year, and in the list
    // a clerk picks a batch from.
    struct Batch {
        const char *icode, *batch;
        double qty, prate;
        const char *bill;
        QDate bought;
    };
    const Batch batches[] = {
        {"A", "B1", 70, 4, "P1", QDate(2025, 4, 10)},
        {"A", "B2", 10, 6, "P3", QDate(2026, 6, 1)},
        {"C", "K1", 30, 8, "P1", QDate(2025, 4, 10)},
    };
    const auto expectBatches = [&batches](Connection &db) {
        for (const Batch &e : batches) {
            const QString what = QStringLiteral("%1/%2").arg(QLatin1String(e.icode), QLatin1String(e.batch));
            SCOPED_TRACE(what.toStdString());
            SqlResult d = db.run(QStringLiteral("select qty, prate, pbillno, purdate from item_Batch_Detail "
                                                "where icode = ? and Batchno = ?"),
                                 {QString::fromLatin1(e.icode), QString::fromLatin1(e.batch)});
            ASSERT_TRUE(d.next());
            EXPECT_DOUBLE_EQ(toNumber(d.value(0)), e.qty);
            EXPECT_DOUBLE_EQ(toNumber(d.value(1)), e.prate);
            EXPECT_EQ(toText(d.value(2)).trimmed(), QLatin1String(e.bill));
            EXPECT_EQ(d.value(3).isNull() ? QDate() : toDateTime(d.value(3)).date(), e.bought);
            d.finish();

            QList<ItemBatch> listed;
            getBatchStock(listed, QString::fromLatin1(e.icode), {}, {}, std::nullopt, &db);
            const auto b = std::find_if(listed.cbegin(), listed.cend(), [&e](const ItemBatch &l) {
                return l.batchNo == QLatin1String(e.batch);
            });
            ASSERT_NE(b, listed.cend());
            EXPECT_DOUBLE_EQ(b->bal, e.qty);
            EXPECT_DOUBLE_EQ(b->purchaseRate, e.prate);
            EXPECT_EQ(b->purchaseBillNo, QLatin1String(e.bill));
            EXPECT_EQ(b->purchaseDate.date(), e.bought);
        }
    };
    for (const Year &y : {Year{"second year", next.get()}, Year{"third year", third.get()}}) {
        SCOPED_TRACE(y.name);
        expectBatches(*y.db);
        rebuildBatchDetail(y.db);
        SCOPED_TRACE("the batch table rebuilt");
        expectBatches(*y.db);
    }

    // The third year opens with the second's closing stock at what it was worth then under Last Purchase:
    // A's 70 + 10 at its last purchase's 6 (B2 on P3), C's 30 at the 8 it was carried in at, though each
    // batch keeps the rate it was bought at.
    EXPECT_EQ(stockOf(*third, secondClosing), stockOf(*next, secondClosing));
    const double opening = 80 * 6 + 30 * 8;
    EXPECT_DOUBLE_EQ(scalarIn(*third, QStringLiteral("select sum(amt) from billtr where tc = 'CO'")),
                     opening);
    // The stock valuation of the third year's first day is that opening stock, and so is the second year's
    // closing valuation: C, never bought in the second year, at the rate it was carried in at, not its
    // master's 0.
    for (ValuationBasis basis : {ValuationBasis::LastPurchase, ValuationBasis::AverageRate}) {
        SCOPED_TRACE(basisText(basis).toStdString());
        EXPECT_DOUBLE_EQ(valueStock(basis, secondClosing, third.get()), opening);
        const StockValuationResult second = valuateStock({.asOn = secondClosing, .basis = basis}, next.get());
        ASSERT_GE(second.rowOf(QStringLiteral("C")), 0);
        EXPECT_DOUBLE_EQ(second.rows.at(second.rowOf(QStringLiteral("C"))).value,
                         scalarIn(*third, QStringLiteral("select sum(amt) from billtr where tc = 'CO' and "
                                                         "icode = 'C'")));
    }
}

// Batch codes compare ignoring case, as text does everywhere: "c1" and "C1" of one item are one batch,
// carried as one opening row with the summed stock and the details of its latest receipt, on both kinds.
TEST_P(YearClosingTest, BatchesThatDifferInCaseAreOneBatch)
{
    addItem(QStringLiteral("A"), QStringLiteral("Amoxy 250"), QStringLiteral("Y"), 5, 10);
    addBill(QStringLiteral("P1"), QStringLiteral("PU"), QStringLiteral("R"), at(2025, 5, 1),
            {{.icode = "A",
              .batch = "c1",
              .qty = 10,
              .ri = "R",
              .rate = 4,
              .mrp = 12,
              .packing = 10,
              .expiry = at(2027, 1, 31)}});
    addBill(QStringLiteral("P2"), QStringLiteral("PU"), QStringLiteral("R"), at(2025, 6, 1),
            {{.icode = "A",
              .batch = "C1",
              .qty = 5,
              .ri = "R",
              .rate = 4.5,
              .mrp = 14,
              .packing = 12,
              .expiry = at(2027, 6, 30)}});
    addBill(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral(""), at(2025, 7, 1),
            {{.icode = "A", .batch = "c1", .qty = 3}});

    const QList<ClosingStockRow> stock = closingStock(conn(), kClosing);
    ASSERT_EQ(stock.size(), 1);
    EXPECT_EQ(stock[0].batch.toUpper(), QLatin1String("C1"));
    EXPECT_DOUBLE_EQ(stock[0].qty, 12);
    EXPECT_EQ(stock[0].receipts, 2);

    EXPECT_TRUE(YearClosing(conn(), *next).run(kClosing).done);
    SqlResult r =
        next->run(QStringLiteral("select codefld1, qty, rate, MRP, packing, expdt from billtr where "
                                 "tc = 'CO'"));
    ASSERT_TRUE(r.next());
    EXPECT_EQ(toText(r.value(0)).toUpper(), QLatin1String("C1"));
    EXPECT_DOUBLE_EQ(toNumber(r.value(1)), 12);
    EXPECT_DOUBLE_EQ(toNumber(r.value(2)), 4.5);
    EXPECT_DOUBLE_EQ(toNumber(r.value(3)), 14);
    EXPECT_DOUBLE_EQ(toNumber(r.value(4)), 12);
    EXPECT_EQ(toDateTime(r.value(5)).date(), QDate(2027, 6, 30));
    EXPECT_FALSE(r.next());
}

// Each refusal comes before any write: the new database keeps its default ledgers and holds no copied row.
TEST_P(YearClosingTest, RefusalsLeaveTheNewDatabaseAsItWas)
{
    fillShop();
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QString message;
    };
    const Case cases[] = {
        {"a bill in the new database", [this] { test::rows::bill("X1", "SA").insert(*next); },
         QStringLiteral("Table BILL has 1 records for close year we need a fresh database ")},
        {"a blank ledger code",
         [this] {
             conn().execute(
                 QStringLiteral("insert into accounts (billno, tc, vdate, acode, drcr, amt) values "
                                "('J9', 'JV', ?, '', 'D', 50)"),
                 {at(2026, 3, 1)});
         },
         QStringLiteral(" Data can't be transfered since balance of 50 is against blank ledger code, Please "
                        "first remove this ledger code from here before proceeding ")},
        {"an unknown ledger code",
         [this] {
             conn().execute(
                 QStringLiteral("insert into accounts (billno, tc, vdate, acode, drcr, amt) values "
                                "('J9', 'JV', ?, 'GHOST', 'C', 75)"),
                 {at(2026, 3, 1)});
         },
         QStringLiteral(
             " Data can't be transfered since balance of -75 is against ledger code GHOST which "
             "does't exist in ledger account, Please first remove this ledger code from here before "
             "proceeding ")},
        {"a column the program does not know",
         [this] { next->execute(QStringLiteral("alter table igroup add column oddcol integer")); },
         structureMessage(QStringLiteral("IGROUP"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        conn().execute(QStringLiteral("delete from accounts where billno = 'J9'"));
        c.arrange();
        next->clearStatementCache();
        YearClosing closing(conn(), *next);
        try {
            const Outcome ran = closing.run(kClosing);
            ADD_FAILURE() << "not refused, done: " << ran.done;
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(scalarIn(*next, QStringLiteral("select count(*) from client")), defaultLedgers);
        EXPECT_EQ(scalarIn(*next, QStringLiteral("select count(*) from billtr")), 0);
        EXPECT_EQ(scalarIn(*next, QStringLiteral("select count(*) from item")), 0);
        next->execute(QStringLiteral("delete from bill"));
    }
}

// A table of the new database with its columns in another order, or lacking some, is filled by name; a
// row that the new database refuses undoes the whole closing.
TEST_P(YearClosingTest, ColumnsMatchByNameAndARefusedRowUndoesTheRun)
{
    fillShop();
    conn().execute(QStringLiteral("insert into igroup (code, name, ordno) values ('G1', 'Tablets', 3)"));
    next->execute(QStringLiteral("drop table igroup"));
    next->execute(QStringLiteral("create table igroup (ordno integer, name varchar(50), code varchar(10) not "
                                 "null primary key)"));
    next->clearStatementCache();
    YearClosing closing(conn(), *next);
    EXPECT_TRUE(closing.run(kClosing).done);
    SqlResult g = next->run(QStringLiteral("select code, name, ordno from igroup"));
    ASSERT_TRUE(g.next());
    EXPECT_EQ(toText(g.value(0)).trimmed(), QLatin1String("G1"));
    EXPECT_EQ(toText(g.value(1)), QLatin1String("Tablets"));
    EXPECT_EQ(toNumber(g.value(2)), 3);
    g.finish();

    // A second new database whose item table refuses a name that two items share.
    const QString path = home() + QStringLiteral("/second.db");
    {
        auto fresh = Connection::open({DbKind::Sqlite, path});
        test::expectQuiet(upgradeSchema(*fresh));
        createDefaultData(fresh.get());
        fresh->execute(QStringLiteral("create unique index item_name_once on item (name)"));
    }
    addItem(QStringLiteral("A2"), QStringLiteral("Amoxy 250"), QStringLiteral("Y"), 5, 10);
    auto second = Connection::open({DbKind::Sqlite, path});
    const int ledgers = int(scalarIn(*second, QStringLiteral("select count(*) from client")));
    YearClosing refused(conn(), *second);
    try {
        const Outcome ran = refused.run(kClosing);
        ADD_FAILURE() << "the refused row went unnoticed, done: " << ran.done;
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Table ITEM, row"))) << e.message().toStdString();
    }
    EXPECT_EQ(scalarIn(*second, QStringLiteral("select count(*) from client")), ledgers);
    EXPECT_EQ(scalarIn(*second, QStringLiteral("select count(*) from igroup where code = 'G1'")), 0);
    EXPECT_EQ(scalarIn(*second, QStringLiteral("select count(*) from billtr")), 0);
}

// Another PC posts in the new year's database meanwhile and holds its books: carrying the ledgers waits for
// the books before it sets any ledger's opening, so it never holds a ledger row that PC's posting waits for.
// The new year's database is PostgreSQL when the current one is SQLite; SQLite lets one writer in at a time.
TEST_P(YearClosingTest, TheNewYearsLedgersWaitForTheBooksLock)
{
    if (kind() != DbKind::Sqlite)
        GTEST_SKIP() << "the new year's SQLite database lets one writer in at a time";
    fillShop();
    for (const char *code : {"D1", "SALES", "Z0", "K1"})
        test::rows::client(QString::fromLatin1(code)).name("x").grp("DEBTOR").insert(*next);
    const BooksWait w = whileBooksHeld([this] { return openFromDb(conn()); }, QStringLiteral("D1"),
                                       [this] {
                                           auto own = Connection::open(connSpec());
                                           app().conn = own.get();
                                           auto newYear = openFromDb(*own);
                                           YearClosing closing(*own, *newYear);
                                           return closing.carryLedgers(kClosing).outcome.done ? 0 : 2;
                                       });
    EXPECT_TRUE(w.ledgerFree) << "a ledger's opening was set before the books were locked";
    EXPECT_EQ(w.exitCode, 0);
    EXPECT_EQ(scalarIn(*next, QStringLiteral("select opbal from client where code = 'D1'")), 1500);
}

// The two steps alone: the ledgers can be set again with the same outcome, the stock only once.
TEST_P(YearClosingTest, StepsAloneWriteOnce)
{
    fillShop();
    YearClosing closing(conn(), *next);
    // The new database's ledgers do not yet hold D1: the step stops before any ledger is set.
    EXPECT_THROW(closing.carryLedgers(kClosing), AppError);
    EXPECT_EQ(scalarIn(*next, QStringLiteral("select count(*) from accounts where tc = 'OP'")), 0);
    for (const char *code : {"D1", "SALES", "Z0", "K1"})
        test::rows::client(QString::fromLatin1(code)).name("x").grp("DEBTOR").insert(*next);
    // Without the difference ledger the opening vouchers are refused: the step says why and sets nothing.
    app().tun.put({QStringLiteral("sygnopbalac"), QString(), QStringLiteral("NODIFF")});
    const YearClosing::CarriedLedgers refused = closing.carryLedgers(kClosing);
    app().tun.put({QStringLiteral("sygnopbalac"), QString(), QStringLiteral("DIFFOPBA")});
    EXPECT_FALSE(refused.outcome.done);
    EXPECT_EQ(test::noticeTexts(refused.outcome),
              QStringList{QStringLiteral("The ledger code NODIFF  does not exist in ledgers")});
    EXPECT_EQ(scalarIn(*next, QStringLiteral("select count(*) from accounts where tc = 'OP'")), 0);
    EXPECT_EQ(scalarIn(*next, QStringLiteral("select coalesce(opbal, 0) from client where code = 'D1'")), 0);
    EXPECT_TRUE(closing.carryLedgers(kClosing).outcome.done);
    EXPECT_GT(closing.carryLedgers(kClosing).ledgers, 0);
    EXPECT_EQ(scalarIn(*next, QStringLiteral("select opbal from client where code = 'D1'")), 1500);
    EXPECT_EQ(
        scalarIn(*next, QStringLiteral("select count(*) from accounts where tc = 'OP' and acode = 'D1'")), 1);

    EXPECT_EQ(closing.carryStock(kClosing), 4);
    EXPECT_THROW(closing.carryStock(kClosing), AppError);
    EXPECT_EQ(scalarIn(*next, QStringLiteral("select count(*) from billtr where tc = 'CO'")), 4);
}

} // namespace

DRAV_DB_TEST_KINDS(YearClosingTest);
