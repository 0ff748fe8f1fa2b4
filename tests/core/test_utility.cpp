#include "core/Utility.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace drav;

struct AmountCase {
    const char *text;
    bool ok;
    double value;
};

class ParseAmount : public ::testing::TestWithParam<AmountCase> {};

TEST_P(ParseAmount, ReadsOwnFormat)
{
    const auto r = parseAmount(QString::fromUtf8(GetParam().text));
    ASSERT_EQ(r.ok(), GetParam().ok) << GetParam().text;
    if (r.ok()) {
        EXPECT_NEAR(*r, GetParam().value, 0.005);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ParseAmount,
                         ::testing::Values(AmountCase{"1,23,456.50", true, 123456.50}, AmountCase{".5", true, 0.5},
                                           AmountCase{"950.", true, 950.0}, AmountCase{"1,500.00 Cr", true, -1500.0},
                                           AmountCase{"1,500.00 Dr", true, 1500.0}, AmountCase{"-12", true, -12.0},
                                           AmountCase{"  7  ", true, 7.0}, AmountCase{"", false, 0},
                                           AmountCase{"abc", false, 0}, AmountCase{"1.2.3", false, 0},
                                           AmountCase{"12'; drop table x", false, 0}, AmountCase{".", false, 0}));

TEST(ParseAmount, IgnoresTheLocale)
{
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_NEAR(*parseAmount(u"1,234.50"), 1234.5, 0.001);
    QLocale::setDefault(old);
}

TEST(Padding, AlignsAndCutsToTheWidth)
{
    struct Case {
        QString (*fn)(const QVariant &, int);
        const char *in;
        int width;
        const char *out;
    } cases[] = {
        {padl, "ab", 5, "ab   "}, {padr, "ab", 5, "   ab"}, {padc, "ab", 5, " ab  "}, {padc, "ab", 6, "  ab  "},
        {padl, "abcdef", 3, "abc"}, {padr, "abcdef", 3, "abc"}, {padc, "abcdef", 3, "abc"}, {padl, "x", 0, ""},
    };
    for (const auto &c : cases) EXPECT_EQ(c.fn(QString::fromUtf8(c.in), c.width), QString::fromUtf8(c.out)) << c.in;
}

TEST(ValueReaders, AreNullSafe)
{
    EXPECT_EQ(getStrVal(QVariant(), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(getNumVal(QVariant()), 0.0);
    EXPECT_EQ(getNumVal(QStringLiteral("no number")), 0.0);
    EXPECT_EQ(getNumVal(QStringLiteral("1,234.5")), 1234.5);
    EXPECT_FALSE(getBoolVal(QVariant()));
    EXPECT_FALSE(getDateVal(QVariant()).isValid());
    EXPECT_EQ(getDateVal(QStringLiteral("2019-04-15 10:00:00")), QDateTime(QDate(2019, 4, 15), QTime(10, 0)));
    EXPECT_EQ(getDateVal(QStringLiteral("15/Apr/2019")), QDateTime(QDate(2019, 4, 15), QTime(0, 0)));
    EXPECT_TRUE(isYes(QStringLiteral(" y ")));
    EXPECT_TRUE(isYes(QStringLiteral("True")));
    EXPECT_FALSE(isYes(QStringLiteral("N")));
    EXPECT_EQ(sqlStr(QStringLiteral("O'NEIL")), QStringLiteral("O''NEIL"));
    EXPECT_EQ(fixQuote(QStringLiteral("O'NEIL")), QStringLiteral("O`NEIL"));
}

TEST(Dates, OneIsoFormatterWhateverTheLocale)
{
    const QDateTime dt(QDate(2019, 4, 15), QTime(10, 0, 5));
    EXPECT_EQ(isoDateTime(dt), QStringLiteral("2019-04-15 10:00:05"));
    EXPECT_EQ(parseDateTime(isoDateTime(dt)), dt);
    EXPECT_EQ(isoDateTime(QDateTime()), QString());
}
