/*
 * Checks the building blocks the registers share, for the most part without a database. A
 * RegisterTable takes rows and their cells, opens a group of columns the first time a tax rate is
 * asked for, and then gets run totals and a grand total; the tests read it back as text, as
 * amounts and as raw cells. Run totals are made after the rows they cover, and the grand total
 * comes after them. The remaining tests cover the table of shared texts, the period with its open
 * end, the check of bill codes, and the ledger breakup, which takes its names from the database.
 */
#include "RegistersFixture.h"

#include "core/AppError.h"
#include "core/format/NumberFormat.h"
#include "reports/registers/RegisterCore.h"

#include <bit>
#include <cmath>

using namespace drav;
using namespace drav::test;

namespace {

// Four fixed columns, so the first rate group opens at column 4. A group is a taxable column
// followed by one column per caption, two columns wide by default.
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
    // The list named columns holds what groupColumn returns for each rate in turn: in the first
    // case 12 opens columns 4 and 5, 5 opens 6 and 7, and the second 12 finds 4 again.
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
        EXPECT_EQ(t.rows().first().columnCount(), t.columnCount());
    }
}

TEST(RegisterTable, AThreeColumnGroupTellsItsTaxableColumnApart)
{
    // Two captions make a group three columns wide: 4 to 6 for 5 % and 7 to 9 for 12 %. The first
    // of the three prints at the taxable width 9, the other two at 7.
    RegisterTable t = smallTable({QStringLiteral("Tax"), QStringLiteral("Surcharge")});
    t.groupColumn(5);
    t.groupColumn(12);
    QList<int> widths;
    for (int c = t.firstGroupColumn(); c < t.columnCount(); ++c)
        widths << groupPrintWidth(t, c, 9, 7);
    EXPECT_EQ(widths, (QList<int>{9, 7, 7, 9, 7, 7}));
    // Column 1 lies before the groups, which is answered with -1.
    EXPECT_EQ(t.groupPosition(1), -1);
}

TEST(RegisterTable, DayTotalsFollowEachDayAndTextColumnsStayBlank)
{
    RegisterTable t = smallTable();
    const int g = t.groupColumn(5);
    // B1 at 9 and B2 at 23 hours must fall in one run: the day parts the runs, not the time.
    struct Bill {
        int day;
        int hour;
        const char *no;
        double net;
        double taxable;
    } bills[] = {{1, 9, "B1", 10, 8}, {1, 23, "B2", 20, 16}, {2, 8, "B3", 30, 24}, {3, 12, "B4", -5, -4}};
    for (const Bill &b : bills) {
        RegisterRow &r = t.addRow(QDateTime(QDate(2019, 3, b.day), QTime(b.hour, 0)));
        t.setText(r, 0, QStringLiteral("%1/Mar").arg(b.day));
        t.setText(r, 1, QString::fromLatin1(b.no));
        t.setText(r, 2, QStringLiteral("1234"));
        t.setAmount(r, 3, b.net);
        t.setAmount(r, g, b.taxable);
    }
    // The argument is the column that labels a total: a run total repeats the day's text there,
    // the grand total writes "Total".
    t.addRunTotals(0);
    t.addGrandTotal(0);
    QStringList shape;
    for (const RegisterRow &r : t.rows())
        shape << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(int(r.kind))
                     .arg(t.text(r, 0), t.text(r, 1), t.text(r, 2))
                     .arg(t.amount(r, 3))
                     .arg(t.amount(r, g));
    // The leading number is the row kind: 0 a bill, 1 a run total, 3 the grand total. For 1 March
    // 10 + 20 = 30 and 8 + 16 = 24. The 1234 in a text column is not added up although it reads as
    // a number. The grand total is 30 + 30 - 5 = 55.
    EXPECT_EQ(shape, (QStringList{"0|1/Mar|B1|1234|10|8", "0|1/Mar|B2|1234|20|16", "1|1/Mar|||30|24",
                                  "0|2/Mar|B3|1234|30|24", "1|2/Mar|||30|24", "0|3/Mar|B4|1234|-5|-4",
                                  "1|3/Mar|||-5|-4", "3|Total|||55|44"}));
    // A run total is dated at the midnight its day starts with, not at the time of one of its
    // bills.
    EXPECT_EQ(t.rows().at(2).date, QDateTime(QDate(2019, 3, 1), QTime(0, 0)));
    // The total rows are left out of the sum: all eight rows together would give 165.
    EXPECT_DOUBLE_EQ(t.billSum(3), 55);

    t.keepTotalsOnly();
    // The four bills go; the three day totals and the grand total stay.
    EXPECT_EQ(t.rows().size(), 4);
    EXPECT_EQ(t.cell(*t.grandTotal(), 0), QVariant(QStringLiteral("Total")));
}

