#include "StockFixture.h"

#include "core/AppError.h"
#include "core/schema/Schema.h"
#include "stock/BatchDetail.h"
#include "stock/BatchStock.h"
#include "stock/BillItems.h"
#include "stock/ItemBalance.h"
#include "stock/KeptStockInternal.h"
#include "stock/StockAsOn.h"
#include "stock/StockSign.h"
#include "support/Rows.h"

#include <cmath>

using namespace drav;
using namespace drav::test;

class BillItemsTest : public StockTest {};

TEST_P(BillItemsTest, EditingASaleMovesOnlyTheDifference)
{
    save({row("S1", "SA", "A1", "I", 5)});
    EXPECT_DOUBLE_EQ(balance("A1"), -5);
    save({row("S1", "SA", "A1", "I", 3)}, false);
    EXPECT_DOUBLE_EQ(balance("A1"), -3);
    save({row("S1", "SA", "A1", "I", 3)}, false);
    EXPECT_DOUBLE_EQ(balance("A1"), -3);
    EXPECT_EQ(billtrRows("S1", "SA"), 1);
    // A document saved again with nothing left to move ends with no stock effect.
    save({row("S1", "SA", "A1", "I", 0)}, false);
    EXPECT_DOUBLE_EQ(balance("A1"), 0);
}

TEST_P(BillItemsTest, ThreeQuantitiesAndDirections)
{
    BillItemRow in = row("P1", "PU", "A1", "R", 10);
    in.qty2 = 2;
    in.qty3 = 0.5;
    BillItemRow x = row("P1", "PU", "B2", "X", 7);
    BillItemRow o = row("P1", "PU", "B2", "O", 7);
    BillItemRow twice = row("P1", "PU", "A1", "S", 4);
    save({in, x, o, twice});
    EXPECT_DOUBLE_EQ(balance("A1"), 14);
    EXPECT_DOUBLE_EQ(balance("A1", "balance2"), 2);
    EXPECT_DOUBLE_EQ(balance("A1", "balance3"), 0.5);
    EXPECT_DOUBLE_EQ(balance("B2"), 0);
    EXPECT_EQ(billtrRows("P1", "PU"), 4);

    // Rows under "OS" are replaced but never move stock.
    save({row("O1", "OS", "A1", "R", 9)});
    save({row("O1", "OS", "A1", "R", 2)}, false);
    EXPECT_DOUBLE_EQ(balance("A1"), 14);
    EXPECT_EQ(billtrRows("O1", "OS"), 1);
}

TEST_P(BillItemsTest, ColumnsWrittenPerRow)
{
    BillItemRow a = row("S2", "sa", "A1", " i ", 1);
    a.isFree = true;
    BillItemRow blank = row("S2", "SA", "  ", "I", 1);
    rows::item(QStringLiteral("ZZ9")).insert(conn());
    BillItemRow missing = row("S2X", "PU", "ZZ9", "R", 6); // its own bill number, the first row's code
    missing.voucherType = QStringLiteral("GST");
    const QString tc = saveBillItems({a, blank, missing}, true);
    EXPECT_EQ(tc, "SA");
    SqlResult q = conn().run(
        "SELECT billno, tc, sno, ri, isfree, unit, igrp, username, vchrtype FROM billtr ORDER BY sno");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toString(), "I");
    EXPECT_EQ(q.value(4).toString(), "Y");
    EXPECT_EQ(q.value(5).toString().trimmed(), "NOS");
    EXPECT_EQ(q.value(6).toString().trimmed(), "G1");
    EXPECT_EQ(q.value(7).toString().trimmed(), "TESTER");
    EXPECT_TRUE(q.value(8).isNull());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), "S2X");
    EXPECT_EQ(q.value(1).toString(), "SA");
    EXPECT_EQ(q.value(2).toInt(), 3);
    EXPECT_TRUE(q.value(5).toString().trimmed().isEmpty());
    EXPECT_EQ(q.value(8).toString().trimmed(), "GST");
    EXPECT_FALSE(q.next());
    q.finish();
    EXPECT_DOUBLE_EQ(balance("A1"), -1);
    QList<BillItemRow> none;
    EXPECT_THROW(saveBillItems(none, true), AppError);
}

