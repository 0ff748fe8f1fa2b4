#include "YearEndFixture.h"

#include "admin/yearend/CloseData.h"
#include "admin/yearend/YearClosing.h"
#include "core/AppState.h"
#include "stock/StockRows.h"
#include "support/OutcomeTexts.h"
#include "support/Rows.h"

using namespace drav;

namespace {

const QDate kLastDayClosed(2026, 3, 31);

// A shop of more items than the server's lock table holds, every item with stock carried and bills of the
// closed period: a lock per item held to the commit would run the server out of shared memory.
class LargeShopTest : public YearEndTest {
protected:
    void SetUp() override
    {
        YearEndTest::SetUp();
        if (kind() != DbKind::Postgres)
            GTEST_SKIP() << "SQLite keeps no lock table: its write lock serialises";
        fillShop(itemsPastTheLockTable());
    }

    // The server's lock table holds max_locks_per_transaction locks for each of its sessions and prepared
    // transactions, and somewhat more from its spare shared memory: two and a half times that is past it.
    int itemsPastTheLockTable()
    {
        SqlResult r = conn().run(
            QStringLiteral("SELECT CAST(current_setting('max_locks_per_transaction') AS integer) * "
                           "(CAST(current_setting('max_connections') AS integer) + "
                           "CAST(current_setting('max_prepared_transactions') AS integer))"));
        EXPECT_TRUE(r.next());
        return r.value(0).toInt() * 5 / 2;
    }

    // Every item bought once before the closing day, one batch each, half of it sold after the day.
    void fillShop(int itemCount)
    {
        items = itemCount;
        conn().execute(QStringLiteral("delete from Split_Date_Setting"));
        conn().execute(QStringLiteral("insert into Split_Date_Setting (IsAutoSplit, DateUpTo) values (0, ?)"),
                       {at(2026, 4, 1)});
        addLedger(QStringLiteral("D1"));
        QList<test::RowBuilder> rows;
        for (int i = 0; i < items; ++i)
            rows << test::rows::item(code(i))
                        .name(QStringLiteral("Item %1").arg(i))
                        .grp("G1")
                        .unit("STRIP")
                        .set({{"batchopt", "Y"}, {"packing", 10}})
                        .prate(5);
        rows << test::rows::bill(QStringLiteral("P1"), QStringLiteral("PU"))
                    .set("billtype", "R")
                    .date(at(2026, 3, 1))
                    .acode("D1");
        rows << test::rows::bill(QStringLiteral("S1"), QStringLiteral("SA"))
                    .set("billtype", "C")
                    .date(at(2026, 4, 2))
                    .acode("D1");
        for (int i = 0; i < items; ++i)
            rows << test::rows::billtr(QStringLiteral("P1"), QStringLiteral("PU"), code(i))
                        .date(at(2026, 3, 1))
                        .batch("B1")
                        .qty(10)
                        .stockMark("R")
                        .rate(4)
                        .amt(40)
                        .sno(i + 1)
                        .set({{"MRP", 12}, {"packing", 10}, {"igrp", "G1"}})
                        .unit("STRIP");
        for (int i = 0; i < items; i += 2)
            rows << test::rows::billtr(QStringLiteral("S1"), QStringLiteral("SA"), code(i))
                        .date(at(2026, 4, 2))
                        .batch("B1")
                        .qty(5)
                        .stockMark("I")
                        .rate(12)
                        .amt(60)
                        .sno(i + 1)
                        .unit("STRIP");
        test::insertAll(conn(), rows);
        rebuildKeptStock(conn());
    }
    static QString code(int i) { return QStringLiteral("I%1").arg(i, 6, 10, QLatin1Char('0')); }

    int items = 0;
};

TEST_P(LargeShopTest, TheYearClosesIntoANewDatabaseOnTheServer)
{
    auto next = Connection::open(freshDatabase(DbKind::Postgres, QStringLiteral("newyear")));
    YearClosing closing(conn(), *next);
    const Outcome told = closing.run(kLastDayClosed);
    EXPECT_TRUE(told.done) << test::noticeTexts(told).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalarIn(*next, QStringLiteral("select count(*) from billtr where tc = 'CO'")), items);
    EXPECT_EQ(scalarIn(*next, QStringLiteral("select sum(qty) from billtr where tc = 'CO'")), 10.0 * items);
    // The sale after the day went over with its rows, and the kept figures are the rows'.
    EXPECT_EQ(scalarIn(*next, QStringLiteral("select count(*) from billtr where tc = 'SA'")),
              (items + 1) / 2);
    EXPECT_EQ(scalarIn(*next, QStringLiteral("select sum(balance) from item")),
              10.0 * items - 5.0 * ((items + 1) / 2));
    EXPECT_TRUE(keptStockApart(*next).isEmpty());
}

TEST_P(LargeShopTest, TheDataCloseUpToTheDay)
{
    const CloseDataOutcome out = closeData(conn(), kLastDayClosed);
    EXPECT_TRUE(out.outcome.done) << test::noticeTexts(out.outcome).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(out.openingRows, items);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr where tc = 'PU'")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr where tc = 'CO'")), items);
    EXPECT_EQ(scalar(QStringLiteral("select sum(balance) from item")),
              10.0 * items - 5.0 * ((items + 1) / 2));
    EXPECT_TRUE(keptStockApart(conn()).isEmpty());
}

} // namespace

DRAV_DB_TEST_KINDS(LargeShopTest);
