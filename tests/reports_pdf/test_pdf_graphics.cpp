// Colours, line styles, paths and shapes of the PDF writer, as the lines they write.
#include "PdfTestUtil.h"
#include "core/AppError.h"

#include <gtest/gtest.h>

using namespace drav;
using namespace drav::test;
using Lines = QList<QByteArray>;

namespace {

// One drawing and the lines it must add to a page. unitMode comes last with a default of 0, plain
// points, so a case names it only when its lengths must be scaled: in mode 3, centimetres, a line
// width of 1 becomes 28.346.
struct DrawCase {
    const char *what;
    PdfSteps draw;
    Lines lines;
    int unitMode = 0;
};

void checkCases(std::initializer_list<DrawCase> cases)
{
    for (const DrawCase &c : cases)
        EXPECT_EQ(pageLines(c.draw, c.unitMode), c.lines) << c.what;
}

} // namespace

TEST(PdfGraphics, ColoursAndLineStylesUnderEitherLocale)
{
    // Zero and below is a grey level: -128 gives 128 / 255 = 0.502, and -1000 stops at 1. A
    // positive value holds red, green and blue from the low byte up: 3355443 is 0x333333, three
    // parts of 51 / 255 = 0.2.
    const auto run = [] {
        checkCases({
            {"black", [](PdfWriter &p) { p.setColorStroke(0); }, {"0 G"}},
            {"white", [](PdfWriter &p) { p.setColorStroke(-255); }, {"1 G"}},
            {"mid grey", [](PdfWriter &p) { p.setColorStroke(-128); }, {"0.502 G"}},
            {"below white", [](PdfWriter &p) { p.setColorFill(-1000); }, {"1 g"}},
            {"red is the low byte", [](PdfWriter &p) { p.setColorFill(255); }, {"1 0 0 rg"}},
            {"blue", [](PdfWriter &p) { p.setColorFill(16711680); }, {"0 0 1 rg"}},
            {"white rgb", [](PdfWriter &p) { p.setColorFill(16777215); }, {"1 1 1 rg"}},
            {"equal parts stay rgb", [](PdfWriter &p) { p.setColorStroke(3355443); }, {"0.2 0.2 0.2 RG"}},
            {"fourth byte ignored", [](PdfWriter &p) { p.setColorStroke(0x7F0000FF); }, {"1 0 0 RG"}},
            {"solid", [](PdfWriter &p) { p.setDash(0, 0); }, {"[ ] 0 d"}},
            {"dash", [](PdfWriter &p) { p.setDash(3, 0); }, {"[3 0] 0 d"}},
            {"dash in cm", [](PdfWriter &p) { p.setDash(0.1f, 0.2f); }, {"[2.835 5.669] 0 d"}, 3},
            {"width in cm", [](PdfWriter &p) { p.setLineWidth(1); }, {"28.346 w"}, 3},
            {"caps and joins",
             [](PdfWriter &p) {
                 // A cap of 3 and a join of -1 write nothing at all, so only the two valid calls
                 // leave a line.
                 p.setLineCap(3);
                 p.setLineCap(1);
                 p.setLineJoin(-1);
                 p.setLineJoin(2);
             },
             {"1 J", "2 j"}},
            {"miter limit is a ratio",
             [](PdfWriter &p) {
                 // 0.5 is below the smallest ratio, 1, and leaves no line. The case runs in
                 // centimetres to show that 2.25 is not multiplied by 28.346 as a length would be.
                 p.setMiterLimit(0.5f);
                 p.setMiterLimit(1);
                 p.setMiterLimit(2.25f);
             },
             {"1 M", "2.25 M"},
             3},
        });
    };
    run();
    // Stays in scope for the second run. A number formatted through the locale would come out
    // there as 0,502, which is not a PDF number.
    CommaLocale comma;
    run();
}

TEST(PdfGraphics, PaintOptions)
{
    // Indexed by the low three bits: 1 strokes, 2 closes, 4 fills. Entry 6 has no "h", since
    // filling closes an open subpath by itself. Option 9 must give the same as 1.
    const Lines paints[] = {{}, {"S"}, {"h"}, {"h", "S"}, {"f"}, {"B"}, {"f"}, {"b"}};
    const auto run = [&] {
        for (int option = 0; option < 16; ++option) {
            Lines expected{"1 2 l"};
            expected += paints[option & 7]; // higher bits are ignored
            EXPECT_EQ(pageLines([&](PdfWriter &p) { p.lineTo(1, 2, option); }), expected) << option;
        }
    };
    run();
    CommaLocale comma;
    run();
}

