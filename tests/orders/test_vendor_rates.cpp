/*
 * Checks how a vendor's item rates are stored and which rate an order is offered. Tests write
 * through saveVendorRates, which returns an empty string on success and the message to show when
 * it refuses a list, while an error raised by the database comes out as an AppError. They then
 * read the table back, so both the answer and the stored rows are checked. A save replaces the
 * vendor's whole list or changes nothing, and other vendors' rows are left alone.
 */
#include "OrdersFixture.h"

#include "core/AppError.h"
#include "purchase/orders/VendorRates.h"

using namespace drav;

namespace {

class VendorRatesTest : public OrdersTest {
protected:
    // Sets the code and the rate; the item name stays empty here and is filled in by loading.
    static VendorRateLine rate(const char *icode, double r)
    {
        return {.icode = QString::fromLatin1(icode), .rate = r};
    }
    // Turns each stored line into "code=rate", so one comparison covers codes, rates, order and
    // the number of lines. QString::number writes 6.0 as "6", hence "B1=6".
    QStringList saved(const QString &vendor)
    {
        QStringList out;
        for (const VendorRateLine &l : loadVendorRates(vendor, &conn()))
            out << l.icode + QLatin1Char('=') + QString::number(l.rate);
        return out;
    }
};

TEST_P(VendorRatesTest, SaveReplacesTheVendorsRates)
{
    // Both vendors have a rate for A1, so a save that deleted by item code instead of by vendor
    // would show up in V2.
    ASSERT_EQ(saveVendorRates(QStringLiteral("V1"), {rate("A1", 4), rate("B1", 5)}, &conn()), QString());
    ASSERT_EQ(saveVendorRates(QStringLiteral("V2"), {rate("A1", 9)}, &conn()), QString());
    // A blanked line is left out; the other vendor's rates stay.
    ASSERT_EQ(saveVendorRates(QStringLiteral("V1"), {rate("", 7), rate("B1", 6)}, &conn()), QString());
    // A1=4 is gone because the second list did not name it, and B1 went from 5 to 6: the new list
    // replaces the old one and is not merged into it.
    EXPECT_EQ(saved(QStringLiteral("V1")), QStringList{"B1=6"});
    EXPECT_EQ(saved(QStringLiteral("V2")), QStringList{"A1=9"});
    const auto lines = loadVendorRates(QStringLiteral("V1"), &conn());
    // rate() gave no name, so this one must have been looked up from the item.
    EXPECT_EQ(lines[0].iname, QStringLiteral("Item B1"));
}

TEST_P(VendorRatesTest, RefusedListsWriteNothing)
{
    // The known state that each refusal below has to leave behind.
    ASSERT_EQ(saveVendorRates(QStringLiteral("V1"), {rate("A1", 4)}, &conn()), QString());
    struct Case {
        const char *name;
        QString vendor;
        QList<VendorRateLine> lines;
        QString message;
    };
    // Each case breaks one rule. In the first, the good line A1=3 stands before the bad one, so
    // writing lines before checking the whole list would change the stored 4 to 3. Codes are
    // compared without case and trailing blanks, and the message quotes the repeated one trimmed
    // but in its typed case: "b1 " is reported as b1.
    const QList<Case> cases = {
        {"zero price",
         QStringLiteral("V1"),
         {rate("A1", 3), rate("B1", 0)},
         QStringLiteral("Vendor Rate must be filled")},
        {"same code twice",
         QStringLiteral("V1"),
         {rate("B1", 3), rate("B1", 2)},
         QStringLiteral("Vendor Code B1record exist more than one times in Grid")},
        {"case and trailing blank variant",
         QStringLiteral("V1"),
         {rate("B1", 3), rate("b1 ", 2)},
         QStringLiteral("Vendor Code b1record exist more than one times in Grid")},
        {"blank vendor",
         QStringLiteral(" "),
         {rate("B1", 3)},
         QStringLiteral("Cannot leave the Vendor Code blank")},
        {"unknown vendor",
         QStringLiteral("NOBODY"),
         {rate("B1", 3)},
         QStringLiteral("Vendor Code NOBODY not found")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(saveVendorRates(c.vendor, c.lines, &conn()), c.message);
    }
    // Lowered after the loop, so the cases above are judged by their data and not by the user's
    // level. The list saved next is valid, which leaves the level as the reason for the refusal.
    app().userLevel = UserLevel::User;
    EXPECT_EQ(saveVendorRates(QStringLiteral("V1"), {rate("B1", 3)}, &conn()),
              QStringLiteral("Sorry you are not allowed this Transaction"));
    EXPECT_EQ(saved(QStringLiteral("V1")), QStringList{"A1=4"});
    // Finds rows written under the blank or the unknown vendor, which reading V1 back would miss.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VendorItemRate WHERE acode <> 'V1'")), 0);
}

TEST_P(VendorRatesTest, FailingInsertKeepsTheOldRates)
{
    ASSERT_EQ(saveVendorRates(QStringLiteral("V1"), {rate("A1", 4)}, &conn()), QString());
    ASSERT_EQ(saveVendorRates(QStringLiteral("V2"), {rate("C1", 4)}, &conn()), QString());
    // With this index an item code can be stored for one vendor only. V2 already holds C1, so V1's
    // insert of C1 has to fail inside the database, after the list has passed the checks made
    // before writing.
    conn().execute(QStringLiteral("CREATE UNIQUE INDEX test_one_vendor ON VendorItemRate (icode)"));
    // The table has just changed, so statements prepared before the index existed are dropped
    // before the next save.
    conn().clearStatementCache();
    // B1 is free and C1 collides with V2's row. A1=4 can survive this only if the removal of the
    // old rates and the insert of B1 are undone together with the failed insert.
    EXPECT_THROW(saveVendorRates(QStringLiteral("V1"), {rate("B1", 2), rate("C1", 2)}, &conn()), AppError);
    EXPECT_EQ(saved(QStringLiteral("V1")), QStringList{"A1=4"});
}

TEST_P(VendorRatesTest, RateAnOrderProposes)
{
    // B1 gets two different values, so the answer 7 shows that the purchase rate goes before the
    // item's rate 9. C1 has a purchase rate of 0, which counts as not set.
    conn().execute(QStringLiteral("UPDATE item SET prate = 7, rate = 9 WHERE code = 'B1'"));
    conn().execute(QStringLiteral("UPDATE item SET prate = 0, rate = 9 WHERE code = 'C1'"));
    ASSERT_EQ(saveVendorRates(QStringLiteral("V1"), {rate("A1", 4)}, &conn()), QString());
    struct Case {
        const char *vendor;
        const char *icode;
        double expected;
    };
    // The first value found wins: vendor rate, purchase rate, item rate, then 0. An unknown item
    // also gives 0 and no exception, so a caller cannot tell it from an item without rates.
    const QList<Case> cases = {
        {"V1", "A1", 4}, // the vendor's rate
        {"V2", "B1", 7}, // no vendor rate: the purchase rate
        {"V1", "C1", 9}, // no purchase rate: the item's rate
        {"V1", "D1", 0}, // nothing set
        {"V1", "NONE", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.icode);
        EXPECT_DOUBLE_EQ(
            getVendorItemRate(QString::fromLatin1(c.vendor), QString::fromLatin1(c.icode), &conn()),
            c.expected);
    }
}

// GoogleTest runs TEST_P bodies only for a fixture that has been instantiated with parameters, so
// a new fixture needs such a line of its own.
DRAV_DB_TEST_KINDS(VendorRatesTest);

} // namespace
