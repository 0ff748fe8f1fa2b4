// The stock of a batch, which every save judges again per line, is read from what the stock posting keeps;
// where no kept figure stands the rows are summed from an index on the item and the batch as the stock
// queries compare it: made on a new database, added to an older one, remade by the Indexing command and by
// the item code's change, and the figures stay what the stock rule gives. Both kinds.
#include "core/schema/Schema.h"
#include "stock/BillItems.h"
#include "stock/StockRows.h"
#include "stock/StockShortfall.h"
#include "support/DbTest.h"
#include "support/Rows.h"

#include <QRegularExpression>

#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

const QString kIndex = QStringLiteral("billtr_icode_batchkey");

// One item row of a document as the stock posting writes it.
BillItemRow line(const char *billNo, const char *tc, const char *icode, const QString &batch, double qty,
                 const char *ri)
{
    BillItemRow r;
    r.billNo = QString::fromLatin1(billNo);
    r.tc = QString::fromLatin1(tc);
    r.icode = QString::fromLatin1(icode);
    r.batchNo = batch;
    r.qty = qty;
    r.stockMark = QString::fromLatin1(ri);
    r.date = QDateTime(QDate(2024, 4, 10), QTime(10, 0));
    return r;
}

} // namespace

class BatchStockIndex : public DbTest {
protected:
    bool startsUpgraded() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        expectQuiet(upgradeSchema(conn()));
    }

    // How the database plans the sum of a batch's rows with an item's values: SQLite's own plan, or
    // PostgreSQL's with table scans priced out (its few test rows would always be scanned).
    QString recheckPlan()
    {
        const QString sql = stockByRowsSql(true);
        const QVariantList values{QStringLiteral("A1"), QStringLiteral("B1")};
        QStringList plan;
        if (kind() == DbKind::Sqlite) {
            SqlResult q = conn().run(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values);
            while (q.next())
                plan << q.value(3).toString();
            return plan.join(QLatin1Char('\n'));
        }
        QString numbered = sql;
        for (int n = 1; numbered.contains(QLatin1Char('?')); ++n)
            numbered.replace(numbered.indexOf(QLatin1Char('?')), 1, QStringLiteral("$%1").arg(n));
        conn().execute(QStringLiteral("SET enable_seqscan = off"));
        conn().execute(QStringLiteral("PREPARE recheck AS ") + numbered);
        SqlResult q = conn().run(QStringLiteral("EXPLAIN EXECUTE recheck('A1', 'B1')"));
        while (q.next())
            plan << q.value(0).toString();
        q.finish();
        conn().execute(QStringLiteral("DEALLOCATE recheck"));
        conn().execute(QStringLiteral("RESET enable_seqscan"));
        return plan.join(QLatin1Char('\n'));
    }
};

TEST_P(BatchStockIndex, EveryWayOfMakingItGivesTheIndexTheRecheckReads)
{
    const auto dropIt = [this] { conn().execute(QStringLiteral("DROP INDEX ") + kIndex); };
    const struct {
        const char *name;
        std::function<void()> make;
        bool rewritesRows = false;
    } ways[] = {
        {"new database", [] {}},
        {"older database upgraded",
         [&] {
             dropIt();
             expectQuiet(upgradeSchema(conn()));
         }},
        {"Indexing command",
         [&] {
             dropIt();
             createIndexes(conn());
         }},
        {"item code length changed", [&] { EXPECT_TRUE(changeBilltrIcodeLen(conn()).done); }, true},
    };
    rows::item(QStringLiteral("A1")).insert(conn());
    saveBillItems({line("CP0001", "PU", "A1", QStringLiteral("B1"), 10, "R")}, true, &conn());
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        way.make();
        EXPECT_TRUE(chkIndexExists(conn(), QStringLiteral("billtr"), kIndex));
        // The index finds the batch itself, not only the item.
        if (kind() == DbKind::Sqlite) {
            const QString plan = recheckPlan();
            EXPECT_TRUE(
                plan.contains(QStringLiteral("USING COVERING INDEX %1 (icode=? AND <expr>=?)").arg(kIndex)))
                << plan.toStdString();
        } else if (!way.rewritesRows) {
            const QString plan = recheckPlan();
            EXPECT_TRUE(plan.contains(kIndex) && plan.contains(QRegularExpression(
                                                     QStringLiteral("Index Cond: .*icode = .* AND .*upper"))))
                << plan.toStdString();
        } else {
            // PostgreSQL plans with an index built over rows its own transaction rewrote only once the
            // transactions older than it have ended, which other sessions decide: its definition shows it.
            SqlResult q =
                conn().run(QStringLiteral("SELECT indexdef FROM pg_indexes WHERE indexname = ?"), {kIndex});
            ASSERT_TRUE(q.next());
            EXPECT_TRUE(q.value(0).toString().contains(
                QStringLiteral("upper(TRIM(BOTH FROM COALESCE(codefld1, ''::citext)))")))
                << q.value(0).toString().toStdString();
        }
        EXPECT_DOUBLE_EQ(batchStockWithout(QStringLiteral("A1"), QStringLiteral("B1"), {}, {}, conn()), 10);
    }
}

