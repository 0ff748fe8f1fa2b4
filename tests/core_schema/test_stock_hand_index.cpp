// Stock in hand and its valuation sum every row up to a date per item: on SQLite one index carries every
// column the sums read, the cancelled line's test among them, so they read the index alone. A new database
// has it, and an older database's index without that column gives way to it on the upgrade.
#include "core/schema/Schema.h"
#include "masters/stock/StockQuery.h"
#include "support/DbTest.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

namespace {

const QString kHandIndex =
    QStringLiteral("billtr_icode_date_ri_tc_cancel_notIncludeinStockHand_qty_qty2_qty3_amt_OrgQty");
const QString kHandIndexBefore =
    QStringLiteral("billtr_icode_date_ri_tc_cancel_notIncludeinStockHand_qty_qty2_qty3_amt");

} // namespace

class StockHandIndex : public DbTest {
protected:
    bool startsUpgraded() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        if (kind() != DbKind::Sqlite) GTEST_SKIP() << "the server's stock in hand reads its own indexes";
        expectQuiet(upgradeSchema(conn()));
    }

    QString plan(const StockSumColumns &columns)
    {
        QStringList out;
        SqlResult q = conn().run(QStringLiteral("EXPLAIN QUERY PLAN ") + stockSumsSql(conn(), columns),
                                 {QDateTime(QDate(2025, 4, 1), QTime(0, 0))});
        while (q.next())
            out << q.value(3).toString();
        return out.join(QLatin1Char('\n'));
    }
};

TEST_P(StockHandIndex, TheSumsReadTheIndexAloneOnANewDatabaseAndAnUpgradedOne)
{
    const struct {
        const char *name;
        std::function<void()> make;
    } ways[] = {
        {"new database", [] {}},
        {"older database upgraded",
         [&] {
             conn().execute(QStringLiteral("DROP INDEX ") + kHandIndex);
             conn().execute(QStringLiteral("CREATE INDEX %1 ON billtr (icode, \"date\", ri, tc, \"cancel\", "
                                           "notIncludeinStockHand, qty, qty2, qty3, amt)")
                                .arg(kHandIndexBefore));
             expectQuiet(upgradeSchema(conn()));
         }},
    };
    rows::item(QStringLiteral("A1")).insert(conn());
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        way.make();
        EXPECT_TRUE(chkIndexExists(conn(), QStringLiteral("billtr"), kHandIndex));
        EXPECT_FALSE(chkIndexExists(conn(), QStringLiteral("billtr"), kHandIndexBefore));
        for (const StockSumColumns &columns :
             {StockSumColumns{}, StockSumColumns{.openings = true}, StockSumColumns{false, false, false},
              StockSumColumns{.purchases = false, .openings = true, .latestOf = TxCode::Purchase}}) {
            const QString read = plan(columns);
            EXPECT_TRUE(read.contains(QStringLiteral("USING COVERING INDEX ") + kHandIndex))
                << read.toStdString();
        }
    }
}

DRAV_DB_TEST_KINDS(StockHandIndex);
