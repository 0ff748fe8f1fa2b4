#include "RatesFixture.h"

#include "billing/rates/ItemTax.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

class ItemTax : public RatesTest {
protected:
    // As given: a missing mark stays NULL, as an older program left it.
    void taxItem(const QString &code, double taxp, double surch, const QVariant &dated)
    {
        rows::item(code)
            .name(code)
            .tax(taxp)
            .set({{"surchtaxp", surch}, {"issatetax", dated}})
            .insertAsGiven(conn());
    }
    void window(const QString &code, const QDateTime &from, const QVariant &to, double taxp, double surch)
    {
        exec(QStringLiteral("INSERT INTO Drav_Date_ItemTax (itemcode, fdate, tdate, dtaxp, ssurtax) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {code, from, to, taxp, surch});
    }
};

TEST_P(ItemTax, DatedWindows)
{
    taxItem("T0", 5, 1, 0);  // not marked: its own figures whatever rows exist
    taxItem("TN", 5, 1, {}); // mark missing
    taxItem("T1", 5, 1, 1);  // one window, 01/04 to 30/09 at 00:00
    taxItem("T2", 5, 1, 1);  // marked, no windows
    taxItem("T3", 5, 1, 1);  // a year's window and a later half-year inside it
    taxItem("T4", 5, 1, 1);  // an open-ended window from 01/04, then a closed one that began later
    for (const char *code : {"T0", "TN", "T1"})
        window(code, at(2024, 4, 1), at(2024, 9, 30), 12, 2);
    window("T3", at(2024, 1, 1), at(2024, 12, 31), 12, 2);
    window("T3", at(2024, 7, 1), at(2024, 12, 31), 18, 3);
    window("T4", at(2024, 4, 1), {}, 12, 2);
    window("T4", at(2025, 1, 1), at(2025, 1, 31), 18, 3);

    struct Case {
        const char *item;
        QDateTime date;
        double tax, surcharge;
    } cases[] = {
        {"T0", at(2024, 6, 1), 5, 1},
        {"TN", at(2024, 6, 1), 5, 1},
        {"T1", at(2024, 4, 1), 12, 2},              // first moment of the window
        {"T1", at(2024, 6, 15, 14, 30), 12, 2},     // inside
        {"T1", at(2024, 9, 30), 12, 2},             // its last moment
        {"T1", at(2024, 9, 30, 0, 0, 40), 12, 2},   // seconds do not count
        {"T1", at(2024, 9, 30, 23, 59, 30), 12, 2}, // the last day holds whole
        {"T1", at(2024, 3, 31, 23, 59), 5, 1},
        {"T1", at(2024, 10, 1), 5, 1},
        {"T2", at(2024, 6, 1), 5, 1},
        {"T3", at(2024, 3, 15), 12, 2},
        {"T3", at(2024, 8, 15), 18, 3}, // overlapping: the window that began last
        {"T4", at(2024, 3, 31), 5, 1},
        {"T4", at(2024, 4, 1), 12, 2},  // a blank end holds from its start
        {"T4", at(2030, 6, 1), 12, 2},  // ... for good
        {"T4", at(2025, 1, 15), 18, 3}, // a later window inside it still wins
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.date.toString(Qt::ISODate).toStdString());
        double surcharge = -1;
        EXPECT_EQ(getItemTaxPerc(c.item, c.date, surcharge), c.tax);
        EXPECT_EQ(surcharge, c.surcharge);
    }
}

TEST_P(ItemTax, UnknownItemLeavesTheSurcharge)
{
    double surcharge = 7;
    EXPECT_EQ(getItemTaxPerc("NONE", at(2024, 6, 1), surcharge), 0);
    EXPECT_EQ(surcharge, 7);
}

TEST_P(ItemTax, PanelRate)
{
    item("A1", "", 100);
    item("B1", "", 60);
    panelRate("PN", "A1", 0);
    panelRate("PN", "Z9", 40);
    panelRate("PN", "C1", 45);
    EXPECT_EQ(getPanelItemRate("A1", "PN"), 0);   // the panel's 0, not the item's rate
    EXPECT_EQ(getPanelItemRate("c1", "pn "), 45); // codes compare ignoring case and trailing blanks
    EXPECT_EQ(getPanelItemRate("B1", "PN"), 60);  // no panel row: the item's rate
    EXPECT_EQ(getPanelItemRate("B1", ""), 60);
    EXPECT_EQ(getPanelItemRate("Z9", "PN"), 40); // a panel row for an item the master lacks
    EXPECT_EQ(getPanelItemRate("NONE", "PN"), 0);
    EXPECT_TRUE(returnTrue("SALE", "KEY"));
}

DRAV_DB_TEST_KINDS(ItemTax);

} // namespace
