/*
 * Checks the small helpers that turn text and column values into amounts, dates, flags and padded
 * strings, along with the membership tests on collections and the values set by initLogPaths().
 * Most tests run a table of rows through one function and print the input when a row fails, so a
 * new shape is covered by adding a row. They work on local data, except that one switches the
 * process-wide default locale and the last one writes to the shared app() state. The stored-date
 * test mainly compares two readers with each other, so both must change together.
 */
#include "billing/grid/BillGridColumn.h"
#include "core/AppState.h"
#include "core/SharedProcs.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "support/DbTest.h"

#include <QHash>
#include <QStringList>

#include <QLocale>
#include <gtest/gtest.h>

using namespace drav;

// A row with ok false expects a refusal; its value is never compared, and the 0 there is only a
// filler.
struct AmountCase {
    const char *text;
    bool ok;
    double value;
};

class ParseAmount : public ::testing::TestWithParam<AmountCase> {};

TEST_P(ParseAmount, ReadsOwnFormat)
{
    const auto r = parseAmount(QString::fromUtf8(GetParam().text));
    // Stops the row here when the outcome differs, so a value is read only from a result that was
    // both expected and delivered.
    ASSERT_EQ(r.ok(), GetParam().ok) << GetParam().text;
    if (r.ok()) {
        // Half a hundredth: a result off by 0.01 fails, while binary rounding of the decimals
        // passes.
        EXPECT_NEAR(*r, GetParam().value, 0.005);
    }
}

// Commas may group the Indian way, so 1,23,456.50 reads as 123456.50. A trailing Cr makes the
// amount negative and Dr leaves it positive. Text with anything left over is refused whole: "12';
// drop table x" gives no amount rather than 12, and a lone point has no digit to read.
INSTANTIATE_TEST_SUITE_P(
    Formats, ParseAmount,
    ::testing::Values(AmountCase{"1,23,456.50", true, 123456.50}, AmountCase{".5", true, 0.5},
                      AmountCase{"950.", true, 950.0}, AmountCase{"1,500.00 Cr", true, -1500.0},
                      AmountCase{"1,500.00 Dr", true, 1500.0}, AmountCase{"-12", true, -12.0},
                      AmountCase{"  7  ", true, 7.0}, AmountCase{"", false, 0}, AmountCase{"abc", false, 0},
                      AmountCase{"1.2.3", false, 0}, AmountCase{"12'; drop table x", false, 0},
                      AmountCase{".", false, 0}));

TEST(ParseAmount, IgnoresTheLocale)
{
    const QLocale old;
    // German swaps the roles of comma and point, so a reader that followed the default locale
    // would not get 1234.5 from this text. The default is shared by the whole process, hence the
    // restore below.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_NEAR(*parseAmount(u"1,234.50"), 1234.5, 0.001);
    QLocale::setDefault(old);
}