// Totals made run by run as the rows come hold every cell, with its type, of those made at the end: the
// zeros of a rate group that opened after the run, and the same grand total.
TEST(RegisterTable, TotalsMadeRunByRunEqualThoseMadeAtTheEnd)
{
    // The 18 % group opens on day 3, when byRun already holds the totals of days 1 and 2. Those
    // rows must still read 0 in the new columns, as they do where the totals are made last.
    struct Bill {
        int day;
        double rate;
        double net;
        double taxable;
    } bills[] = {
        {1, 5, 10.1, 8.05}, {1, 12, 0.2, 0.1}, {2, 5, 30.35, 24.15}, {3, 18, -5.05, -4.4}, {3, 5, 0.7, 0.3}};
    RegisterTable atEnd = smallTable();
    RegisterTable byRun = smallTable();
    int runStart = 0;
    for (size_t i = 0; i < std::size(bills); ++i) {
        const Bill &b = bills[i];
        for (RegisterTable *t : {&atEnd, &byRun}) {
            RegisterRow &r = t->addRow(QDateTime(QDate(2019, 3, b.day), QTime(9, 0)));
            t->setText(r, 0, QStringLiteral("%1/Mar").arg(b.day));
            t->setAmount(r, 3, b.net);
            t->setAmount(r, t->groupColumn(b.rate), b.taxable);
        }
        // The size is tested first, because bills[i + 1] does not exist for the last bill.
        if (i + 1 == std::size(bills) || bills[i + 1].day != b.day) {
            byRun.addRunTotal(runStart, 0);
            // A total is itself a row, so the next run starts behind it: the bills of day 1 are
            // rows 0 and 1, its total is row 2, and day 2 starts at 3.
            runStart = int(byRun.rows().size());
        }
    }
    atEnd.addRunTotals(0);
    atEnd.addGrandTotal(0);
    byRun.addGrandTotal(0);
    ASSERT_EQ(byRun.rows().size(), atEnd.rows().size());
    ASSERT_EQ(byRun.columnCount(), atEnd.columnCount());
    for (int r = 0; r < atEnd.rows().size(); ++r)
        for (int c = 0; c < atEnd.columnCount(); ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            const QVariant want = atEnd.cell(atEnd.rows().at(r), c);
            const QVariant got = byRun.cell(byRun.rows().at(r), c);
            // The type is compared apart from the value because QVariant takes an int 0 and a
            // double 0 to be equal.
            EXPECT_EQ(got.typeId(), want.typeId());
            EXPECT_EQ(got, want);
        }
}

TEST(RegisterTable, AnEmptyRegisterHasAZeroGrandTotal)
{
    RegisterTable t = smallTable();
    // Without rows there is no run, so this adds nothing and the grand total is the single row.
    // Its amount is a real 0.0, not an empty cell.
    t.addRunTotals(0);
    t.addGrandTotal(0);
    ASSERT_EQ(t.rows().size(), 1);
    EXPECT_EQ(t.rows().first().kind, RegisterRowKind::GrandTotal);
    EXPECT_EQ(t.cell(t.rows().first(), 3), QVariant(0.0));
}

TEST(RegisterTable, ZeroEmptyCellsStayEmptyAndAmountsKeepTwoDecimals)
{
    RegisterTable t = smallTable();
    RegisterRow &r = t.addRow({});
    // With false as the last argument a zero leaves the cell empty.
    t.setAmount(r, 3, 0, false);
    EXPECT_FALSE(t.cell(r, 3).isValid());
    // In binary 1.005 is held slightly below its printed value. Rounded down from there it would
    // count as 1.00 and the sum would be 3.00, not 3.01.
    t.addAmount(r, 3, 1.005);
    t.addAmount(r, 3, 2.004);
    EXPECT_DOUBLE_EQ(t.amount(r, 3), 3.01);
}