TEST(PdfGraphics, PathsAndShapes)
{
    // Corner curves put their control points 0.55 of the radius past the tangent point: a radius
    // of 3 cut to 4 / 2 = 2 gives 8 + 0.55 x 2 = 9.1. Arcs are chains of straight lines, one per
    // step. A ratio of 0.5 halves each height, so 45 degrees gives 7.071 and 3.536. From 90 to 0 a
    // forward step has no point to visit.
    checkCases({
        {"rule as the report layout draws it",
         [](PdfWriter &p) {
             p.moveTo(1, 2.5f);
             p.lineTo(19, 2.5f, 1);
         },
         {"28.346 70.866 m", "538.583 70.866 l", "S"},
         3},
        {"curve", [](PdfWriter &p) { p.curve(1, 2, 3, 4, 5, 6, 3); }, {"1 2 3 4 5 6 c", "h", "S"}},
        {"square rectangle", [](PdfWriter &p) { p.rectangle(0, 0, 10, 4, 1, 0); }, {"n", "0 0 10 4 re", "S"}},
        {"rounded, radius cut to half the height",
         [](PdfWriter &p) { p.rectangle(0, 0, 10, 4, 1, 3); },
         {"n", "2 0 m", "8 0 l", "9.1 0 10 0.9 10 2 c", "10 2 l", "10 3.1 9.1 4 8 4 c", "2 4 l",
          "0.9 4 0 3.1 0 2 c", "0 2 l", "0 0.9 0.9 0 2 0 c", "S"}},
        {"rounded, radius cut to half the width",
         [](PdfWriter &p) { p.rectangle(0, 0, 4, 10, 4, 5); },
         {"n", "2 0 m", "2 0 l", "3.1 0 4 0.9 4 2 c", "4 8 l", "4 9.1 3.1 10 2 10 c", "2 10 l",
          "0.9 10 0 9.1 0 8 c", "0 2 l", "0 0.9 0.9 0 2 0 c", "f"}},
        {"circle",
         [](PdfWriter &p) { p.drawCircle(100, 100, 10, 4); },
         {"100 90 m", "105.5 90 110 94.5 110 100 c", "110 105.5 105.5 110 100 110 c",
          "94.5 110 90 105.5 90 100 c", "90 94.5 94.5 90 100 90 c", "f"}},
        {"arc",
         [](PdfWriter &p) { p.arc(0, 0, 10, 0, 90, 1, false, 0, 30, 1); },
         {"n", "0 0 m", "10 0 m", "10 0 l", "8.66 5 l", "5 8.66 l", "0 10 l", "S"}},
        {"filled arc is a pie",
         [](PdfWriter &p) { p.arc(0, 0, 10, 0, 90, 0.5f, false, 0, 45, 4); },
         {"n", "0 0 m", "10 0 l", "7.071 3.536 l", "0 5 l", "0 0 l", "f"}},
        {"turned arc",
         [](PdfWriter &p) { p.arc(0, 0, 10, 0, 0, 1, false, 90, 30, 0); },
         {"n", "0 0 m", "0 10 m", "0 10 l"}},
        {"backwards arc with a forward step",
         [](PdfWriter &p) { p.arc(5, 5, 10, 90, 0, 1, true, 0, 30, 3); },
         {"n", "5 5 m", "5 5 l", "h", "S"}},
        {"backwards step",
         [](PdfWriter &p) { p.arc(0, 0, 10, 90, 0, 1, false, 0, -90, 0); },
         {"n", "0 0 m", "0 10 m", "0 10 l", "10 0 l"}},
    });
}

TEST(PdfGraphics, EndlessArcsAreRefused)
{
    writePdf([](PdfWriter &pdf) {
        pdf.beginPage();
        // A step of 0 would never get from 0 to 90.
        EXPECT_THROW(pdf.arc(0, 0, 10, 0, 90, 1, false, 0, 0, 1), AppError);
        // The step is not 0 here, but a float past 16777216 no longer changes when 1 is added to
        // it.
        EXPECT_THROW(pdf.arc(0, 0, 10, 0, 3e9f, 1, false, 0, 1, 1), AppError);
        pdf.endPage();
    });
}
