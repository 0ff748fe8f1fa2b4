/*
 * Pins the arithmetic of a sale bill from single cells up to the net amount. Line tests fill a
 * table of texts, let the line functions write the derived cells and read them back as text.
 * Totals tests set heads, flags and an items total, then recompute and check head amounts, tax and
 * net. Expected values are exact because the rounding rule differs from place to place: masks
 * round halves away from zero, while heads, tax and net round halves to even. The last test
 * follows typed rates through the grid engine as rows move.
 */
#include "billing/grid/BillGridEngine.h"
#include "billing/grid/BillTotals.h"
#include "billing/salebill/GridDraftLine.h"
#include "billing_sale/TableLines.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/model/GridModel.h"
#include "support/HalfPaise.h"

#include <gtest/gtest.h>

using namespace drav;
using drav::test::TableLines;

namespace {

// Makes a head with a fixed amount and no formula. The side decides its effect on the net: "C"
// adds, "D" takes away, and any other letter leaves the net alone.
TotalsHead amountHead(const QString &code, const QString &drCr, double amount)
{
    return {.code = code, .type = QStringLiteral("N"), .drCr = drCr, .amount = amount};
}

// Makes a head whose amount is worked out as a percentage of what its formula gives: 10 % of
// {XAMT} at 1005 is 100.5, or 100 with rounding on. The amount is not set here, so it is there to
// read only after the totals have been updated.
TotalsHead percentHead(const QString &code, const QString &drCr, const QString &formula, double percent,
                       bool roundOff)
{
    return {.code = code,
            .type = QStringLiteral("N"),
            .drCr = drCr,
            .formula = formula,
            .percent = true,
            .roundOff = roundOff,
            .percentValue = percent};
}

// The columns of an ordinary sale grid. There is no "addp" among them, so tests that need an
// addition percentage append it.
const QStringList kSaleKeys = {"icode",
                               "rate",
                               "qty",
                               "discp",
                               "taxp",
                               "grossamt",
                               "amt",
                               "amtaftertax",
                               "ItemTaxperInclude",
                               "ItemTaxableAmt",
                               "ItemTaxAmt"};

} // namespace

// A line's rate is saved rounded to the paisa as the grid shows it, halves away from zero on the value typed.
TEST(GridDraftLine, TheRateIsRoundedToThePaisaAsTyped)
{
    for (const drav::test::HalfPaisa &c : drav::test::kHalfPaise) {
        SCOPED_TRACE(c.typed);
        TableLines lines({"icode", "qty", "rate", "amt"});
        // Seventeen significant digits are enough for a double to come back from text unchanged,
        // so the halves reach the rounding exactly as typed.
        lines.addRow(
            {{"icode", "A1"}, {"qty", "1"}, {"rate", QString::number(c.typed, 'g', 17)}, {"amt", "1"}});
        const std::optional<BillItemRow> r = gridDraftLine(lines, 1);
        // The row is optional, so its presence is asserted before it is read.
        ASSERT_TRUE(r);
        EXPECT_DOUBLE_EQ(r->rate, c.rounded);
        // The rate saved is the rate the grid shows.
        EXPECT_EQ(fmtAmount(r->rate), c.text);
        EXPECT_EQ(fmtAmount(c.typed), c.text);
    }
}

