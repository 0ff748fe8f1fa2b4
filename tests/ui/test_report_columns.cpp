/*
 * Builds report column lists from a caption, a variable name, a width and a set of options, and
 * checks which columns survive and what their fields default to. Each column case starts from an
 * empty list, so order and count come from its own calls. The last test covers escape code
 * counting and a decimals setting read from the shared application state.
 */
#include "core/AppState.h"
#include "core/formstate/KeyMacros.h"
#include "core/formstate/ReportColumns.h"

#include <gtest/gtest.h>

namespace drav::test {

namespace {

TEST(AddPrnCol, ZeroWidthDropsTheColumnAndLeavesNoGap)
{
    PrnColumns cols;
    addPrnCol(cols, QStringLiteral("Billno"), QStringLiteral("billno"), 10, {.grpfl = QStringLiteral("dt")});
    addPrnCol(cols, QStringLiteral("Name"), QStringLiteral("name"), 0);
    addPrnCol(cols, QStringLiteral("Amount"), QStringLiteral("amt"), QStringLiteral("12"), {.totals = true});
    // The dropped column takes no index, so Amount sits at 1, not 2.
    ASSERT_EQ(cols.size(), 2);
    EXPECT_EQ(cols[0].varname, QStringLiteral("billno"));
    EXPECT_EQ(cols[0].grpfl, QStringLiteral("dt"));
    EXPECT_EQ(cols[0].gtotal, QStringLiteral("N"));
    EXPECT_EQ(cols[1].caption, QStringLiteral("Amount"));
    EXPECT_EQ(cols[1].gtotal, QStringLiteral("Y"));
    EXPECT_EQ(cols[1].subtotal, QStringLiteral("Y"));
    EXPECT_EQ(cols[1].mastfldname, QStringLiteral("code"));
    EXPECT_EQ(cols[1].decimalPlaces, -1);
    EXPECT_TRUE(cols[1].showZero);
}

TEST(AddPrnCol, Widths)
{
    const struct {
        QVariant width;
        bool keep;
        int count;
        int length;
        int extend;
        int extendGiven;
    } cases[] = {{10.4, false, 1, 10, 10, 0},
                 {QString(), false, 0, 0, 0, 0},
                 {QStringLiteral("abc"), false, 0, 0, 0, 0},
                 {0, true, 1, 0, 0, 0},
                 {15, false, 1, 15, 15, 0},
                 {15, false, 1, 15, 40, 40},
                 {2.5, false, 1, 2, 2, 0},
                 {3.5, false, 1, 4, 4, 0}};
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. An extend of 0 falls back to the
    // rounded width, while a given 40 stays 40 beside a length of 15. Null and non-numeric widths
    // drop the column as 0 does.
    for (const auto &c : cases) {
        PrnColumns cols;
        addPrnCol(cols, QStringLiteral("C"), QStringLiteral("c"), c.width,
                  {.extendbeyondlimit = c.extendGiven, .keepZeroWidth = c.keep});
        ASSERT_EQ(cols.size(), c.count) << c.width.toString().toStdString();
        if (c.count) {
            EXPECT_EQ(cols[0].length, c.length) << c.width.toString().toStdString();
            EXPECT_EQ(cols[0].extendbeyondlimit, c.extend) << c.width.toString().toStdString();
        }
    }
}

TEST(KeyProcedures, EscCodesAndStockDecimals)
{
    EXPECT_EQ(countEscCodes(QStringLiteral("\x1bGBold\x1bH and \x1bGagain")), 2);
    EXPECT_EQ(countEscCodes(QStringLiteral("G")), 0);
    app().tun.clear();
    EXPECT_EQ(stockReportDecimals(), 0);
    app().tun.put({QStringLiteral("SYIMDECIMAL"), {}, QStringLiteral(" 3 ")});
    EXPECT_EQ(stockReportDecimals(), 3);
    // The state outlives this test, so the setting must not leak into others.
    app().tun.clear();
}

} // namespace

} // namespace drav::test
