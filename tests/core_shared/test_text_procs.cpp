/*
 * Pins down the edge results of the text helpers: splitting at separators, counting and cleaning,
 * numbered lookups and wrapping to a width. Splitting and word wrapping run from tables of cases,
 * the rest as direct checks. Piece and line numbers start at 1, and many cases ask for a number
 * outside the range.
 */
#include "core/format/TextProcs.h"

#include <gtest/gtest.h>

using namespace drav;

namespace {

struct SplitCase {
    const char *fn;
    int n;
    const char *text;
    const char *sep;
    const char *expected;
};

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, TakesThePiece)
{
    const SplitCase &c = GetParam();
    const QString text = QString::fromLatin1(c.text), sep = QString::fromLatin1(c.sep);
    QString got;
    // Any name other than token and tokenstr runs getSepPart, so a misspelt name in the table
    // would test the wrong function.
    if (qstrcmp(c.fn, "token") == 0)
        got = getToken(c.n, text, sep);
    else if (qstrcmp(c.fn, "tokenstr") == 0)
        got = getTokenStr(c.n, text, sep);
    else
        got = getSepPart(c.n, text, sep);
    EXPECT_EQ(got, QString::fromLatin1(c.expected)) << c.fn << " " << c.n << " " << c.text;
}

// Out of range, getToken falls back to the last piece (0 or 5 of a.b gives b), while getSepPart
// gives empty text. With the separator || getToken does not split at all, where getTokenStr does.
INSTANTIATE_TEST_SUITE_P(
    Cases, Split,
    ::testing::Values(SplitCase{"token", 2, "BILLHD.TOTAL", ".", "TOTAL"},
                      SplitCase{"token", 1, ".amt", ".", ""}, SplitCase{"token", 2, "amt", ".", "amt"},
                      SplitCase{"token", 5, "a.b", ".", "b"}, SplitCase{"token", 0, "a.b", ".", "b"},
                      SplitCase{"token", 1, "a||b", "||", "a||b"},
                      SplitCase{"tokenstr", 2, "a||b||c", "||", "b"}, SplitCase{"tokenstr", 1, "abc", "", ""},
                      SplitCase{"seppart", 4, "a||b||c", "||", ""},
                      SplitCase{"seppart", 3, "a||b||c||", "||", "c"},
                      SplitCase{"seppart", 0, "a||b", "||", ""}));

TEST(TextProcs, LinesAndCounts)
{
    const QString xy = QStringLiteral("x\r\ny");
    EXPECT_EQ(getTextLine(xy, 2), QStringLiteral("y"));
    EXPECT_EQ(getTextLine(xy, 3), QString());
    EXPECT_EQ(lineCount(xy), 2);
    EXPECT_EQ(lineCount(QString()), 1);
    EXPECT_EQ(lineCount(QVariant()), 1);
    // Overlapping matches count: aa starts at the first and the second letter of aaa.
    EXPECT_EQ(countSubstr(QStringLiteral("aaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(countSubstr(QStringLiteral("abc"), QString()), 3);
    EXPECT_EQ(trimLen(QStringLiteral("  ab ")), 2);
    // Only the pair of carriage return and line feed is removed; either one alone stays.
    EXPECT_EQ(stripCrLf(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("ab\rc\nd"));
    EXPECT_EQ(cleanText(QStringLiteral("a\tb\x01")), QStringLiteral("a b "));
    EXPECT_EQ(repeatStr(QStringLiteral("*"), 0), QString());
    EXPECT_EQ(repeatStr(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
    EXPECT_EQ(getStarField(QStringLiteral("*1  One*2  Two"), QStringLiteral("*2")), QStringLiteral("Two"));
    EXPECT_EQ(getStarField(QStringLiteral("*1  One*2  Two"), QStringLiteral("*1")), QStringLiteral("One"));
    // The value starts four places after the marker's position counted from 1, and a missing
    // marker counts as position 0: reading starts at the fourth letter, d, and stops before the
    // star.
    EXPECT_EQ(getStarField(QStringLiteral("abcdef*g"), QStringLiteral("zz")), QStringLiteral("def"));
    EXPECT_EQ(getErpTable(0), QStringLiteral("ERP_LEDGERS"));
    EXPECT_EQ(getErpTable(3), QString());
    EXPECT_EQ(getErpTable(15), QStringLiteral("ERP_store_itemmaster"));
    EXPECT_EQ(getErpTable(18), QString());
}

struct WrapCase {
    const char *text;
    int width;
    QStringList lines;
};

class WordWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WordWrap, CutsAtBlanksCommasAndSemicolons)
{
    const WrapCase &c = GetParam();
    const QString text = QString::fromLatin1(c.text);
    // Stops the test on a wrong count, before single lines are compared.
    ASSERT_EQ(wrapLineCount(int(text.size()), c.width, text, true), c.lines.size());
    for (int i = 0; i < c.lines.size(); ++i)
        EXPECT_EQ(getWrapLine(text, i + 1, c.width, true), c.lines[i].leftJustified(c.width)) << i;
    // Past the last line comes a full width of blanks, not empty text.
    EXPECT_EQ(getWrapLine(text, int(c.lines.size()) + 1, c.width, true), QString(c.width, QLatin1Char(' ')));
}

// In the first case the four characters "ab c" are cut back to just after the blank. Commas and
// semicolons stay on the line they end, and a word longer than the width is cut at the width.
// Empty or blank text has no lines.
INSTANTIATE_TEST_SUITE_P(Cases, WordWrap,
                         ::testing::Values(WrapCase{"ab cdef", 4, {"ab ", "cdef"}},
                                           WrapCase{"abcdef", 3, {"abc", "def"}},
                                           // A run of blanks is skipped and the rest of the text kept.
                                           WrapCase{"abc     de", 4, {"abc ", "de"}},
                                           WrapCase{"one,two;three", 5, {"one,", "two;", "three"}},
                                           WrapCase{"", 4, {}}, WrapCase{"     ", 4, {}}));

TEST(TextProcs, WrapWithoutWords)
{
    // Without word wrapping only the length counts: 10 characters at width 4 need 3 lines, though
    // the text passed is empty. Width 0 gives one line instead of a division by zero.
    EXPECT_EQ(wrapLineCount(10, 4, QString(), false), 3);
    EXPECT_EQ(wrapLineCount(10, 0, QString(), false), 1);
    EXPECT_EQ(getWrapLine(QStringLiteral("abcdefghij"), 3, 4, false), QStringLiteral("ij  "));
}

} // namespace
