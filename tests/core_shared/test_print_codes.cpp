/*
 * Checks how the first character of a report line picks its alignment and printer codes, how
 * control words map to bytes, and how the same prefixes style a label. The fixture empties the
 * shared settings and loads the printer codes before each test, then clears the codes. Lines are
 * compared as Latin-1 bytes, so control codes count as well as text.
 */
#include "core/AppState.h"
#include "core/format/PrintCodes.h"

#include <gtest/gtest.h>

using namespace drav;

namespace {

// Takes numbers rather than a string literal, so a zero byte, as in bigOff, is kept and does not
// end the sequence.
QByteArray bytes(std::initializer_list<int> codes)
{
    QByteArray b;
    for (int c : codes)
        b.append(char(c));
    return b;
}

class PrintLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        app().tun.clear();
        initPrinterCodes();
    }
    void TearDown() override { clearPrinterCodes(); }
};

struct LineCase {
    const char *line;
    QByteArray expected;
};

class PrintLineKinds : public PrintLines, public ::testing::WithParamInterface<LineCase> {};

const QByteArray boldOn = bytes({27, 71}), boldOff = bytes({27, 72});
// The bold pair is outermost: bigOn starts with boldOn and bigOff ends with boldOff.
const QByteArray bigOn = bytes({27, 71, 27, 69, 27, 119, 1, 14}),
                 bigOff = bytes({20, 27, 70, 27, 119, 0, 27, 72});

TEST_P(PrintLineKinds, MatchTheCodeSequences)
{
    EXPECT_EQ(fmtPrintLine(QString::fromLatin1(GetParam().line)).toLatin1(), GetParam().expected)
        << GetParam().line;
}

// With no width set a full line has 75 columns and a double-width one 38. SALES REGISTER has 14
// letters, leaving 61 blanks: 30 go left and the odd one right. Small prefixes do not centre, and
// a first letter that is no prefix stays in the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintLineKinds,
    ::testing::Values(
        LineCase{"BSALES REGISTER",
                 boldOn + QByteArray(30, ' ') + "SALES REGISTER" + QByteArray(31, ' ') + boldOff},
        LineCase{"ESALES", bytes({14}) + boldOn + QByteArray(16, ' ') + "SALES" + QByteArray(17, ' ') +
                               boldOff + bytes({20})},
        LineCase{"XTOTAL", bigOn + QByteArray(16, ' ') + "TOTAL" + QByteArray(17, ' ') + bigOff},
        LineCase{"L  NET ", bytes({27, 69}) + bigOn + QByteArray(17, ' ') + "NET" + QByteArray(18, ' ') +
                                bigOff + bytes({27, 70})},
        LineCase{"CPAGE", QByteArray(35, ' ') + "PAGE" + QByteArray(36, ' ')},
        LineCase{"$PAGE", QByteArray(35, ' ') + "PAGE" + QByteArray(36, ' ')},
        LineCase{"b left ", boldOn + " left " + boldOff},
        LineCase{"e wide  ", bytes({14}) + " wide" + bytes({20})}, LineCase{"x big", bigOn + " big" + bigOff},
        LineCase{"B", boldOn + QByteArray(75, ' ') + boldOff}, LineCase{"Total", "Total"}, LineCase{"", ""}));

TEST_F(PrintLines, ReportWidthComesFromTheSetting)
{
    app().tun.put({QStringLiteral("syrepwdlndo"), {}, QStringLiteral("10")});
    EXPECT_EQ(fmtPrintLine(QStringLiteral("CAB")), QStringLiteral("    AB    "));
    // Double width halves the 10 columns to 5; AB leaves 3 blanks, 1 before and 2 after.
    EXPECT_EQ(fmtPrintLine(QStringLiteral("EAB")).toLatin1(),
              bytes({14}) + boldOn + " AB  " + boldOff + bytes({20}));
    EXPECT_EQ(fmtPrintLine(QStringLiteral("C") + QString(20, QLatin1Char('x'))),
              QString(10, QLatin1Char('x')));
    app().tun.clear();
}

TEST_F(PrintLines, ControlWords)
{
    EXPECT_EQ(getPrnCode(QStringLiteral("cpi96")).toLatin1(), bytes({27, 77}));
    // The last byte is the character 1 or 0 (49 or 48), not the raw 1 or 0 that bigOn and bigOff
    // send.
    EXPECT_EQ(getPrnCode(QStringLiteral("S_UL")).toLatin1(), bytes({27, 45, 49}));
    EXPECT_EQ(getPrnCode(QStringLiteral("E_UL")).toLatin1(), bytes({27, 45, 48}));
    EXPECT_EQ(getPrnCode(QStringLiteral("COMPRESS")).toLatin1(), bytes({15}));
    EXPECT_EQ(getPrnCode(QStringLiteral("NORMAL")).toLatin1(), bytes({18}));
    EXPECT_EQ(getPrnCode(QStringLiteral("exsb")).toLatin1(), bytes({27, 69}));
    EXPECT_EQ(getPrnCode(QStringLiteral("BOLD")), QString());
    // TearDown clears again after this, so clearing twice must do no harm.
    clearPrinterCodes();
    EXPECT_EQ(getPrnCode(QStringLiteral("SB")), QString());
}

TEST_F(PrintLines, LabelSizeDoesNotGrowOnEveryRefresh)
{
    const LabelStyle first = labelStyle(QStringLiteral("ESALES"), 20, 10);
    // Both calls pass the base size 10, so both must give 15; scaling the earlier result again
    // would give more.
    const LabelStyle again = labelStyle(QStringLiteral("ESALES"), 20, 10);
    EXPECT_EQ(first.pointSize, 15);
    EXPECT_EQ(again.pointSize, 15);
    EXPECT_EQ(first.caption, QStringLiteral("SALES"));
    EXPECT_EQ(first.align, LabelAlign::Centre);
    EXPECT_TRUE(first.bold.value_or(false));
    const LabelStyle plain = labelStyle(QStringLiteral("Total"), 3, 10);
    EXPECT_EQ(plain.caption, QStringLiteral("Total"));
    EXPECT_EQ(plain.align, LabelAlign::Left);
    EXPECT_FALSE(plain.bold.has_value());
    // The limit of 3 cuts a prefixed caption, while the unprefixed Total above keeps all five
    // letters.
    const LabelStyle small = labelStyle(QStringLiteral("bHeading"), 3, 10);
    EXPECT_EQ(small.caption, QStringLiteral("Hea"));
    EXPECT_EQ(small.align, LabelAlign::Unchanged);
}

} // namespace