TEST_P(BillItemsTest, OpeningStockIsOneDocumentPerItem)
{
    save({row("OPA", "CO", "A1", "R", 10, "B1"), row("OPA", "CO", "A1", "R", 5, "B2")});
    save({row("OPB", "CO", "A1", "R", 7, "B1")}, true);
    EXPECT_DOUBLE_EQ(balance("A1"), 7);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM billtr WHERE tc = 'CO'"), 1);
    EXPECT_EQ(scalar("SELECT qty FROM item_Batch_Detail WHERE icode = 'A1' AND Batchno = 'B1'"), 7);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM item_Batch_Detail WHERE Batchno = 'B2'"), 0);
}

TEST_P(BillItemsTest, HistoryIsTakenOnlyForStoredDocuments)
{
    save({row("S3", "SA", "A1", "I", 5)}, true);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM billtr_History"), 0);
    save({row("S3", "SA", "A1", "I", 2)}, false);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM billtr_History WHERE billno = 'S3' AND tc = 'SA'"), 1);
    EXPECT_EQ(scalar("SELECT qty FROM billtr_History WHERE billno = 'S3'"), 5);
}

// The C++ rule on the marks a form passes, the balance moved by the save and the SQL factor over the rows
// it stored agree on every mark; the marks are stored trimmed and in capitals.
TEST_P(BillItemsTest, OneStockRuleEverywhere)
{
    const char *ris[] = {"R", "S", "I", "X", "O", "", nullptr, "r", " R"};
    const char *cancels[] = {nullptr, "", "N", "Y", "y"};
    int n = 0;
    for (const char *ri : ris) {
        for (const char *cancel : cancels) {
            const QString bill = QStringLiteral("K%1").arg(++n);
            BillItemRow r = row(bill, "SA", "A1", ri ? QString::fromLatin1(ri) : QString(), 3);
            r.cancelMark = cancel ? QString::fromLatin1(cancel) : QString();
            const int sign = stockSign(r.stockMark, r.cancelMark, QStringLiteral("SA"), false);
            const std::string what = QStringLiteral("RI '%1' cancel '%2'")
                                         .arg(ri ? ri : "NULL", cancel ? cancel : "NULL")
                                         .toStdString();

            const double before = balance("A1");
            save({r});
            EXPECT_EQ(balance("A1") - before, 3 * sign) << what;
            const QString sum =
                QStringLiteral("SELECT SUM(qty * %1) FROM billtr WHERE billno = ? AND tc = 'SA'");
            EXPECT_EQ(scalar(sum.arg(stockSignSql()), {bill}), 3 * sign) << what;
            EXPECT_EQ(scalar(sum.arg(stockSignSql("r")), {bill}), sign > 0 ? 3 : 0) << what;
            EXPECT_EQ(scalar(sum.arg(stockSignSql(" I ")), {bill}), sign < 0 ? 3 : 0) << what;
            SqlResult q = conn().run("SELECT ri, \"cancel\" FROM billtr WHERE billno = ?", {bill});
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), normalizedMark(r.stockMark)) << what;
            EXPECT_EQ(q.value(1).toString(), normalizedMark(r.cancelMark)) << what;
        }
    }
    EXPECT_TRUE(stockSignSql("X").isEmpty());
}

