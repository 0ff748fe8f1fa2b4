#include "core/format/PrintCodes.h"
#include "reports/documents/SpaceSet.h"

#include <gtest/gtest.h>

using namespace drav;

namespace {

const QString Esc(QChar(27));
const QString BOn = Esc + "G", BOff = Esc + "H";
const QString UOn = Esc + "-1", UOff = Esc + "-0";

QString sp(int n)
{
    return QString(n, QLatin1Char(' '));
}

SpaceSet field(const QString &value, int length, const QString &type = "C", const QString &filler = {})
{
    SpaceSet f;
    f.value = value;
    f.length = length;
    f.fieldType = type;
    f.filler = filler;
    return f;
}

SpaceSet amount(const QString &value, int length)
{
    SpaceSet f = field(value, length, "N");
    f.asAmount = true;
    return f;
}

template <typename F> SpaceSet with(SpaceSet f, F change)
{
    change(f);
    return f;
}

struct PrintCase {
    const char *name;
    SpaceSet field;
    bool showInString;
    bool forCaption;
    QString expected;
};

class PrintField : public ::testing::Test {
protected:
    static void SetUpTestSuite() { initPrinterCodes(); }
};

TEST_F(PrintField, FormatsItsValue)
{
    const PrintCase cases[] = {
        {"text at the left, then the filler", field("ABC", 10, "C", " "), false, false, "ABC" + sp(7) + " "},
        {"too long text keeps its left part", field("ABCDEFGHIJKL", 5), false, false, "ABCDE"},
        {"no width prints nothing but the filler", field("ABC", 0, "C", "|"), false, false, "|"},
        {"number at the right", field("12.5", 8, "N", " "), false, false, sp(4) + "12.5 "},
        {"caption right-aligned even with decimals", amount("1234.5", 10), false, true, sp(4) + "1234.5"},
        {"number shown as text", amount("1234.5", 10), true, false, "1234.5" + sp(4)},
        {"caption rule before the text rule", amount("1234.5", 10), true, true, sp(4) + "1234.5"},
        {"text type ignores the caption rule", field("AB", 4), false, true, "AB  "},
        {"amount with grouping and two decimals", amount("1234.5", 10), false, false, "  1,234.50"},
        {"zero amount left blank", with(amount("0", 6), [](SpaceSet &f) { f.showZero = false; }), false,
         false, sp(6)},
        {"zero amount shown", amount("0", 6), false, false, "  0.00"},
        {"amount too wide for the field", amount("123456789", 6), false, false, "******"},
        {"bold field", with(field("AB", 4), [](SpaceSet &f) { f.bold = true; }), false, false,
         BOn + "AB  " + BOff},
        {"blank bold field gets no codes", with(field("", 4, "C", " "), [](SpaceSet &f) { f.bold = true; }),
         false, false, sp(5)},
        {"underline codes count toward the width",
         with(field(" ABC ", 10), [](SpaceSet &f) { f.underline = true; }), false, false,
         UOn + "ABC" + UOff + " "},
        {"underlined text cut inside its codes",
         with(field("ABCDEFGHIJ", 10), [](SpaceSet &f) { f.underline = true; }), false, false,
         UOn + "ABCD" + UOff},
        {"underlined number at the right",
         with(field("12.5", 12, "N"), [](SpaceSet &f) { f.underline = true; }), false, false,
         sp(2) + UOn + "12.5" + UOff},
        {"underlined amount formatted inside its codes",
         with(amount("1234.5", 16), [](SpaceSet &f) { f.underline = true; }), false, false,
         sp(2) + UOn + "1,234.50" + UOff},
        {"bold and underline", with(field("AB", 9), [](SpaceSet &f) { f.bold = f.underline = true; }), false,
         false, BOn + UOn + "AB" + UOff + " " + BOff},
    };
    for (const PrintCase &c : cases) {
        SCOPED_TRACE(c.name);
        SpaceSet f = c.field;
        EXPECT_EQ(f.printedText(c.showInString, c.forCaption), c.expected);
    }
}

TEST_F(PrintField, UnderlineIsKeptAndWrapsAgain)
{
    SpaceSet f = with(field("AB", 20), [](SpaceSet &s) { s.underline = true; });
    f.printedText();
    EXPECT_EQ(f.value, UOn + "AB" + UOff);
    EXPECT_EQ(f.printedText(), UOn + UOn + "AB" + UOff + UOff + sp(6));
}

TEST_F(PrintField, SecondLine)
{
    SpaceSet f = field("", 6, "N", " ");
    f.asAmount = true;
    f.secondLine = "99.5";
    EXPECT_EQ(f.printedSecondLine(), " 99.50 ");
    EXPECT_EQ(f.printedSecondLine(true), "99.5   ");
    f.bold = true;
    f.showZero = false;
    f.secondLine.clear();
    // blank, yet wrapped, unlike the first line
    EXPECT_EQ(f.printedSecondLine(), BOn + sp(7) + BOff);
    EXPECT_EQ(f.printedText(), sp(7));
    f.underline = true;
    f.secondLine = "7";
    f.asAmount = false;
    f.printedSecondLine();
    EXPECT_EQ(f.secondLine, UOn + "7" + UOff);
}

TEST(PrintFieldRecord, StartsAsATextField)
{
    const SpaceSet f;
    EXPECT_EQ(f.fieldType, "C");
    EXPECT_FALSE(f.asAmount || f.bold || f.underline || f.visible);
    EXPECT_TRUE(f.showZero);
    EXPECT_EQ(f.decimalPlaces, -1);
}

} // namespace