// An amount is kept to the paisa exactly as the rounding helper rounds it, bit for bit: values that print
// with a half paisa (1.005, 2.675, an eighth), values a sum leaves just off the paisa, large and negative
// ones, and a spread of others.
TEST(RegisterTable, AmountsRoundAsTheRoundingHelperRounds)
{
    QList<double> values{1.005,         2.675,     -2.675,           0.125,         -0.375,
                         78.125,        0.1 + 0.2, 0.3 - 0.1,        328342230.965, -0.0,
                         0.004999999,   0.005,     -0.005,           999999999.995, 1e9 + 0.125,
                         12345678.9051, 1e-12,     4.35 * 100 / 100, 1.0 / 3,       2.5e-3};
    // The fixed seed gives the same values on each run, so a failure repeats. The shift drops the
    // low bits, the weakest of such a generator, and leaves 53, as many as a double holds exactly.
    quint64 seed = 7;
    const auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed >> 11;
    };
    for (int i = 0; i < 200000; ++i) {
        // The remainder is unsigned, so it becomes a double before 3 is taken off; the scale then
        // runs from 10 to the power -3 up to 10 to the power 8.
        const double scale = std::pow(10.0, double(next() % 12) - 3);
        const double sign = next() % 2 ? 1 : -1;
        // Some whole paise, eighths and half paise, the rest anything.
        switch (next() % 4) {
        case 0:
            values << sign * double(next() % 100000000) / 100;
            break;
        case 1:
            // Eighths are exact in binary, so 0.125 is a true tie between two paise, while a value
            // such as 100.5 / 100 in the next case lies just beside one.
            values << sign * double(next() % 1000000) / 8;
            break;
        case 2:
            values << sign * (double(next() % 10000000) + 0.5) / 100;
            break;
        default:
            values << sign * double(next() % 1000000007) / 1000000007 * scale;
            break;
        }
    }
    RegisterTable t = smallTable();
    RegisterRow &r = t.addRow({});
    int wrong = 0;
    for (double v : values) {
        t.setAmount(r, 3, v);
        const double expected = roundTo(v, 2);
        // The bits are compared because == takes -0.0 and 0.0 to be equal. Each mismatch is
        // counted, but the first five alone are printed.
        if (std::bit_cast<quint64>(t.amount(r, 3)) != std::bit_cast<quint64>(expected) && ++wrong <= 5)
            ADD_FAILURE() << QString::number(v, 'g', 17).toStdString() << " kept as "
                          << QString::number(t.amount(r, 3), 'g', 17).toStdString() << ", rounded "
                          << QString::number(expected, 'g', 17).toStdString();
    }
    EXPECT_EQ(wrong, 0);
}

// A row keeps a slot per column and a bit per column for filled and text: cells written before and after
// many rate groups open (past 64 columns) read back with their value and type, an empty text apart from an
// empty cell.
TEST(RegisterTable, CellsKeepTheirValueAndTypeAsRateGroupsOpen)
{
    RegisterTable t = smallTable();
    struct Cell {
        int column; // -1 - n: the taxable column of the n-th rate group
        QVariant value;
    };
    // Works out a negative number from the table's own layout: -1 gives 4 + 0 = 4, -33 gives 4 +
    // 32 * 2 = 68 and -40 gives 4 + 39 * 2 = 82.
    const auto columnOf = [&t](int column) {
        return column >= 0 ? column : t.firstGroupColumn() + (-1 - column) * t.groupWidth();
    };
    // Picks the setter by the type of the value. A QVariant that holds an empty QString is still
    // valid and still text, so it goes through setText and the cell counts as filled.
    const auto write = [&t](RegisterRow &r, int c, const QVariant &v) {
        if (v.typeId() == QMetaType::QString)
            t.setText(r, c, v.toString());
        else if (v.isValid())
            t.setAmount(r, c, v.toDouble());
    };
    const QList<Cell> first{{0, QStringLiteral("01/Mar/2019")}, {1, QString()}, {3, 0.0}, {-1, 12.5}};
    const QList<Cell> last{{0, QStringLiteral("02/Mar/2019")},
                           {2, QStringLiteral("M1")},
                           {3, -7.25},
                           {-40, 99.99},
                           {-33, QStringLiteral("text in an amount column")}};
    t.groupColumn(1);
    RegisterRow *r0 = &t.addRow({});
    for (const Cell &c : first)
        write(*r0, columnOf(c.column), c.value);
    // With the first group this makes 40 groups, 4 + 40 * 2 = 84 columns, so the cells at 68 and
    // 82 lie past the first 64.
    for (int rate = 2; rate <= 40; ++rate)
        t.groupColumn(rate);
    ASSERT_GT(t.columnCount(), 64);
    RegisterRow &r1 = t.addRow({});
    for (const Cell &c : last)
        write(r1, columnOf(c.column), c.value);
    // Adding the second row may have moved the rows in memory, so the pointer to the first is
    // fetched again.
    r0 = &t.rows().first();
    for (const auto &[row, cells] : {std::pair{r0, first}, std::pair{&t.rows()[1], last}}) {
        for (int c = 0; c < t.columnCount(); ++c) {
            SCOPED_TRACE(c);
            // Stays invalid for a column the list does not name, and such a cell must read as
            // empty.
            QVariant expected;
            for (const Cell &cell : cells)
                if (columnOf(cell.column) == c) expected = cell.value;
            const QVariant got = t.cell(*row, c);
            ASSERT_EQ(got.isValid(), expected.isValid());
            EXPECT_EQ(row->has(c), expected.isValid());
            if (!expected.isValid()) continue;
            EXPECT_EQ(got.typeId(), expected.typeId());
            EXPECT_EQ(got, expected);
        }
    }
    // Text reads as a number and a number as text, as any value does.
    t.setText(r1, 2, QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(t.amount(r1, 2), 12.5);
    EXPECT_EQ(t.text(r1, 3), QStringLiteral("-7.25"));
    // A column outside the table, on either side, reads as an empty cell.
    EXPECT_FALSE(t.cell(r1, t.columnCount()).isValid());
    EXPECT_FALSE(t.cell(r1, -1).isValid());
}

// Equal texts share one number whatever column they come in; a finished table still finds a text it holds.
TEST(TextTable, EachTextIsKeptOnce)
{
    TextTable texts(2);
    const qint32 cash = texts.number(0, QStringLiteral("Cash"));
    EXPECT_EQ(texts.number(1, QStringLiteral("Cash")), cash);
    EXPECT_EQ(texts.number(0, QStringLiteral("Cash")), cash);
    const qint32 bill = texts.append(QStringLiteral("S1"));
    EXPECT_NE(bill, cash);
    EXPECT_EQ(texts.number(5, QStringLiteral("Credit")), 2); // a slot out of range is looked up alone
    texts.finish();
    EXPECT_EQ(texts.number(0, QStringLiteral("Cash")), cash);
    EXPECT_EQ(texts.number(1, QStringLiteral("S1")), bill);
    // A text's number is its position in this list: Cash 0, S1 1, Credit 2.
    EXPECT_EQ(texts.texts(), (QStringList{"Cash", "S1", "Credit"}));
    EXPECT_EQ(texts.at(bill), QStringLiteral("S1"));
    // A number past the end gives an empty text.
    EXPECT_EQ(texts.at(7), QString());
    EXPECT_EQ(texts.takeTexts().size(), 3);
    EXPECT_EQ(texts.number(0, QStringLiteral("Cash")), 0);
}

TEST(RegisterPeriod, WholeDaysOrToTheMinute)
{
    // The seconds of both ends are dropped when the time counts: 10:15:00 is inside although this
    // says 10:15:20, and 10:30:45 is outside although the end says 10:30:50.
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
        // p.before is the first moment outside, so whole days take in 23:59:30 on 3 March and stop
        // at the midnight that opens 4 March.
        EXPECT_EQ(c.stamp >= p.from && c.stamp < p.before, c.inside) << c.stamp.toString().toStdString();
    }
}