// The batch compares ignoring case and outer blanks, a missing batch is the blank one, and the stock rule
// leaves out cancelled rows, rows kept out of stock in hand and the bill being saved.
TEST_P(BatchStockIndex, FiguresFollowTheStockRule)
{
    // Each document as the stock posting writes it; Z9 is no item of the master (rows a closing carries for
    // an item an older program lost, which alone say what it holds).
    rows::item(QStringLiteral("A1")).insert(conn());
    const auto post = [this](const QList<BillItemRow> &rows, bool affectStock = true) {
        saveBillItems(rows, true, &conn(), affectStock);
    };
    post({line("CP0001", "PU", "A1", QStringLiteral("B1"), 10, "R")});
    post({line("CP0002", "PU", "A1", QStringLiteral(" b1 "), 5, "R")});
    post({line("CA0001", "SA", "A1", QStringLiteral("B1"), 3, "I")});
    post({line("CA0002", "SA", "A1", QStringLiteral("b1"), 2, "I")});
    BillItemRow cancelled = line("CA0003", "SA", "A1", QStringLiteral("B1"), 4, "I");
    cancelled.cancelMark = QStringLiteral("Y");
    post({cancelled});
    post({line("CA0004", "SA", "A1", QStringLiteral("B1"), 6, "I")}, false);
    post({line("OS0001", "OS", "A1", QStringLiteral("B1"), 7, "R")});
    post({line("CP0003", "PU", "A1", QStringLiteral("B2"), 8, "R")});
    post({line("CP0004", "PU", "A1", QString(), 9, "R")});
    post({line("CA0005", "SA", "A1", QStringLiteral(""), 1, "I")});
    insertStockRows(conn(),
                    {rows::billtr(QStringLiteral("CP0005"), QStringLiteral("PU"), QStringLiteral("Z9"))
                         .batch(QStringLiteral("B1"))
                         .qty(6)
                         .stockMark(QStringLiteral("R"))
                         .columns(),
                     rows::billtr(QStringLiteral("CP0005"), QStringLiteral("PU"), QStringLiteral("Z9"))
                         .qty(2)
                         .stockMark(QStringLiteral("R"))
                         .columns()});
    const struct {
        const char *batch;
        const char *billNo;
        const char *tc;
        bool byBatch;
        double stock;
    } cases[] = {
        {"B1", "", "SA", true, 10},       // 10 + 5 - 3 - 2
        {" b1", "", "SA", true, 10},      // as typed
        {"B1", "CA0002", "SA", true, 12}, // that bill left out
        {"B1", "CA0002", "PU", true, 10}, // another code's bill of that number is not
        {"B1", "CP0002", "PU", true, 5},  {"B2", "", "SA", true, 8},
        {"", "", "SA", true, 8},                                     // a missing batch is the blank one
        {"B9", "", "SA", true, 0},        {"", "", "SA", false, 26}, // every batch
        {"", "CA0001", "SA", false, 29},  {"", "CA0005", "SA", true, 9},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.batch) + "/" + c.billNo + "/" + c.tc + (c.byBatch ? "" : " all batches"));
        EXPECT_DOUBLE_EQ(stockWithout(QStringLiteral("a1 "), QString::fromLatin1(c.batch),
                                      QString::fromLatin1(c.billNo), QString::fromLatin1(c.tc), conn(),
                                      c.byBatch),
                         c.stock);
    }
    // Read together, a bill's asks give each the same figure, in their order.
    for (const auto &[billNo, tc] : {std::pair{"", "SA"}, std::pair{"CA0002", "SA"}}) {
        SCOPED_TRACE(billNo);
        QList<StockAsk> asks;
        QList<double> expected;
        for (const auto &c : cases)
            if (qstrcmp(c.billNo, billNo) == 0 && qstrcmp(c.tc, tc) == 0) {
                asks << StockAsk{QStringLiteral("a1 "), QString::fromLatin1(c.batch), c.byBatch};
                expected << c.stock;
            }
        asks << asks;
        expected << expected;
        EXPECT_EQ(stocksWithout(asks, QString::fromLatin1(billNo), QString::fromLatin1(tc), conn()),
                  expected);
    }
    // An item the master lacks holds what its rows give: 6 in B1, 2 unbatched, 8 in all.
    const QList<StockAsk> missing{{QStringLiteral("Z9"), QStringLiteral("b1")},
                                  {QStringLiteral("Z9"), {}},
                                  {QStringLiteral("Z9"), {}, false}};
    EXPECT_EQ(stocksWithout(missing, {}, {}, conn()), (QList<double>{6, 2, 8}));
    EXPECT_EQ(stocksWithout(missing, QStringLiteral("CP0005"), QStringLiteral("PU"), conn()),
              (QList<double>{0, 0, 0}));
}

// A bill of more batches than one statement takes is read in pieces: every batch keeps its own figure.
TEST_P(BatchStockIndex, ManyBatchesReadTogether)
{
    QList<BillItemRow> bought;
    QList<StockAsk> asks;
    QList<double> expected;
    for (int n = 1; n <= 450; ++n) {
        const QString batch = QStringLiteral("B%1").arg(n);
        bought << line("CP0001", "PU", "A1", batch, n, "R");
        asks << StockAsk{QStringLiteral("A1"), batch, true};
        expected << n;
    }
    rows::item(QStringLiteral("A1")).insert(conn());
    saveBillItems(bought, true, &conn());
    asks << StockAsk{QStringLiteral("A1"), {}, false} << StockAsk{QStringLiteral("A1"), QStringLiteral("b7")};
    expected << 450 * 451 / 2 << 7;
    EXPECT_EQ(stocksWithout(asks, {}, {}, conn()), expected);
}

DRAV_DB_TEST_KINDS(BatchStockIndex);