TEST(NumberMasks, WriteAndRoundAsTheBillShows)
{
    // In a mask "0" stands for a digit that is always written and "#" for one written only when
    // needed. Zero under "###.##" is thus just ".", 950 is "950." and 0.5 has no leading zero.
    // Halves go away from zero, 5.125 to 5.13, and -0.001 loses its sign because it rounds to
    // zero.
    struct Case {
        double value;
        const char16_t *mask;
        QString text;
    } cases[] = {
        {0.5, u"##########.#0", ".50"},
        {0, u"##########.#0", ".00"},
        {12.5, u"##########.#0", "12.50"},
        {-0.4, u"###.##", "-.4"},
        {0.5, u"###.##", ".5"},
        {0, u"###.##", "."},
        {950, u"###############.##", "950."},
        {5.125, u"#########.#0", "5.13"},
        {0.125, u"#.#0", ".13"},
        {-0.001, u"###.##", "."},
        {7, u"0.00", "7.00"},
        {1234.5, u"#", "1235"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fmtMask(c.value, c.mask), c.text)
            << c.value << " " << QString::fromUtf16(c.mask).toStdString();

    // A half goes to the even neighbour: 102.5 to 102, 103.5 to 104. Halves are judged on the
    // decimal number as written: 2.675 is stored slightly below the half, yet becomes 2.68, and
    // 0.285 becomes 0.28. Anything past the half, such as 102.51, goes up as usual.
    struct EvenCase {
        double value;
        int decimals;
        double rounded;
    } evens[] = {{102.5, 0, 102}, {103.5, 0, 104}, {102.51, 0, 103}, {-0.5, 0, 0},     {-1.5, 0, -2},
                 {100.5, 0, 100}, {101.5, 0, 102}, {2.675, 2, 2.68}, {0.285, 2, 0.28}, {7.2, 0, 7}};
    for (const EvenCase &c : evens)
        EXPECT_EQ(roundHalfEven(c.value, c.decimals), c.rounded) << c.value;

    // Unlike the masks, this form drops trailing zeros and keeps the zero before the point.
    EXPECT_EQ(plainNumber(37.80), "37.8");
    EXPECT_EQ(plainNumber(3.0), "3");
    EXPECT_EQ(plainNumber(0.5), "0.5");
    // Grouped and short texts the screens write come back through the one parser as the same numbers.
    EXPECT_EQ(toNumber(QStringLiteral("1,234.50")), 1234.5);
    EXPECT_EQ(toNumber(QStringLiteral(".5")), 0.5);
    EXPECT_EQ(toNumber(QStringLiteral("-.4")), -0.4);
    // The lone "." that the mask writes for zero must read back as 0.
    EXPECT_EQ(toNumber(fmtMask(0, u"###.##")), 0.0);
}

TEST(BillTotals, FormulaTerms)
{
    // Formulas are read with an items total of 1000, tax of 30, DISC 50 and PACK 10. The side of a
    // head plays no part here; only the signs in the formula count.
    BillTotals t;
    t.setItemsTotal(1000);
    t.setTaxAmount(30);
    t.setHeads({amountHead("DISC", "D", 50), amountHead("PACK", "C", 10)});
    // A sign holds until the next one, so "{XAMT}-{DISC}{PACK}" is 1000 - 50 - 10 = 940. Names
    // must match in case and without spaces, and unknown ones count 0. Text outside the braces is
    // passed over, so "*2" and "+10" change nothing. A closing brace is what completes a name:
    // "XAMT}" counts, while "{DISC" left open does not.
    struct Case {
        QString formula;
        double value;
    } cases[] = {
        {"{XAMT}-{DISC}+{PACK}", 960},
        {"{XAMT}-{DISC}{PACK}", 940},
        {"-{DISC}", -50},
        {"{XAMT}*2", 1000},
        {"{XAMT}+10", 1000},
        {"{xamt}", 0},
        {"{ XAMT }", 0},
        {"{XA-MT}", 1000},
        {"XAMT}", 1000},
        {"", 0},
        {"{STAX}", 30},
        {"{EXCISE}", 0},
        {"{XAMT}{DISC", 1000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(t.evalFormula(c.formula), c.value) << c.formula.toStdString();
}

TEST(BillTotals, PercentageHeadsRoundHalvesToEven)
{
    // Ten percent of 1005 is 100.5, which rounds to 100, and of 1015 is 101.5, which rounds to
    // 102. Without rounding the half stays in the amount, and the net takes whichever was kept.
    struct Case {
        double itemsTotal;
        bool roundOff;
        double amount;
    } cases[] = {{1005, true, 100}, {1015, true, 102}, {1005, false, 100.5}, {1015, false, 101.5}};
    for (const Case &c : cases) {
        BillTotals t;
        t.setHeads({percentHead("SURC", "C", "{XAMT}", 10, c.roundOff)});
        t.setItemsTotal(c.itemsTotal);
        t.updateNet();
        EXPECT_EQ(t.head(u"SURC")->amount, c.amount) << c.itemsTotal;
        EXPECT_EQ(t.net(), c.itemsTotal + c.amount);
    }
}

TEST(BillTotals, RoundOffHeadMakesTheNetWholeAndKeepsANumber)
{
    // The RO head receives the difference between the rounded net and the exact one. 1234.50 goes
    // to the even 1234 and leaves -0.50, while 1235.50 goes up to 1236 and leaves 0.50. With
    // nothing to round the text is still a number, "0.00".
    struct Case {
        double itemsTotal;
        bool roundNet;
        QString roText;
        double roAmount;
        double net;
    } cases[] = {
        {1234.40, true, "-0.40", -0.4, 1234}, {1234.50, true, "-0.50", -0.5, 1234},
        {1235.50, true, "0.50", 0.5, 1236},   {1234, true, "0.00", 0, 1234},
        {1234.40, false, "7.00", 7, 1234.40},
    };
    for (const Case &c : cases) {
        BillTotals t;
        t.setFlags({.roundNet = c.roundNet});
        // An amount already in the box is ignored while rounding is off, whatever its side.
        t.setHeads({amountHead("RO", "D", 7)});
        t.setItemsTotal(c.itemsTotal);
        EXPECT_FALSE(t.updateNet().missingRoundOffHead);
        EXPECT_EQ(t.headText(*t.head(u"RO")), c.roText) << c.itemsTotal;
        EXPECT_EQ(t.head(u"RO")->amount, c.roAmount);
        EXPECT_EQ(t.net(), c.net);
    }
    // With rounding asked for but no RO head to take the difference, the net stays at 10.4 and the
    // result reports the missing head.
    BillTotals noHead;
    noHead.setFlags({.roundNet = true});
    noHead.setItemsTotal(10.4);
    EXPECT_TRUE(noHead.updateNet().missingRoundOffHead);
    EXPECT_EQ(noHead.net(), 10.4);
}

TEST(BillTotals, FormulaHeadsSettleBeforeTheNet)
{
    // PACK = 2 % of the items total enters the net at once, with no box touched.
    BillTotals pack;
    pack.setHeads({percentHead("PACK", "C", "{XAMT}", 2, false)});
    pack.setItemsTotal(100);
    pack.recompute(0);
    EXPECT_EQ(pack.net(), 102);

    // A head reading a head placed after it gets that head's settled amount, and the net holds both.
    BillTotals chain;
    chain.setHeads({{.code = "FRT", .type = "N", .drCr = "C", .formula = "{PACK}"},
                    percentHead("PACK", "C", "{XAMT}", 10, false),
                    amountHead("RO", "C", 0)});
    chain.setFlags({.roundNet = true});
    // PACK is 10 % of 1000.4, that is 100.04, and FRT copies it although it stands first. The sum
    // 1000.4 + 100.04 + 100.04 = 1200.48 then rounds to 1200, which leaves -0.48 for RO.
    chain.setItemsTotal(1000.4);
    chain.recompute(0);
    EXPECT_DOUBLE_EQ(chain.head(u"FRT")->amount, 100.04);
    EXPECT_EQ(chain.net(), 1200);
    EXPECT_EQ(chain.headText(*chain.head(u"RO")), "-0.48");

    // Two heads that read each other do not settle; the loop still ends.
    BillTotals cycle;
    // A is 1 + B and B is A, so each pass over the heads raises both and no pass leaves them
    // unchanged. The false result tells the caller so.
    cycle.setHeads({{.code = "A", .type = "N", .drCr = "C", .formula = "{XAMT}+{B}"},
                    {.code = "B", .type = "N", .drCr = "C", .formula = "{A}"}});
    cycle.setItemsTotal(1);
    EXPECT_FALSE(cycle.updateHeads());

    // A head on neither side leaves the net alone but a formula still reads it; a text head has no amount.
    BillTotals sides;
    sides.setHeads({amountHead("MISC", "X", 40),
                    {.code = "NOTE", .type = "C", .formula = "{XAMT}"},
                    {.code = "CESS", .type = "N", .drCr = "C", .formula = "{MISC}"}});
    // MISC is on neither side, but CESS reads its 40 and adds it: 100 + 40 = 140. NOTE is of type
    // "C", so its formula is not worked out.
    sides.setItemsTotal(100);
    sides.recompute(0);
    EXPECT_EQ(sides.net(), 140);
    EXPECT_EQ(sides.head(u"NOTE")->amount, 0);
}

TEST(BillTotals, SalesTaxAndDiscountHead)
{
    // With itemTax the tax is the sum passed in from the lines, and roundTax takes it to a whole
    // number, halves to even: 12.5 to 12, 13.5 to 14. Without it the percentage applies to the
    // items total, 5 % of 200 = 10, unless staxFormula is set, when the amount passed in is used
    // again.
    struct Case {
        BillTotals::Flags flags;
        double lineTax;
        double percent;
        QString text;
    } cases[] = {
        {{.itemTax = true}, 12.5, 0, "12.50"},
        {{.itemTax = true, .roundTax = true}, 12.5, 0, "12"},
        {{.itemTax = true, .roundTax = true}, 13.5, 0, "14"},
        {{.itemTax = true}, 0.5, 0, "0.50"},
        {{.itemTax = false}, 99, 5, "10"},
        {{.itemTax = false, .staxFormula = true}, 7.25, 5, "7.25"},
    };
    for (const Case &c : cases) {
        BillTotals t;
        t.setFlags(c.flags);
        t.setItemsTotal(200);
        t.setTaxPercent(c.percent);
        t.recompute(c.lineTax);
        EXPECT_EQ(t.taxText(), c.text) << c.text.toStdString();
        EXPECT_EQ(t.net(), 200 + toNumber(c.text));
    }

    // The head keeps the unrounded 25.025 when rounding is off, and only the text after discount
    // is cut to two places: 1001 - 25.025 = 975.975 shows as 975.98.
    struct DiscCase {
        double percent;
        bool roundOff;
        double itemsTotal;
        double amount;
        QString after;
    } discs[] = {
        {5, true, 1000, 50, "950.00"}, {2.5, false, 1001, 25.025, "975.98"}, {2.5, true, 1001, 25, "976.00"}};
    for (const DiscCase &c : discs) {
        BillTotals t;
        t.setHeads({percentHead("DISC", "D", "{XAMT}", c.percent, c.roundOff)});
        t.setItemsTotal(c.itemsTotal);
        t.recompute(0);
        EXPECT_EQ(t.head(u"DISC")->amount, c.amount);
        EXPECT_EQ(t.amountAfterDiscountText(), c.after);
    }
    // A discount typed as an amount counts like one worked out by percentage; with no DISC head
    // the full items total is shown.
    BillTotals typed;
    typed.setHeads({amountHead("DISC", "D", 30)});
    typed.setItemsTotal(1000);
    typed.recompute(0);
    EXPECT_EQ(typed.amountAfterDiscountText(), "970.00");
    BillTotals none;
    none.setItemsTotal(1000.5);
    EXPECT_EQ(none.amountAfterDiscountText(), "1000.50");
}

TEST(BillLineArithmetic, WritesTheLineCells)
{
    // The discount is taken from the gross already rounded: 0.125 shows as 0.13, and 90 % of that
    // is 0.117, so 0.12, where the raw rate would give 0.11. Tax included is split out by
    // division: 33.75 / 1.12 = 30.13, leaving 3.62. At -100 % the divisor would be zero, so the
    // whole amount counts as taxable. A blank rate reads as 0.
    struct Case {
        QMap<QString, QString> in;
        QString gross, amt, afterTax, taxable, tax;
    } cases[] = {
        {{{"rate", "12.50"}, {"qty", "3"}, {"discp", "10"}, {"taxp", "12"}},
         "37.50",
         "33.75",
         "37.8",
         "33.75",
         "0"},
        {{{"rate", "33.75"}, {"qty", "1"}, {"ItemTaxperInclude", "12"}},
         "33.75",
         "33.75",
         "33.75",
         "30.13",
         "3.62"},
        {{{"rate", "10.25"}, {"qty", "1"}, {"discp", "50"}}, "10.25", "5.13", "5.13", "5.13", "0"},
        {{{"rate", "0.125"}, {"qty", "1"}, {"discp", "10"}}, "0.13", "0.12", "0.12", "0.12", "0"},
        {{{"rate", ""}, {"qty", "4"}}, "0.00", "0.00", "0", "0", "0"},
        {{{"rate", "1,234.50"}, {"qty", "2"}}, "2469.00", "2469.00", "2469", "2469", "0"},
        {{{"rate", "50"}, {"qty", "1"}, {"ItemTaxperInclude", "-100"}}, "50.00", "50.00", "50", "50", "0"},
    };
    for (const Case &c : cases) {
        TableLines lines(kSaleKeys);
        const int row = lines.addRow(c.in);
        // The amount is both returned and written to its cell, so the two must agree.
        EXPECT_EQ(calcLineAmounts(lines, row), c.amt);
        EXPECT_EQ(lines.text(row, "grossamt"), c.gross) << c.in.value("rate").toStdString();
        EXPECT_EQ(lines.text(row, "amt"), c.amt);
        EXPECT_EQ(lines.text(row, "amtaftertax"), c.afterTax);
        EXPECT_EQ(lines.text(row, "ItemTaxableAmt"), c.taxable);
        EXPECT_EQ(lines.text(row, "ItemTaxAmt"), c.tax);
    }
    // Rate 80 x 2.5 less 5 % plus 2 %, 5 % tax on top.
    TableLines withAdd(kSaleKeys + QStringList{"addp"});
    // The addition works on the discounted amount, not on the gross: 200 - 10 = 190, plus 3.80 is
    // 193.80, and 5 % tax of 9.69 makes 203.49.
    const int row =
        withAdd.addRow({{"rate", "80"}, {"qty", "2.5"}, {"discp", "5"}, {"addp", "2"}, {"taxp", "5"}});
    calcLineAmounts(withAdd, row);
    EXPECT_EQ(withAdd.text(row, "grossamt"), "200.00");
    EXPECT_EQ(withAdd.text(row, "amt"), "193.80");
    EXPECT_EQ(withAdd.text(row, "amtaftertax"), "203.49");
    // The amount cell kept: the split reads the old amount.
    TableLines kept(kSaleKeys);
    const int k = kept.addRow({{"rate", "10"}, {"qty", "1"}, {"amt", "112"}, {"ItemTaxperInclude", "12"}});
    // With false as the last argument the new amount, 10.00, is only returned. The cell keeps 112,
    // and the split works from that: 112 / 1.12 = 100, with 12 of tax.
    EXPECT_EQ(calcLineAmounts(kept, k, false), "10.00");
    EXPECT_EQ(kept.text(k, "amt"), "112");
    EXPECT_EQ(kept.text(k, "ItemTaxableAmt"), "100");
    EXPECT_EQ(kept.text(k, "ItemTaxAmt"), "12");
}

TEST(BillLineArithmetic, GridTotalsOverTheLines)
{
    TableLines lines(kSaleKeys + QStringList{"addp"});
    lines.addRow(
        {{"icode", "A"}, {"rate", "12.50"}, {"qty", "3"}, {"discp", "10"}, {"ItemTaxperInclude", "12"}});
    lines.addRow(
        {{"icode", "B"}, {"rate", "80"}, {"qty", "2.5"}, {"discp", "5"}, {"addp", "2"}, {"taxp", "5"}});
    // The sums read the derived cells, so both lines must be calculated before they are added up.
    for (int r = 1; r <= 2; ++r)
        calcLineAmounts(lines, r);
    // The first line's amount 33.75 holds 3.62 of tax; the blank-amount line with a quantity counts nowhere.
    lines.addRow({{"qty", "5"}, {"amt", "  "}});
    struct Case {
        bool roundItemsTotal;
        double itemsTotal;
    } cases[] = {{false, 227.55}, {true, 228}};
    // Only the items total is rounded by the flag: 33.75 + 193.80 = 227.55 becomes 228. The
    // subtotal adds the gross cells, 37.50 + 200. The discount is 3.75 + 10 and does not count the
    // 2 % addition against it.
    for (const Case &c : cases) {
        const GridTotals t = sumGridLines(lines, c.roundItemsTotal);
        EXPECT_EQ(t.itemsTotal, c.itemsTotal);
        EXPECT_EQ(t.subTotal, 237.50);
        EXPECT_EQ(t.discount, 13.75);
        EXPECT_EQ(t.taxIncluded, 3.62);
        EXPECT_EQ(t.quantity, 5.5);
    }
    // Only tax on top counts here: the second line's 203.49 - 193.80 = 9.69. The 3.62 inside the
    // first line's amount is left out.
    EXPECT_EQ(sumLineTax(lines), 9.69);
    // A grid without a discount column must sum to a discount of 0 and still give the items total.
    TableLines noDisc(
        {"rate", "qty", "grossamt", "amt", "ItemTaxperInclude", "ItemTaxableAmt", "ItemTaxAmt"});
    noDisc.addRow({{"rate", "10"}, {"qty", "1"}});
    calcLineAmounts(noDisc, 1);
    EXPECT_EQ(sumGridLines(noDisc, false).discount, 0);
    EXPECT_EQ(sumGridLines(noDisc, false).itemsTotal, 10);
}

// A bill discount is spread over the item lines by rate times quantity; the last line takes what rounding
// leaves, so the lines' discounts always add up to the amount given.
TEST(BillTotals, BillDiscountIsSpreadByLineValue)
{
    // In the first case the lines are worth 10, 20 and 30, so a discount of 10 on 60 is about
    // 16.67 % on each. The second case has a line with rate 0, which has no value to carry a
    // share, and the third has a single line that takes it all.
    struct Case {
        QList<std::pair<double, double>> lines; // rate, quantity
        double discount;
    } cases[] = {{{{10, 1}, {20, 1}, {30, 1}}, 10}, {{{33.33, 3}, {0, 5}, {12.5, 2}}, 7.77}, {{{7, 1}}, 1}};
    for (const Case &c : cases) {
        test::TableLines lines({"icode", "rate", "qty", "discp"});
        for (const auto &[rate, qty] : c.lines)
            lines.addRow({{"icode", "I"}, {"rate", QString::number(rate)}, {"qty", QString::number(qty)}});
        lines.addRow({}); // the empty last line takes nothing
        double total = 0, given = 0;
        for (const auto &[rate, qty] : c.lines)
            total += rate * qty;
        EXPECT_DOUBLE_EQ(amountBeforeDiscount(lines), total);
        spreadDiscount(lines, c.discount);
        // The column holds percentages, so each is turned back into money before adding up. They
        // are stored as text, hence a small tolerance instead of an exact match.
        for (int r = 1; r <= lines.rowCount(); ++r)
            given += toNumber(lines.text(r, "discp")) / 100 * toNumber(lines.text(r, "rate")) *
                     toNumber(lines.text(r, "qty"));
        EXPECT_NEAR(given, c.discount, 1e-6) << c.discount;
        EXPECT_TRUE(lines.text(lines.rowCount(), "discp").isEmpty());
    }
    // Without a discount column nothing changes.
    test::TableLines plain({"icode", "rate", "qty"});
    plain.addRow({{"icode", "I"}, {"rate", "5"}, {"qty", "2"}});
    spreadDiscount(plain, 3);
    EXPECT_TRUE(plain.text(1, "discp").isEmpty());
}

// A rate typed over the line's own is remembered with the rate it replaced and moves with its line as lines
// are added or removed above it; once the program gives the line a rate again (another item, a batch), or
// the grid starts afresh, nothing typed stands over it.
TEST(BillGridEngine, ARateTypedOverFollowsItsLineUntilTheProgramGivesOne)
{
    GridModel model;
    BillGridColumns cols;
    // The order sets the indexes: icode becomes column 0 and rate column 1.
    for (const char *key : {"icode", "rate"})
        addGridCol(cols, {.caption = QString::fromLatin1(key),
                          .fieldName = QString::fromLatin1(key),
                          .width = 8,
                          .colIndex = -1});
    BillGridEngine engine(model, cols);
    engine.resetGrid();
    // The reset leaves one line to insert after, and the line under test becomes row 2.
    engine.insertRowAfter(1);
    engine.setText(2, "icode", "B1");
    engine.setText(2, "rate", "10.00");
    engine.noteRateTyped(2, 10);
    // Written straight to the model, whose row 1 is the engine's row 2. Going through the engine
    // would count as the program giving a rate and drop the note.
    model.setText(1, 1, "5.00"); // the typed rate, written by the cell editor
    engine.noteRateTyped(2, 5);  // typed over again: the program's rate is the one kept
    // The map goes from line number to the rate that was replaced, so it holds 10 and not the 5
    // typed later.
    EXPECT_EQ(engine.ratesTypedOver(), (QHash<int, double>{{2, 10}}));
    engine.insertRowAfter(0);
    EXPECT_EQ(engine.ratesTypedOver(), (QHash<int, double>{{3, 10}})) << "a line added above";
    engine.removeRow(1);
    EXPECT_EQ(engine.ratesTypedOver(), (QHash<int, double>{{2, 10}})) << "a line removed above";
    engine.setText(2, "rate", "12.00");
    EXPECT_TRUE(engine.ratesTypedOver().isEmpty()) << "the program gave the line its rate";
    // Noted again so that the removal below has something to clear; the write just before had
    // emptied the map.
    engine.noteRateTyped(2, 12);
    engine.removeRow(2);
    EXPECT_TRUE(engine.ratesTypedOver().isEmpty()) << "the line removed";
    engine.noteRateTyped(1, 3);
    engine.resetGrid();
    EXPECT_TRUE(engine.ratesTypedOver().isEmpty()) << "a new bill";
}