TEST(RegisterCodes, OnlyKnownCodesAreListed)
{
    const QStringList allowed{"SA", "SR", "ST"};
    // Codes are compared without blanks and case, so " sa" and "SA" become one entry, kept where
    // the first stood.
    EXPECT_EQ(checkedRegisterCodes({" sa", "SR", "SA"}, allowed), (QStringList{"SA", "SR"}));
    // One unknown code refuses the whole list instead of being dropped from it, and an empty list
    // is refused as well.
    EXPECT_THROW(checkedRegisterCodes({"SA", "SA') or ('1'='1"}, allowed), AppError);
    EXPECT_THROW(checkedRegisterCodes({}, allowed), AppError);
}

// Needs the database fixture because the breakup prints ledger names, not codes.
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
    // Seven calls leave five entries: "l1" joins "L1 " and the two L2 meet. An entry keeps the
    // spelling it was first added with, and a blank code goes under "Miscelleneous".
    ASSERT_EQ(b.entries().size(), 5);
    EXPECT_EQ(b.entries().at(0).code, QStringLiteral("L1 "));
    EXPECT_EQ(b.entries().at(2).code, QStringLiteral("Miscelleneous"));
    // L1 is 100 + 25.5 = 125.50. L2 comes to 50 - 50 = 0 and is left out of the text though it
    // remains an entry. GONE has no ledger, so its code is printed. The order is that of the first
    // adding.
    EXPECT_EQ(
        b.text(QStringLiteral("Cash Sale Breakup: ")),
        QStringLiteral("Cash Sale Breakup: FIRST LEDGER 125.50, Miscelleneous 7.00, THIRD LEDGER 1,234.50, "
                       "GONE 3.00"));
    EXPECT_EQ(LedgerBreakup().text(QStringLiteral("Credit Sale Breakup: ")),
              QStringLiteral("Credit Sale Breakup: "));
}

DRAV_DB_TEST_KINDS(LedgerBreakupTest);

} // namespace
