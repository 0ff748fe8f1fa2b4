#include "BooksFixture.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/TableBuilder.h"

using namespace drav;
using namespace drav::test;

namespace {

struct NameCase {
    YearFamily family;
    int index;
    const char *name;
};

TEST(YearTableNames, FollowTheBaseNameAndYearPart)
{
    const NameCase cases[] = {
        {YearFamily::Accounts, 1, "Accounts0405"},
        {YearFamily::ErpAccountsMast, 1, "ERP_Accounts_Mast_0405"},
        // The Brimlow families have no year part in 2005-06; the accounting product's families do.
        {YearFamily::Accounts, 2, "Accounts"},
        {YearFamily::AccountsMast, 2, "AccountsMast"},
        {YearFamily::ErpAccounts, 2, "ERP_Accounts0506"},
        {YearFamily::ErpBillByBillDocCancel, 2, "ERP_BILLBYBILL_DOC_0506"},
        // Past the years the product once knew, and past the century's turn of the two-digit parts.
        {YearFamily::ErpAccountsMast, 15, "ERP_Accounts_Mast_1819"},
        {YearFamily::ErpCostCenterRef, 22, "ERP_CostCenterRef2526"},
        {YearFamily::AccountsMast, 96, "AccountsMast9900"},
        {YearFamily::ErpAccounts, 0, ""},
        {YearFamily::ErpAccounts, -3, ""},
    };
    for (const NameCase &c : cases)
        EXPECT_EQ(yearTableName(c.family, c.index), QString::fromLatin1(c.name)) << c.name << " " << c.index;
}

TEST(YearTableNames, ListVoucherLinesForMessages)
{
    BookLine a{.acode = QStringLiteral("A001"),
               .drcr = QStringLiteral("D"),
               .amt = 100,
               .vdate = QDateTime(QDate(2010, 4, 1), QTime(0, 0)),
               .tc = QStringLiteral("JV")};
    BookLine b = a;
    b.acode = QStringLiteral("B002");
    b.drcr = QStringLiteral("C");
    EXPECT_EQ(voucherLinesText({a, b}),
              QStringLiteral("\r\nA001 01/04/2010 100 D TC=JV\r\nB002 01/04/2010 100 C TC=JV"));
    EXPECT_EQ(voucherLinesText({}), QString());
}

class FinancialYears : public BooksTest {
protected:
    void TearDown() override
    {
        for (const char *code : {"sychkmonth", "sysfMonth", "syfdatabse", "sychkdayfn", "sysFdayfn"})
            setTun(QLatin1String(code), QString());
        BooksTest::TearDown();
    }
};

TEST_P(FinancialYears, IndexFromTheStartMonthAndDay)
{
    struct Case {
        const char *month; // empty: the April default
        QDateTime date;
        int index;
    };
    const Case cases[] = {
        {"", at(2010, 6, 15), 7},  {"", at(2005, 3, 31, 23, 59), 1}, {"", at(2005, 4, 1), 2},
        {"", at(2025, 6, 15), 22}, {"Jul", at(2010, 6, 15), 6},      {"jul", at(2010, 7, 1), 7},
    };
    for (const Case &c : cases) {
        setTun(QStringLiteral("sychkmonth"), *c.month ? QStringLiteral("Y") : QStringLiteral("N"));
        setTun(QStringLiteral("sysfMonth"), QLatin1String(c.month));
        const FyIndex fy = getFyCode(c.date);
        EXPECT_EQ(fy.index, c.index) << c.month << " " << c.date.toString().toStdString();
        EXPECT_FALSE(fy.warning) << c.month;
    }
    // A month that is no three-letter name counts from April, and the warning says so.
    setTun(QStringLiteral("sychkmonth"), QStringLiteral("Y"));
    setTun(QStringLiteral("sysfMonth"), QStringLiteral("July"));
    const FyIndex fy = getFyCode(at(2010, 6, 15));
    EXPECT_EQ(fy.index, 7);
    ASSERT_TRUE(fy.warning);
    EXPECT_EQ(fy.warning->text,
              QStringLiteral("Wrong Month selected in Financial year Date. Using April as start month"));
}

TEST_P(FinancialYears, IndexFromTheProductsYearTable)
{
    ensureTable(conn(), *SchemaRegistry::instance().table(QStringLiteral("ERP_Financial_Year_Setting"),
                                                          TableScope::External));
    conn().execute(
        QStringLiteral("INSERT INTO ERP_Financial_Year_Setting (sdate, edate, FYCode) VALUES (?, ?, 10)"),
        {at(2010, 4, 1), at(2011, 3, 31)});
    setTun(QStringLiteral("syfdatabse"), QStringLiteral("Y"));
    EXPECT_EQ(getFyCode(at(2011, 3, 31, 18, 30)).index, 7);
    // The start month is read on this path too, and a wrong one is told.
    setTun(QStringLiteral("sychkmonth"), QStringLiteral("Y"));
    setTun(QStringLiteral("sysfMonth"), QStringLiteral("7"));
    EXPECT_TRUE(getFyCode(at(2011, 3, 31)).warning);
    try {
        (void)getFyCode(at(2011, 4, 1));
        FAIL() << "no year covers the date";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), ErrGeneral);
        EXPECT_EQ(e.message(), QStringLiteral("No Financial year defined for date 01/Apr/2011"));
    }
}

TEST_P(FinancialYears, AYearTableMustExistInTheDatabase)
{
    addOrvikYear(22);
    EXPECT_EQ(yearTable(YearFamily::ErpAccounts, getFyCode(at(2025, 6, 15)).index, hosp()),
              QStringLiteral("ERP_Accounts2526"));
    for (int index : {0, 23}) {
        try {
            yearTable(YearFamily::ErpAccounts, index, hosp());
            ADD_FAILURE() << index;
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Wrong Financial Year Selected. "))) << index;
        }
    }
}

DRAV_DB_TEST_KINDS(FinancialYears);

} // namespace