// A row that fails half-way leaves the stored rows, the balances and the batch table as they were, and
// the caller's transaction goes on.
TEST_P(BillItemsTest, AFailingRowLeavesEverythingAsItWas)
{
    if (kind() == DbKind::Sqlite) {
        conn().execute("CREATE TRIGGER t_fail BEFORE INSERT ON billtr WHEN NEW.icode = 'BAD' "
                       "BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    } else {
        conn().execute("CREATE FUNCTION f_fail() RETURNS trigger AS $$ BEGIN IF NEW.icode = 'BAD' THEN "
                       "RAISE EXCEPTION 'injected failure'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        conn().execute(
            "CREATE TRIGGER t_fail BEFORE INSERT ON billtr FOR EACH ROW EXECUTE FUNCTION f_fail()");
    }
    addItem("BAD");
    save({row("S5", "SA", "A1", "I", 5, "B1"), row("S5", "SA", "B2", "I", 2, "B7")});
    const QStringList batchesBefore = batchTable();
    {
        Transaction outer(conn());
        conn().execute("UPDATE item SET name = 'changed' WHERE code = 'A1'");
        EXPECT_THROW(save({row("S5", "SA", "A1", "I", 1, "B1"), row("S5", "SA", "B2", "I", 9, "B9"),
                           row("S5", "SA", "BAD", "I", 1)},
                          false),
                     AppError);
        outer.commit();
    }
    EXPECT_DOUBLE_EQ(balance("A1"), -5);
    EXPECT_DOUBLE_EQ(balance("B2"), -2);
    EXPECT_DOUBLE_EQ(balance("BAD"), 0);
    EXPECT_EQ(scalar("SELECT SUM(qty) FROM billtr WHERE billno = 'S5'"), 7);
    EXPECT_EQ(batchTable(), batchesBefore);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM item WHERE name = 'changed'"), 1);
}

// After saves, edits, cancellations and deletions the kept tables equal what the rebuilds give.
TEST_P(BillItemsTest, KeptBalancesEqualTheRebuilds)
{
    addItem("a3"); // a lower-case code is an item like any other
    BillItemRow pu1 = row("P1", "PU", "A1", "R", 10, "B1");
    pu1.mrp = 25.5;
    pu1.packing = 10;
    pu1.rpack = 200;
    pu1.expiryDate = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    pu1.rate = 7.125;
    BillItemRow pu2 = row("P1", "PU", "A3", "R", 4.5, "C1");
    save({pu1, pu2, row("P1", "PU", "B2", "R", 3, "B1")});
    save({row("S1", "SA", "A1", "I", 4, "B1"), row("S1", "SA", "a3", "I", 1.25, "C1")});
    save({row("S2", "SA", "A1", "I", 6, "B1")});        // empties B1
    save({row("S2", "SA", "A1", "I", 5, "B1")}, false); // edit: 1 back
    BillItemRow cancelled = row("S1", "SA", "A1", "I", 4, "B1");
    cancelled.cancelMark = QStringLiteral("Y");
    save({cancelled, row("S1", "SA", "a3", "I", 1.25, "C1")}, false); // a cancelled row
    save({row("R1", "SR", "B2", "R", 2, "B5")});                      // a return of a new batch
    save({row("C1", "CO", "A1", "R", 2, "B0")});                      // opening stock
    deleteBillItems("S2", "SA");
    deleteBillItems("R1", "sr");

    EXPECT_DOUBLE_EQ(balance("A1"), 12);
    EXPECT_DOUBLE_EQ(balance("A3"), 3.25);
    EXPECT_DOUBLE_EQ(balance("B2"), 3);
    const QStringList kept = batchTable();
    EXPECT_EQ(kept.size(), 4);
    EXPECT_TRUE(kept.filter("|B1|10.000|NOS|25.500|").size() == 1) << kept.join("\n").toStdString();
    rebuildBatchDetail();
    EXPECT_EQ(batchTable(), kept);

    plantStock([this] { conn().execute("UPDATE item SET balance = 999, balance2 = NULL, balance3 = -4"); });
    rows::item("NOROWS").set("balance", 55).insert(conn());
    updItemBalances(true);
    EXPECT_DOUBLE_EQ(balance("A1"), 12);
    EXPECT_DOUBLE_EQ(balance("A3"), 3.25);
    EXPECT_DOUBLE_EQ(balance("B2"), 3);
    EXPECT_DOUBLE_EQ(balance("NOROWS"), 0);
    EXPECT_DOUBLE_EQ(balance("A1", "balance3"), 0);
}

// A new purchase moves the rows its batches have and keeps the higher of each detail, whatever came before
// it into the batch: each case leaves the batch table (its spellings too) as its rebuild gives it.
TEST_P(BillItemsTest, ANewPurchaseAddsToItsBatchesAsTheRebuildWould)
{
    const auto bought = [](const QString &billNo, const QString &batch, double qty, double mrp, int day,
                           const QString &tc = QStringLiteral("PU")) {
        // Each case's bills are its batch's own.
        BillItemRow r = row(billNo + batch, tc, QStringLiteral("A1"), QStringLiteral("R"), qty, batch,
                            QDateTime(QDate(2024, 4, day), QTime(10, 0)));
        r.mrp = mrp;
        r.packing = mrp / 5;
        r.rpack = mrp * 2;
        r.rate = mrp / 2;
        r.expiryDate = QDateTime(QDate(2026, 1, day), QTime(0, 0));
        r.manufactureDate = QDateTime(QDate(2023, 1, day), QTime(0, 0));
        // An opening row carried into the year names the bill its batch was last bought on, numbered
        // before the year's.
        if (tc == QLatin1String("CO")) r.purchaseBillNo = QStringLiteral("P0") + batch;
        return r;
    };
    const auto sold = [](const QString &billNo, const QString &batch, double qty) {
        return row(billNo + batch, QStringLiteral("SA"), QStringLiteral("A1"), QStringLiteral("I"), qty,
                   batch);
    };
    // The purchase bill of each batch as stored, its letters' case kept.
    const auto spellings = [this] {
        QStringList out;
        SqlResult q = conn().run(QStringLiteral("SELECT Batchno, pbillno FROM item_Batch_Detail"));
        while (q.next())
            out << q.value(0).toString().trimmed() + QLatin1Char('|') + q.value(1).toString().trimmed();
        out.sort();
        return out;
    };
    struct Case {
        const char *what;
        QList<QList<BillItemRow>> before; // documents saved first, in order
        QList<BillItemRow> purchase;
    };
    const QList<Case> cases = {
        {"a dearer batch keeps its details",
         {{bought("P1", "B1", 5, 40, 20)}},
         {bought("P2", "B1", 3, 30, 10), bought("P2", "B1", 1, 35, 12)}},
        {"a cheaper batch takes the new ones",
         {{bought("P1", "B2", 5, 20, 10)}},
         {bought("P2", "B2", 3, 30, 20)}},
        {"a batch sold out keeps what its history gives",
         {{bought("P1", "B3", 5, 50, 25)}, {sold("S1", "B3", 5)}},
         {bought("P2", "B3", 2, 30, 10)}},
        {"a batch sold before any purchase", {{sold("S1", "B4", 2)}}, {bought("P2", "B4", 5, 30, 10)}},
        {"a purchase that brings a batch to nothing",
         {{sold("S1", "B5", 2)}},
         {bought("P2", "B5", 2, 30, 10)}},
        {"a new batch", {}, {bought("P2", "B6", 2, 30, 10)}},
        {"a negative rate on a batch without purchases",
         {{sold("S1", "B7", 2)}},
         {bought("P2", "B7", 5, -30, 10)}},
        {"a challan purchase", {{bought("P1", "B8", 5, 40, 20)}}, {bought("C1", "B8", 2, 45, 10, "PC")}},
        {"bill numbers that differ in case",
         {{bought("p1", "B9", 5, 40, 20)}},
         {bought("P3", "B9", 2, 40, 20)}},
        // The year's opening rows of an item are one document: its batches are carried in together.
        {"batches carried into the year, one bought again at a cheaper rate",
         {{bought("O1", "B10", 5, 60, 1, "CO"), bought("O1", "B12", 5, 60, 1, "CO")}},
         {bought("P2", "B10", 2, 30, 10)}},
        // A bill entered late for an earlier day has the higher number: the bill and day stay one purchase's.
        {"a back-dated purchase after a later one",
         {{bought("P5", "B13", 5, 40, 20)}},
         {bought("P9", "B13", 2, 45, 10)}},
        {"a later purchase after a back-dated one",
         {{bought("P9", "B14", 2, 45, 10)}},
         {bought("P5", "B14", 5, 40, 20)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QList<BillItemRow> &doc : c.before)
            save(doc);
        save(c.purchase);
        const QStringList kept = batchTable();
        const QStringList spelled = spellings();
        rebuildBatchDetail();
        EXPECT_EQ(batchTable(), kept);
        EXPECT_EQ(spellings(), spelled);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM item_Batch_Detail WHERE Batchno = 'B5'"), 0);
    EXPECT_EQ(scalar("SELECT qty FROM item_Batch_Detail WHERE Batchno = 'B1'"), 9);
    // A carried-in opening row counts as a purchase at its rate and bill: a batch not bought again keeps
    // them through a rebuild; the one bought again names the later bill.
    EXPECT_EQ(scalar("SELECT prate FROM item_Batch_Detail WHERE Batchno = 'B12'"), 30);
    EXPECT_EQ(scalar("SELECT prate FROM item_Batch_Detail WHERE Batchno = 'B10'"), 30);
    EXPECT_TRUE(spellings().contains(QStringLiteral("B12|P0B12"))) << spellings().join(", ").toStdString();
    EXPECT_TRUE(spellings().contains(QStringLiteral("B10|P2B10"))) << spellings().join(", ").toStdString();
    // The bill and day of the latest purchase by its day, the rate the highest of either.
    for (const char *batch : {"B13", "B14"}) {
        SCOPED_TRACE(batch);
        EXPECT_TRUE(spellings().contains(QStringLiteral("%1|P5%1").arg(QLatin1String(batch))))
            << spellings().join(", ").toStdString();
        SqlResult day = conn().run(QStringLiteral("SELECT purdate FROM item_Batch_Detail WHERE Batchno = ?"),
                                   {QString::fromLatin1(batch)});
        ASSERT_TRUE(day.next());
        EXPECT_EQ(day.value(0).toDateTime().date(), QDate(2024, 4, 20));
        EXPECT_EQ(
            scalar("SELECT prate FROM item_Batch_Detail WHERE Batchno = ?", {QString::fromLatin1(batch)}),
            22.5);
    }
}

// The "Indexing" command ends by rebuilding the batch table, and says so while it runs.
TEST_P(BillItemsTest, IndexingRebuildsTheBatchTable)
{
    save({row("P1", "PU", "A1", "R", 10, "B1"), row("P1", "PU", "B2", "R", 3, "B2")});
    save({row("S1", "SA", "A1", "I", 4, "B1")});
    const QStringList right = batchTable();
    plantStock([this] {
        conn().execute("UPDATE item_Batch_Detail SET qty = 99, pbillno = 'OLD' WHERE Batchno = 'B1'");
        conn().execute("DELETE FROM item_Batch_Detail WHERE Batchno = 'B2'");
    });
    QStringList steps;
    createIndexes(conn(), [&steps](const QString &step) { steps << step; });
    EXPECT_EQ(batchTable(), right);
    EXPECT_TRUE(steps.contains("Create the Batchwise Table....")) << steps.join(", ").toStdString();
}

DRAV_DB_TEST_KINDS(BillItemsTest);

namespace {

// Every figure of one item's stock that the program keeps or reads.
struct StockFigures {
    double kept = 0;       // item.balance
    double asOn = 0;       // getStockAsOn over every batch, to the open end
    double batchList = 0;  // the balances getBatchStock lists (negative ones too)
    double batchTable = 0; // item_Batch_Detail
};

} // namespace

class OneStockFigure : public StockTest {
protected:
    StockFigures figures(const QString &item)
    {
        StockFigures f;
        f.kept = balance(item);
        StockAsOnQuery q;
        q.icode = item;
        q.asOn = QDateTime(QDate(2099, 1, 1), QTime(0, 0));
        f.asOn = getStockAsOn(q).qty;
        QList<ItemBatch> batches;
        getBatchStock(batches, item, {});
        for (const ItemBatch &b : batches)
            f.batchList += b.bal;
        f.batchTable = scalar("SELECT COALESCE(SUM(qty), 0) FROM item_Batch_Detail WHERE icode = ?", {item});
        return f;
    }
    void expectAll(const QString &item, double expected, const std::string &what)
    {
        const StockFigures f = figures(item);
        EXPECT_NEAR(f.kept, expected, 1e-9) << what << " kept balance";
        EXPECT_NEAR(f.asOn, expected, 1e-9) << what << " stock as on";
        EXPECT_NEAR(f.batchList, expected, 1e-9) << what << " batch list";
        EXPECT_NEAR(f.batchTable, expected, 1e-9) << what << " batch table";
    }
};

// Every transaction code, stock direction, cancel mark and affect-stock flag gives one figure: the kept
// balance, the stock as on a date, the batch list and the batch table agree, also after the document is
// posted again with the other flag, and the rebuilds change none of them. Consignment sales ("OS"), cancelled
// rows and rows posted without stock count nowhere.
TEST_P(OneStockFigure, EveryCodeAndMarkGivesOneFigure)
{
    setTun("syisnegstck", "Y");
    const char *codes[] = {"SA", "PU", "SR", "PR", "PC", "SZ", "CO", "IO", "OS"};
    const char *ris[] = {"R", "S", "I", "X", "O", ""};
    const char *cancels[] = {"", "Y"};
    QStringList items;
    int n = 0;
    for (const char *tc : codes) {
        for (const char *ri : ris) {
            for (const char *cancel : cancels) {
                for (const bool affect : {true, false}) {
                    const QString item = QStringLiteral("K%1").arg(++n);
                    addItem(item);
                    items << item;
                    BillItemRow r = row(QStringLiteral("D%1").arg(n), QString::fromLatin1(tc), item,
                                        QString::fromLatin1(ri), 3, QStringLiteral("B1"));
                    r.cancelMark = QString::fromLatin1(cancel);
                    const bool counts = affect && QLatin1String(cancel) != QLatin1String("Y") &&
                                        QLatin1String(tc) != QLatin1String("OS");
                    const std::string what =
                        QStringLiteral("tc %1 RI '%2' cancel '%3' affect %4")
                            .arg(QLatin1String(tc), QLatin1String(ri), QLatin1String(cancel),
                                 affect ? QStringLiteral("Y") : QStringLiteral("N"))
                            .toStdString();
                    saveBillItems({r}, true, nullptr, affect);
                    expectAll(item, counts ? 3 * riSign(r.stockMark) : 0, what);
                    // Posted again with the other flag: what the first posting moved is taken back as well.
                    saveBillItems({r}, false, nullptr, !affect);
                    const bool countsNow = !affect && QLatin1String(cancel) != QLatin1String("Y") &&
                                           QLatin1String(tc) != QLatin1String("OS");
                    expectAll(item, countsNow ? 3 * riSign(r.stockMark) : 0, what + " posted again");
                }
            }
        }
    }
    QStringList kept;
    for (const QString &item : items)
        kept << QString::number(balance(item), 'f', 3);
    const QStringList batches = batchTable();
    updItemBalances(true);
    rebuildBatchDetail();
    QStringList rebuilt;
    for (const QString &item : items)
        rebuilt << QString::number(balance(item), 'f', 3);
    EXPECT_EQ(rebuilt, kept);
    EXPECT_EQ(batchTable(), batches);
}

// Relative updates store rounded figures: a unit received and sold a tenth at a time is exactly 0 in the
// item and its batch, and reads 0 as stock, on both kinds.
TEST_P(OneStockFigure, RepeatedFractionsLeaveExactlyZero)
{
    save({row("P1", "PU", "A1", "R", 1, "B1")});
    for (int i = 1; i <= 10; ++i)
        save({row(QStringLiteral("S%1").arg(i), "SA", "A1", "I", 0.1, "B1")});
    EXPECT_EQ(balance("A1"), 0.0);
    EXPECT_FALSE(std::signbit(balance("A1")));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM item_Batch_Detail WHERE icode = 'A1'"), 0);
    EXPECT_EQ(figures("A1").asOn, 0.0);
}

DRAV_DB_TEST_KINDS(OneStockFigure);
