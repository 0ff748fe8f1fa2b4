#include "RegistersFixture.h"

#include "core/AppError.h"
#include "reports/registers/RegisterCore.h"

using namespace drav;
using namespace drav::test;

namespace {

RegisterTable smallTable(QStringList groupCaptions = {QStringLiteral("Tax")})
{
    return RegisterTable({{QStringLiteral("Date"), RegisterColumnKind::Text},
                          {QStringLiteral("Billno"), RegisterColumnKind::Text},
                          {QStringLiteral("MRD No"), RegisterColumnKind::Text},
                          {QStringLiteral("Net amt"), RegisterColumnKind::Amount}},
                         groupCaptions);
}

TEST(RegisterTable, RateGroupsOpenInTheOrderRatesFirstComeAndMatchByNumber)
{
    struct Case {
        QList<double> rates;
        QList<int> columns;
        QStringList headings;
    } cases[] = {
        {{12, 5, 12}, {4, 6, 4}, {"tamt(12%)", "Tax", "tamt(5%)", "Tax"}},
        {{5, 5.0, 12.5}, {4, 4, 6}, {"tamt(5%)", "Tax", "tamt(12.5%)", "Tax"}},
        {{0}, {4}, {"tamt(0%)", "Tax"}},
    };
    for (const Case &c : cases) {
        RegisterTable t = smallTable();
        t.addRow(QDateTime(QDate(2019, 3, 1), QTime(9, 0)));
        QList<int> got;
        for (double r : c.rates)
            got << t.groupColumn(r);
        EXPECT_EQ(got, c.columns);
        QStringList headings;
        for (int col = t.firstGroupColumn(); col < t.columnCount(); ++col)
            headings << t.column(col).heading;
        EXPECT_EQ(headings, c.headings);
        // Rows made before a group opened reach its columns too.
        EXPECT_EQ(t.rows().first().cells.size(), t.columnCount());
    }
}

TEST(RegisterTable, AThreeColumnGroupTellsItsTaxableColumnApart)
{
    RegisterTable t = smallTable({QStringLiteral("Tax"), QStringLiteral("Surcharge")});
    t.groupColumn(5);
    t.groupColumn(12);
    QList<int> widths;
    for (int c = t.firstGroupColumn(); c < t.columnCount(); ++c)
        widths << groupPrintWidth(t, c, 9, 7);
    EXPECT_EQ(widths, (QList<int>{9, 7, 7, 9, 7, 7}));
    EXPECT_EQ(t.groupPosition(1), -1);
}

TEST(RegisterTable, DayTotalsFollowEachDayAndTextColumnsStayBlank)
{
    RegisterTable t = smallTable();
    const int g = t.groupColumn(5);
    struct Bill {
        int day;
        int hour;
        const char *no;
        double net;
        double taxable;
    } bills[] = {{1, 9, "B1", 10, 8}, {1, 23, "B2", 20, 16}, {2, 8, "B3", 30, 24}, {3, 12, "B4", -5, -4}};
    for (const Bill &b : bills) {
        RegisterRow &r = t.addRow(QDateTime(QDate(2019, 3, b.day), QTime(b.hour, 0)));
        r.cells[0] = QStringLiteral("%1/Mar").arg(b.day);
        r.cells[1] = QString::fromLatin1(b.no);
        r.cells[2] = QStringLiteral("1234");
        RegisterTable::setAmount(r, 3, b.net);
        RegisterTable::setAmount(r, g, b.taxable);
    }
    t.addRunTotals(0);
    t.addGrandTotal(0);
    QStringList shape;
    for (const RegisterRow &r : t.rows())
        shape << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(int(r.kind))
                     .arg(RegisterTable::text(r, 0), RegisterTable::text(r, 1), RegisterTable::text(r, 2))
                     .arg(RegisterTable::amount(r, 3))
                     .arg(RegisterTable::amount(r, g));
    EXPECT_EQ(shape, (QStringList{"0|1/Mar|B1|1234|10|8", "0|1/Mar|B2|1234|20|16", "1|1/Mar|||30|24",
                                  "0|2/Mar|B3|1234|30|24", "1|2/Mar|||30|24", "0|3/Mar|B4|1234|-5|-4",
                                  "1|3/Mar|||-5|-4", "3|Total|||55|44"}));
    EXPECT_EQ(t.rows().at(2).date, QDateTime(QDate(2019, 3, 1), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(t.billSum(3), 55);

    t.keepTotalsOnly();
    EXPECT_EQ(t.rows().size(), 4);
    EXPECT_EQ(t.grandTotal()->cells.at(0).toString(), QStringLiteral("Total"));
}

TEST(RegisterTable, AnEmptyRegisterHasAZeroGrandTotal)
{
    RegisterTable t = smallTable();
    t.addRunTotals(0);
    t.addGrandTotal(0);
    ASSERT_EQ(t.rows().size(), 1);
    EXPECT_EQ(t.rows().first().kind, RegisterRowKind::GrandTotal);
    EXPECT_EQ(t.rows().first().cells.at(3).toDouble(), 0.0);
}

TEST(RegisterTable, ZeroEmptyCellsStayEmptyAndAmountsKeepTwoDecimals)
{
    RegisterTable t = smallTable();
    RegisterRow &r = t.addRow({});
    RegisterTable::setAmount(r, 3, 0, false);
    EXPECT_FALSE(r.cells.at(3).isValid());
    RegisterTable::addAmount(r, 3, 1.005);
    RegisterTable::addAmount(r, 3, 2.004);
    EXPECT_DOUBLE_EQ(RegisterTable::amount(r, 3), 3.01);
}

TEST(RegisterPeriod, WholeDaysOrToTheMinute)
{
    const QDateTime from(QDate(2019, 3, 1), QTime(10, 15, 20));
    const QDateTime to(QDate(2019, 3, 3), QTime(10, 30, 50));
    struct Case {
        bool withTime;
        QDateTime stamp;
        bool inside;
    } cases[] = {
        {false, QDateTime(QDate(2019, 3, 1), QTime(0, 0)), true},
        {false, QDateTime(QDate(2019, 3, 3), QTime(23, 59, 30)), true},
        {false, QDateTime(QDate(2019, 3, 4), QTime(0, 0)), false},
        {true, QDateTime(QDate(2019, 3, 1), QTime(10, 15)), true},
        {true, QDateTime(QDate(2019, 3, 1), QTime(10, 14, 59)), false},
        {true, QDateTime(QDate(2019, 3, 3), QTime(10, 30)), true},
        {true, QDateTime(QDate(2019, 3, 3), QTime(10, 30, 45)), false},
    };
    for (const Case &c : cases) {
        const RegisterPeriod p = RegisterPeriod::of(from, to, c.withTime);
        EXPECT_EQ(c.stamp >= p.from && c.stamp < p.before, c.inside) << c.stamp.toString().toStdString();
    }
}

TEST(RegisterCodes, OnlyKnownCodesAreListed)
{
    const QStringList allowed{"SA", "SR", "ST"};
    EXPECT_EQ(checkedRegisterCodes({" sa", "SR", "SA"}, allowed), (QStringList{"SA", "SR"}));
    EXPECT_THROW(checkedRegisterCodes({"SA", "SA') or ('1'='1"}, allowed), AppError);
    EXPECT_THROW(checkedRegisterCodes({}, allowed), AppError);
}

class LedgerBreakupTest : public RegistersTest {};

TEST_P(LedgerBreakupTest, CodesMergeIgnoringCaseAndBlanksAndZeroEntriesAreLeftOut)
{
    addLedger(QStringLiteral("L1"), QStringLiteral("FIRST LEDGER"));
    addLedger(QStringLiteral("L3"), QStringLiteral("THIRD LEDGER"));
    LedgerBreakup b;
    b.add(QStringLiteral("L1 "), 100);
    b.add(QStringLiteral("L2"), 50);
    b.add(QStringLiteral("l1"), 25.5);
    b.add(QStringLiteral("L2"), -50);
    b.add(QStringLiteral(" "), 7);
    b.add(QStringLiteral("L3"), 1234.5);
    b.add(QStringLiteral("GONE"), 3);
    ASSERT_EQ(b.entries().size(), 5);
    EXPECT_EQ(b.entries().at(0).code, QStringLiteral("L1 "));
    EXPECT_EQ(b.entries().at(2).code, QStringLiteral("Miscelleneous"));
    EXPECT_EQ(
        b.text(QStringLiteral("Cash Sale Breakup: ")),
        QStringLiteral("Cash Sale Breakup: FIRST LEDGER 125.50, Miscelleneous 7.00, THIRD LEDGER 1,234.50, "
                       "GONE 3.00"));
    EXPECT_EQ(LedgerBreakup().text(QStringLiteral("Credit Sale Breakup: ")),
              QStringLiteral("Credit Sale Breakup: "));
}

DRAV_DB_TEST_KINDS(LedgerBreakupTest);

} // namespace