TEST(Padding, AlignsAndCutsToTheWidth)
{
    // Each row carries the function it tests, so one loop serves all three alignments. With an odd
    // number of spare places the extra one goes to the right: "ab" centred in 5 has one space
    // before and two after. Text that is too long keeps its left end whatever the alignment, so
    // alignRight also cuts "abcdef" to "abc".
    struct Case {
        QString (*fn)(const QVariant &, int);
        const char *in;
        int width;
        const char *out;
    } cases[] = {
        {alignLeft, "ab", 5, "ab   "},     {alignRight, "ab", 5, "   ab"},  {alignCentre, "ab", 5, " ab  "},
        {alignCentre, "ab", 6, "  ab  "},  {alignLeft, "abcdef", 3, "abc"}, {alignRight, "abcdef", 3, "abc"},
        {alignCentre, "abcdef", 3, "abc"}, {alignLeft, "x", 0, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.fn(QString::fromUtf8(c.in), c.width), QString::fromUtf8(c.out)) << c.in;
}

TEST(ValueReaders, AreNullSafe)
{
    EXPECT_EQ(toText(QVariant(), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(toNumber(QVariant()), 0.0);
    EXPECT_EQ(toNumber(QStringLiteral("no number")), 0.0);
    // An exact comparison works here because 1234.5 has an exact binary form.
    EXPECT_EQ(toNumber(QStringLiteral("1,234.5")), 1234.5);
    EXPECT_FALSE(toFlag(QVariant()));
    EXPECT_FALSE(toDateTime(QVariant()).isValid());
    EXPECT_EQ(toDateTime(QStringLiteral("2019-04-15 10:00:00")), QDateTime(QDate(2019, 4, 15), QTime(10, 0)));
    // A date without a time reads as midnight.
    EXPECT_EQ(toDateTime(QStringLiteral("15/Apr/2019")), QDateTime(QDate(2019, 4, 15), QTime(0, 0)));
    EXPECT_TRUE(isYes(QStringLiteral(" y ")));
    EXPECT_TRUE(isYes(QStringLiteral("True")));
    EXPECT_FALSE(isYes(QStringLiteral("N")));
    // sqlStr doubles the quote, which SQL reads back as one, so the name is unchanged; fixQuote
    // swaps it for a backquote, which changes the text itself.
    EXPECT_EQ(sqlStr(QStringLiteral("O'NEIL")), QStringLiteral("O''NEIL"));
    EXPECT_EQ(fixQuote(QStringLiteral("O'NEIL")), QStringLiteral("O`NEIL"));
}

TEST(Dates, OneIsoFormatterWhateverTheLocale)
{
    const QDateTime dt(QDate(2019, 4, 15), QTime(10, 0, 5));
    EXPECT_EQ(isoDateTime(dt), QStringLiteral("2019-04-15 10:00:05"));
    // The round trip is exact because this time has no milliseconds; the written text stops at
    // whole seconds.
    EXPECT_EQ(parseDateTime(isoDateTime(dt)), dt);
    EXPECT_EQ(isoDateTime(QDateTime()), QString());
}

// Stored dates are read by a short path and the last answer is kept: each text, asked twice and after
// another, gives the one date the general formats give, and a text that is no date gives none.
TEST(Dates, EveryShapeReadsAloneOrRepeated)
{
    const QDateTime none;
    const struct {
        const char *text;
        QDateTime expected;
    } cases[] = {
        {"2019-04-15 10:00:05", QDateTime(QDate(2019, 4, 15), QTime(10, 0, 5))},
        {"2019-04-15T23:59:59", QDateTime(QDate(2019, 4, 15), QTime(23, 59, 59))},
        {"2020-02-29", QDateTime(QDate(2020, 2, 29), QTime(0, 0))},
        {" 2019-04-15 10:00 ", QDateTime(QDate(2019, 4, 15), QTime(10, 0))},
        {"2019-04-15 10:00:05.250", QDateTime(QDate(2019, 4, 15), QTime(10, 0, 5, 250))},
        {"15/04/2019", QDateTime(QDate(2019, 4, 15), QTime(0, 0))},
        {"2019-02-30", none},
        {"2019-13-01 10:00:00", none},
        {"2019-04-15 24:00:00", none},
        {"2019-04-1x", none},
        {"20190415", none},
    };
    // The immediate repeat asks for the answer just kept, and the next row must replace it.
    // Refusals count too: "2019-02-30" follows a valid date and must not return that date. The
    // second round meets every text again after others have been read.
    for (int round = 0; round < 2; ++round)
        for (const auto &c : cases) {
            EXPECT_EQ(parseDateTime(QString::fromLatin1(c.text)), c.expected) << c.text;
            EXPECT_EQ(parseDateTime(QString::fromLatin1(c.text)), c.expected) << c.text << " again";
        }
    // The year is padded to four digits, so year 5 is written 0005.
    EXPECT_EQ(isoDateTime(QDateTime(QDate(5, 1, 2), QTime(3, 4, 5))), QStringLiteral("0005-01-02 03:04:05"));
}

// The short reader of stored dates answers exactly as the general conversion does, local time included,
// for the texts the program writes and for every other value it may meet in a column.
TEST(Dates, StoredDatesReadAsTheGeneralConversionReadsThem)
{
    // Besides good dates, the list holds near misses of the stored shape: wrong separators,
    // impossible days and times, a stray space at either end, and blanks as long as a bare date.
    // The last rows are nulls of different kinds and values that are not text.
    const QVariant values[] = {
        QStringLiteral("2023-04-01 10:00:04"),
        QStringLiteral("2024-03-31 23:59:59"),
        QStringLiteral("2020-02-29"),
        QStringLiteral("1900-01-01 00:00:00"),
        QStringLiteral("2019-04-15T08:30:00"),
        QStringLiteral("2019-04-15 10:00"),
        QStringLiteral("2019-04-15 10:00:05.250"),
        QStringLiteral(" 2019-04-15 10:00:05"),
        QStringLiteral("2019-04-15 10:00:05 "),
        QStringLiteral("15/Apr/2019"),
        QStringLiteral("15/04/2019 10:00"),
        QStringLiteral("2019-02-29"),
        QStringLiteral("2019-04-15 25:00:00"),
        QStringLiteral("2019-04-15 10:61:00"),
        QStringLiteral("2019-04-1x 10:00:00"),
        QStringLiteral("2019/04/15 10:00:00"),
        QStringLiteral("20190415"),
        QStringLiteral("-019-04-15"),
        QStringLiteral("not a date"),
        QStringLiteral("          "),
        QString(),
        QVariant(),
        QVariant(QMetaType(QMetaType::QString)),
        QVariant(QDateTime(QDate(2023, 4, 1), QTime(9, 15, 30))),
        QVariant(QDate(2023, 4, 1)),
        QVariant(20230401),
    };
    for (const QVariant &v : values) {
        const QDateTime general = toDateTime(v);
        const QDateTime stored = storedDateTime(v);
        EXPECT_EQ(stored, general) << v.toString().toStdString();
        EXPECT_EQ(stored.isValid(), general.isValid()) << v.toString().toStdString();
        if (general.isValid()) {
            // Equality compares moments in time, so on a machine set to UTC a UTC result would
            // equal a local one; the time spec has to be compared separately.
            EXPECT_EQ(stored.timeSpec(), general.timeSpec()) << v.toString().toStdString();
        }
    }
    // Fixed answers, since the loop above would also pass if both readers were wrong in the same
    // way.
    EXPECT_EQ(storedDateTime(QStringLiteral("2023-04-01 10:00:04")),
              QDateTime(QDate(2023, 4, 1), QTime(10, 0, 4)));
    EXPECT_EQ(storedDateTime(QStringLiteral("2023-04-01 10:00:04")).timeSpec(), Qt::LocalTime);
}

TEST(Collections, KeysAndPositionsAreTestedWithoutFetching)
{
    BillGridColumns cols;
    addGridCol(cols, {.caption = QStringLiteral("Item"),
                      .fieldName = QStringLiteral("icode"),
                      .width = 20,
                      .type = QStringLiteral("C"),
                      .colIndex = -1,
                      .enabled = true,
                      .visible = true});
    addGridCol(cols, {.caption = QStringLiteral("Qty"),
                      .fieldName = QStringLiteral("qty"),
                      .width = 8,
                      .type = QStringLiteral("N"),
                      .colIndex = -1,
                      .enabled = true,
                      .visible = true});
    QHash<QString, int> byName{{QStringLiteral("a"), 1}};
    // Two entries, as in cols, so the position loop can expect one answer from both: 1 and 2 are
    // held, while 0, 3 and -1 are not.
    const QStringList list{QStringLiteral("x"), QStringLiteral("y")};
    struct KeyCase {
        const char *key;
        bool inColumns;
        bool inHash;
    };
    for (const KeyCase &c :
         {KeyCase{"icode", true, false}, KeyCase{"QTY", true, false}, KeyCase{"a", false, true},
          KeyCase{"", false, false}, KeyCase{"rate", false, false}}) {
        // Columns are found by field name in any letter case: "QTY" finds qty.
        EXPECT_EQ(hasCollKey(cols, QString::fromUtf8(c.key)), c.inColumns) << c.key;
        EXPECT_EQ(hasCollKey(byName, QString::fromUtf8(c.key)), c.inHash) << c.key;
    }
    // Positions count from 1, as the forms count them.
    for (const auto &[position, held] :
         {std::pair{0, false}, {1, true}, {2, true}, {3, false}, {-1, false}}) {
        EXPECT_EQ(hasCollIndex(cols, position), held) << position;
        EXPECT_EQ(hasCollIndex(list, position), held) << position;
    }
}

class LogPaths : public drav::test::HomeTest {};

// Set before the first query: the logs in the application folder, the bill-number width, the report
// printers' bold codes, and grouping the Indian way until the settings say otherwise.
TEST_F(LogPaths, SetTheLogsAndThePrintingValues)
{
    // Spoiled first, so the values checked below must come from initLogPaths() and not from
    // earlier set-up.
    app().blankBillLen = 0;
    app().rptBoldOn.clear();
    initLogPaths();
    EXPECT_EQ(app().errLogPath, home() + QStringLiteral("/Error.txt"));
    EXPECT_EQ(app().qryLogPath, home() + QStringLiteral("/Query.txt"));
    EXPECT_EQ(app().blankBillLen, 10);
    // The hex escape ends before G because G is no hex digit; a letter from A to F there would be
    // taken into the number.
    EXPECT_EQ(app().rptBoldOn, QString::fromLatin1("\x1bG"));
    EXPECT_EQ(app().rptBoldOff, QString::fromLatin1("\x1bH"));
    EXPECT_FALSE(intlCommas());
}
