#include "OrdersFixture.h"

#include "purchase/orders/ReorderList.h"
#include "support/Rows.h"

using namespace drav;

namespace {

// Stock rows up to 10 April: A1 stands at 7 under a reorder level of 10 (a cancelled sale and a later
// purchase not counted), B1 at 2 under a minimum of 3, C1 at -4 with no purchase, E1 at 6 with two purchases
// on one day; D1 has no rows.
class ReorderListTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        level("A1", 10, 5, 20);
        level("B1", 0, 3, 0);
        level("C1", 4, 0, 2);
        level("D1", 10, 10, 10);
        level("E1", 100, 6, 0);
        conn().execute(QStringLiteral("UPDATE item SET grp = 'G1', prate = 4.5 WHERE code = 'A1'"));
        row("P1", "PU", "V1", "A1", 8, 5, "R", QDate(2026, 4, 1));
        row("P2", "PU", "V2", "A1", 1, 6, "R", QDate(2026, 4, 5));
        row("S1", "SA", "C", "A1", 2, 0, "I", QDate(2026, 4, 6));
        row("S2", "SA", "C", "A1", 5, 0, "I", QDate(2026, 4, 6), "Y");
        row("P9", "PU", "V1", "A1", 100, 9, "R", QDate(2026, 4, 11));
        row("P1", "PU", "V1", "B1", 2, 3, "R", QDate(2026, 4, 1));
        row("S1", "SA", "C", "C1", 4, 0, "I", QDate(2026, 4, 6));
        row("P3", "PU", "V1", "E1", 1, 20, "R", QDate(2026, 4, 7));
        row("P4", "PU", "V2", "E1", 2, 9, "R", QDate(2026, 4, 7));
        row("P4", "PU", "V2", "E1", 3, 12, "R", QDate(2026, 4, 7));
    }
    void level(const char *code, double reorder, double minimum, double maximum)
    {
        conn().execute(
            QStringLiteral("UPDATE item SET reorder = ?, minlavel = ?, maxlavel = ? WHERE code = ?"),
            {reorder, minimum, maximum, QString::fromLatin1(code)});
    }
    void row(const char *billno, const char *tc, const char *party, const char *icode, double qty,
             double rate, const char *ri, QDate date, const char *cancel = "N")
    {
        test::rows::billtr(QString::fromLatin1(billno), QString::fromLatin1(tc), QString::fromLatin1(icode))
            .set("sno", ++m_sno)
            .acode(QString::fromLatin1(party))
            .qty(qty)
            .rate(rate)
            .stockMark(QString::fromLatin1(ri))
            .cancel(QString::fromLatin1(cancel))
            .date(QDateTime(date, QTime(12, 0)))
            .insert(conn());
    }
    int m_sno = 0;
};

TEST_P(ReorderListTest, ListsTheItemsUnderTheChosenLevelWithTheirLastPurchase)
{
    const QDate asOf(2026, 4, 10);
    struct Case {
        ReorderShow show;
        const char *group;
        QStringList codes;
    };
    const Case cases[] = {
        {ReorderShow::All, "", {"B1", "C1", "E1", "A1"}},
        // Strictly below a level above 0: E1 stands at its minimum, D1 has no rows.
        {ReorderShow::BelowReorder, "", {"C1", "E1", "A1"}},
        {ReorderShow::BelowMinimum, "", {"B1"}},
        {ReorderShow::All, "G1", {"A1"}},
    };
    for (const Case &c : cases) {
        QStringList codes;
        for (const BelowReorderItem &r : itemsBelowReorder(c.show, QString::fromLatin1(c.group), asOf))
            codes << r.icode;
        // Items without a group come before G1.
        EXPECT_EQ(codes, c.codes) << int(c.show) << c.group;
    }

    QHash<QString, BelowReorderItem> byCode;
    for (const BelowReorderItem &r : itemsBelowReorder(ReorderShow::All, {}, asOf))
        byCode.insert(r.icode, r);
    struct Expected {
        const char *code;
        double balance;
        double quantity;
        const char *vendor;
        QDate date;
        double rate;
    };
    const Expected expected[] = {
        {"A1", 7, 13, "V2", QDate(2026, 4, 5), 6}, // ordered up to the higher maximum
        {"B1", 2, 0, "V1", QDate(2026, 4, 1), 3},
        {"C1", -4, 8, "", QDate(), 0},
        {"E1", 6, 94, "V2", QDate(2026, 4, 7), 12}, // the greater bill, then the greater rate
    };
    for (const Expected &e : expected) {
        const BelowReorderItem r = byCode.value(QString::fromLatin1(e.code));
        EXPECT_DOUBLE_EQ(r.balance, e.balance) << e.code;
        EXPECT_DOUBLE_EQ(reorderQuantity(r), e.quantity) << e.code;
        EXPECT_EQ(r.lastVendor, QString::fromLatin1(e.vendor)) << e.code;
        EXPECT_EQ(r.lastDate.date(), e.date) << e.code;
        EXPECT_DOUBLE_EQ(r.lastRate, e.rate) << e.code;
    }
    EXPECT_EQ(byCode.value(QStringLiteral("A1")).name, QStringLiteral("Item A1"));
    EXPECT_DOUBLE_EQ(byCode.value(QStringLiteral("A1")).prate, 4.5);
}

DRAV_DB_TEST_KINDS(ReorderListTest);

} // namespace
