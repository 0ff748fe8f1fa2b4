#include "core/Utility.h"
#include "core/db/Recordset.h"
#include "core/schema/Schema.h"
#include "masters/items/ItemRules.h"
#include "reports/stock/GodownStock.h"
#include "support/DbTest.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

// A row whose ordering column is empty stands in the same place on both kinds: first in an ascending list,
// last in a descending one, so a list or a "latest" row reads alike on SQLite and PostgreSQL.
class NullOrderTest : public DbTest {
protected:
    bool startsUpgraded() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        expectQuiet(upgradeSchema(conn()));
    }
    const QDateTime day{QDate(2024, 4, 1), QTime(0, 0)};
};

TEST_P(NullOrderTest, EmptyDatesAndCodesStandFirstInAscendingLists)
{
    // The item's dated taxes: the one without a start first.
    for (const QVariant &from : {QVariant(day), QVariant()})
        RowBuilder(QStringLiteral("Drav_Date_ItemTax"))
            .set({{"itemCode", QStringLiteral("I1")}, {"fdate", from}, {"dtaxp", from.isNull() ? 5 : 12}})
            .insert(conn());
    Recordset taxes = itemTaxRows(QStringLiteral("I1"), conn());
    ASSERT_EQ(taxes.recordCount(), 2);
    taxes.moveFirst();
    EXPECT_TRUE(taxes.value(QStringLiteral("fdate")).isNull());
    EXPECT_DOUBLE_EQ(toNumber(taxes.value(QStringLiteral("dtaxp"))), 5);

    // The item's stock by godown: the rows of no godown first.
    rows::item(QStringLiteral("I1")).name(QStringLiteral("Paracetamol")).insert(conn());
    rows::billtr(QStringLiteral("P1"), QStringLiteral("PU"), QStringLiteral("I1"))
        .date(day)
        .qty(10)
        .stockMark(QStringLiteral("R"))
        .set(QStringLiteral("godowncode"), QStringLiteral("G1"))
        .insert(conn());
    rows::billtr(QStringLiteral("P2"), QStringLiteral("PU"), QStringLiteral("I1"))
        .date(day)
        .qty(4)
        .stockMark(QStringLiteral("R"))
        .insert(conn());
    const QList<GodownBalance> godowns = godownStock(QStringLiteral("I1"), day.date(), false, &conn());
    ASSERT_EQ(godowns.size(), 2);
    EXPECT_EQ(godowns[0].code, QString());
    EXPECT_EQ(godowns[1].code, QStringLiteral("G1"));
}

DRAV_DB_TEST_KINDS(NullOrderTest);
