// The formatters every byte of a PDF file goes through, under the C locale and a decimal-comma locale.
#include "PdfTestUtil.h"
#include "reports/pdf/PdfFormat.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace drav::pdf;
using drav::test::CommaLocale;

namespace {

struct NumCase {
    double value;
    bool isFloat;
    const char *text;
};

const NumCase kNumCases[] = {
    {595.2, true, "595.2"},
    {842, true, "842"},
    {841.8898, true, "841.89"},
    {0.0004, true, "0"},
    {-0.0004, true, "0"}, // never "-0"
    {28.3464566, true, "28.346"},
    {2.0625, true, "2.062"}, // exactly halfway: to the even neighbour
    {0.1875, true, "0.188"}, // halfway the other way
    {-1.5, true, "-1.5"},
    {-720, true, "-720"},
    {0.001, true, "0.001"},
    {12345.678, true, "12345.68"}, // 7 significant digits for a float
    {1234567.8, true, "1234568"},
    {10000000, true, "10000000"}, // no exponent
    {0.1, true, "0.1"},
    {128.0 / 255.0, false, "0.502"},
    {1.0 / 3.0, false, "0.333"},
    {123456789.123, false, "123456789.123"}, // 15 digits for a double
    {std::numeric_limits<double>::quiet_NaN(), false, "0"},
    {std::numeric_limits<double>::infinity(), true, "0"},
};

void checkNumbers()
{
    for (const NumCase &c : kNumCases) {
        const QByteArray got = c.isFloat ? fmtPdfNum(float(c.value), 3) : fmtPdfNum(c.value, 3);
        EXPECT_EQ(got, c.text) << "value " << c.value;
    }
    EXPECT_EQ(fmtPdfNum(600, 3), "600");
    EXPECT_EQ(fmtPdfNum(45296.12f, 2), "45296.12");
}

struct UnitCase {
    float value;
    int unitMode;
    const char *points; // toPoints, formatted
};

const UnitCase kUnitCases[] = {
    {10, 0, "10"},    {1, 1, "72"},    {1, 3, "28.346"}, {21, 3, "595.276"}, {29.7f, 3, "841.89"},
    {25.4f, 2, "72"}, {1, 2, "2.835"}, {5, 4, "0"},      {5, -1, "0"},       {-2.54f, 3, "-72"},
};

void checkUnits()
{
    for (const UnitCase &c : kUnitCases) {
        EXPECT_EQ(fmtPdfNum(toPoints(c.value, c.unitMode), 3), c.points)
            << c.value << " in mode " << c.unitMode;
        if (c.unitMode >= 0 && c.unitMode <= 3) {
            EXPECT_NEAR(fromPoints(toPoints(c.value, c.unitMode), c.unitMode), c.value, 1e-4);
        }
    }
    EXPECT_NEAR(fromPoints(16.12f, 3), 0.5687, 5e-5);
    EXPECT_EQ(fromPoints(72, 9), 0);
}

struct TextCase {
    const char16_t *text;
    QByteArray escaped;
};

void checkEscapes()
{
    const TextCase cases[] = {
        {u"Net Total", "Net Total"},
        {u"", ""},
        {u"a\\b", "a\\\\b"},
        {u"(x)", "\\(x\\)"},
        {u"\\(", "\\\\\\("}, // the backslash doubled, then the parenthesis escaped once
        {u"a)b(c", "a\\)b\\(c"},
        {u"line\rnext", "line\rnext"},
        {u"\u00e9\u00a0\u00ff", "\xe9\xa0\xff"},
        {u"\u20ac 5 \u2013 \u2122", "\x80 5 \x96 \x99"},
        {u"\u20b9 12", "? 12"},     // no rupee sign in the code page
        {u"\U0001F600!", "?!"},     // one substitute for a whole surrogate pair
        {u"\u0081\u0085", "\x81?"}, // an empty code travels as itself, a control of 0x80-0x9F does not
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(escPdfText(QStringView(c.text)), c.escaped) << QString::fromUtf16(c.text).toStdString();
}

} // namespace

TEST(PdfFormat, NumbersUnitsAndTextUnderEitherLocale)
{
    checkNumbers();
    checkUnits();
    checkEscapes();
    CommaLocale comma;
    checkNumbers();
    checkUnits();
    checkEscapes();
}

TEST(PdfFormat, Ascii85)
{
    const struct {
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {QByteArray(), "~>"},
        {QByteArray(4, '\0'), "z~>"},
        {QByteArray(1, '\0'), "!!~>"},
        {QByteArray(3, '\0'), "!!!!~>"}, // a short last group is never "z"
        {QByteArray(8, '\0'), "zz~>"},
        {"Man ", "9jqo^~>"},
        {"Man", "9jqo~>"},
        {"\xff\xff\xff\xff", "s8W-!~>"},
        {QByteArray("\0\0\0\0Man ", 8), "z9jqo^~>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ascii85Encode(c.in), c.out) << c.in.toHex().toStdString();
}
