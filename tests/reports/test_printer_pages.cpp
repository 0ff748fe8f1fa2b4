// The pages of a text printer's output as the printer prints them: each code's pitch, weight and how long it
// lasts, and lines wider than the sheet drawn narrower, never past its printable width.
#include "ReportTestSupport.h"

#include "reports/printing/PageModel.h"

#include <gtest/gtest.h>

using namespace drav;
using namespace drav::test;

namespace {

// A piece as "text:pitch", with "*" after the pitch when bold.
QStringList pieces(const PageLine &line)
{
    QStringList out;
    for (const PageSegment &s : line.segments)
        out << s.text + QLatin1Char(':') + QString::number(s.pitch) +
                   (s.bold ? QStringLiteral("*") : QString());
    return out;
}

TEST(PrinterPages, EachCodeSetsThePitchAndLastsAsOnThePrinter)
{
    const struct Case {
        const char *what;
        QByteArray text;
        QList<QStringList> lines; // the pieces of each line of the first page
    } cases[] = {
        {"no code: 10 characters an inch", "AB\r\n", {{"AB:144"}}},
        {"elite, on every line after it", codes({27, 'M'}) + "AB\r\nCD\r\n", {{"AB:120"}, {"CD:120"}}},
        {"pica again", codes({27, 'M'}) + "AB" + codes({27, 'P'}) + "CD\r\n", {{"AB:120", "CD:144"}}},
        {"condensed from pica, then cancelled",
         codes({15}) + "AB" + codes({18}) + "CD\r\n",
         {{"AB:84", "CD:144"}}},
        {"condensed from elite", codes({27, 'M', 15}) + "AB\r\nCD\r\n", {{"AB:72"}, {"CD:72"}}},
        {"a code on a line of its own holds for the lines after it",
         codes({15}) + "\r\nAB\r\n",
         {{}, {"AB:84"}}},
        {"one-line wide print ends with its line",
         codes({14}) + "AB" + codes({20}) + "C\r\n" + codes({14}) + "D\r\nE\r\n",
         {{"AB:288", "C:144"}, {"D:288"}, {"E:144"}}},
        {"ESC W lasts until it is cancelled",
         codes({27, 'W', 1}) + "A\r\nB" + codes({27, 'W', 0}) + "C\r\n",
         {{"A:288"}, {"B:288", "C:144"}}},
        {"double strike and emphasized print bold",
         "A" + codes({27, 'G'}) + "B" + codes({27, 'H'}) + "C" + codes({27, 'E'}) + "D" + codes({27, 'F'}) +
             "\r\n",
         {{"A:144", "B:144*", "C:144", "D:144*"}}},
        {"large print: bold, wide, the height code taking its argument",
         codes({27, 'G', 27, 'E', 27, 'w', 1, 14}) + "AB" + codes({20, 27, 'F', 27, 'w', 0, 27, 'H'}) +
             "C\r\n",
         {{"AB:288*", "C:144"}}},
        {"the page length and a reset carry no text",
         codes({27, 'C', 66, 27, 'M'}) + "A" + codes({27, '@'}) + "B\r\n",
         {{"A:120", "B:144"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto model = PageModel::fromPrinterText(c.text, 66);
        ASSERT_EQ(model->pages.size(), 1);
        const Page &page = model->pages.first();
        ASSERT_EQ(page.lines.size(), c.lines.size());
        for (qsizetype i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(pieces(page.lines.at(i)), c.lines.at(i)) << "line " << i + 1;
        EXPECT_DOUBLE_EQ(page.lineScale, 1.0);
    }
}

// The sheet holds the printer's 8-inch line between its margins: 80 columns at 10 to the inch, 96 at 12 and
// 137 condensed print at their pitch; a longer line narrows every line of every page alike, so that it ends
// at the printable width.
TEST(PrinterPages, ALineWiderThanThePrinterLineNarrowsEveryPage)
{
    const struct Case {
        QByteArray pitch;
        int columns;
        double scale;
    } cases[] = {
        {{}, 80, 1.0},  {codes({27, 'M'}), 96, 1.0},  {codes({15}), 137, 1.0},
        {{}, 100, 0.8}, {codes({27, 'M'}), 120, 0.8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.pitch.toHex().constData()) + " " + std::to_string(c.columns));
        const QByteArray wide = c.pitch + QByteArray(c.columns, 'X') + "\r\n";
        const auto model = PageModel::fromPrinterText("HEAD\r\n" + wide + "\f\r\nTAIL\r\n", 66);
        ASSERT_EQ(model->pages.size(), 2);
        for (const Page &page : model->pages)
            EXPECT_NEAR(page.lineScale, c.scale, 0.001);
        const PageLine &line = model->pages.first().lines.at(1);
        EXPECT_LE(lineRight(line, model->pages.first().lineScale), model->printableRight());
        if (c.scale < 1) {
            EXPECT_GE(lineRight(line, model->pages.first().lineScale), model->printableRight() - 1);
        }
        EXPECT_EQ(model->printableRight(), model->pageWidth - PageModel::kLeftEdge);
    }
}

} // namespace
