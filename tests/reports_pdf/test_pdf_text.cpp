// Fonts, built-in metrics, text measuring and text drawing of the PDF writer.
#include "PdfTestUtil.h"
#include "reports/pdf/PdfFontFiles.h"
#include "reports/pdf/PdfFontMetrics.h"

#include <QRawFont>
#include <gtest/gtest.h>

using namespace drav;
using namespace drav::test;

namespace {

// This is the name a font is loaded under, not a family. Tests pair it with a family through
// loadFont, and some use it with no font loaded at all.
const QString kArial = QStringLiteral("FontArial");

// Five names are loaded but the test using this draws with FontArial and Fnt4 alone, so the other
// three show that loading by itself adds nothing to the file.
void loadCallersFonts(PdfWriter &pdf)
{
    pdf.loadFont(QStringLiteral("FontArial"), QStringLiteral("Arial"), 0);
    pdf.loadFont(QStringLiteral("FontArialBold"), QStringLiteral("Arial"), 1);
    pdf.loadFont(QStringLiteral("FontCourierBold"), QStringLiteral("Courier New"), 1);
    pdf.loadFont(QStringLiteral("FontCourier"), QStringLiteral("Courier New"), 0);
    pdf.loadFontStandard(QStringLiteral("Fnt4"), QStringLiteral("Courier New"), 3);
}

} // namespace

// Fonts are written when the file closes, only those drawn with: each face as a composite font over an
// embedded subset, with its widths and its map back to the characters.
TEST(PdfText, FontsDrawnWithFollowThePagesAsEmbeddedSubsets)
{
    const QByteArray file = writePdf([](PdfWriter &pdf) {
        loadCallersFonts(pdf);
        pdf.beginPage();
        pdf.drawText(1, 1, QStringLiteral("Net"), QStringLiteral("FontArial"), 9);
        pdf.drawText(1, 2, QStringLiteral("Net"), QStringLiteral("Fnt4"), 9);
        pdf.endPage();
    });
    // Each drawn font takes five objects in a row: 8 to 12 for FontArial and 13 to 17 for Fnt4, in
    // the order first drawn with. Object 4, the resources, names the fonts and so comes after them
    // although its number is lower. A change in how many objects a font needs shifts all the
    // numbers used below.
    EXPECT_EQ(objectOrder(file), (QList<int>{1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 4, 3}));
    EXPECT_TRUE(objectBody(file, 4).startsWith("<<\r/Font <<\r/FontArial 8 0 R \r/Fnt4 13 0 R \r>>\r"
                                               "/ProcSet [/PDF /Text ]\r>>"));
    // The five objects of a font point to one another: 8 names 9 as its descendant and 12 as its
    // character map, and 10 names 11 as the font file.
    const QByteArray type0 = objectBody(file, 8);
    EXPECT_TRUE(type0.contains("/Subtype /Type0\r")) << type0.toStdString();
    EXPECT_TRUE(type0.contains("+LiberationSans\r/Encoding /Identity-H\r/DescendantFonts [9 0 R]\r"
                               "/ToUnicode 12 0 R\r"))
        << type0.toStdString();
    // Glyphs are renumbered inside the subset, so the width array starts at 0 and runs without
    // gaps: 365 for the missing glyph, then 722 for N, 556 for e and 278 for t. The identity
    // mapping holds only while the embedded file has its glyphs in this same order.
    const QByteArray cid = objectBody(file, 9);
    EXPECT_TRUE(cid.contains("/Subtype /CIDFontType2\r")) << cid.toStdString();
    EXPECT_TRUE(cid.contains("/CIDToGIDMap /Identity\r")) << cid.toStdString();
    // The missing glyph, then N, e and t in the order drawn.
    EXPECT_TRUE(cid.contains("/W [0 [365 722 556 278 ]]\r")) << cid.toStdString();
    EXPECT_TRUE(objectBody(file, 10).contains("/FontFile2 11 0 R\r"));
    EXPECT_TRUE(objectBody(file, 11).contains("/Filter /FlateDecode >>\rstream\r\n"));
    // The map turns the subset's numbers back into characters, which is what makes drawn text
    // searchable: 1 is U+004E (N), 2 is U+0065 (e), 3 is U+0074 (t). Glyph 0 stands for no
    // character and gets no entry.
    const QByteArray map = objectBody(file, 12);
    EXPECT_TRUE(map.contains("3 beginbfchar\n<0001> <004E>\n<0002> <0065>\n<0003> <0074>\nendbfchar\n"))
        << map.toStdString();
    // Style 3 selects the bold italic face, and a font loaded through loadFontStandard is embedded
    // like the others.
    EXPECT_TRUE(objectBody(file, 13).contains("+LiberationMono-BoldItalic\r"));
    // Text in a loaded font is written as four hex digits for each glyph of the subset, not as
    // characters, so "Net" becomes 1, 2, 3.
    EXPECT_TRUE(file.contains("\r\n<000100020003> Tj\r\n"));
}

// The table covers the choice of metrics as well as the widths. Family names match whatever their
// case, and TimesNewRoman works without spaces. A family that isn't known, such as "Courier" or
// the empty name, falls back to Arial: A is 667 there, not the 600 of Courier New. Style 9 also
// gives 667 for A, where bold would give 722.
TEST(PdfText, BuiltInMetricsMatchTheirTable)
{
    // family, style, code, width in thousandths
    const struct {
        const char *family;
        int style, code, width;
    } cases[] = {
        {"Courier New", 0, 87, 600},
        {"Courier New", 3, 255, 600},
        {"Courier New", 1, 10, 600},
        {"Times New Roman", 0, 65, 722},
        {"TimesNewRoman", 2, 65, 611},
        {"times new roman", 3, 65, 667},
        {"Times New Roman", 1, 87, 1000},
        {"Times New Roman", 2, 109, 722},
        {"Times New Roman", 0, 127, 778},
        {"Times New Roman", 3, 255, 444},
        {"Times New Roman", 0, 10, 333},
        {"Symbol", 0, 30, 600},
        {"Symbol", 1, 29, 332},
        {"Symbol", 0, 65, 722},
        {"Symbol", 0, 87, 768},
        {"Symbol", 0, 105, 329},
        {"Symbol", 3, 109, 576},
        {"Symbol", 0, 160, 600},
        {"Symbol", 0, 240, 600},
        {"Arial", 0, 64, 1015},
        {"Arial", 1, 65, 722},
        {"Arial", 2, 105, 222},
        {"Arial", 3, 109, 889},
        {"Arial", 0, 128, 556},
        {"Arial", 0, 144, 750},
        {"Arial", 3, 255, 556},
        {"Arial", 0, 10, 272},
        {"Arial", 1, 10, 311},
        {"Arial", 2, 10, 259},
        {"Courier", 0, 65, 667},
        {"", 0, 32, 278},
        {"Arial", 9, 65, 667},
    };
    // A failing row doesn't stop the loop, so the message has to carry family, style and code to
    // tell which row it was.
    for (const auto &c : cases) {
        const pdf::PdfFontMetrics m = pdf::metricsForFamily(QString::fromLatin1(c.family), c.style);
        EXPECT_EQ(m.widthOf(uchar(c.code)), c.width)
            << c.family << " style " << c.style << " code " << c.code;
    }
    // The fallback to Arial changes the family only; the bold asked for is kept. The base font
    // name is spelled one way however the caller wrote the family.
    EXPECT_EQ(pdf::metricsForFamily(QStringLiteral("Courier"), 1).baseFontName, "Arial,Bold");
    EXPECT_EQ(pdf::metricsForFamily(QStringLiteral("times new roman"), 3).baseFontName,
              "TimesNewRoman,BoldItalic");
    EXPECT_TRUE(
        pdf::metricsForFamily(QStringLiteral("Times New Roman"), 1)
            .descriptorText.startsWith("/Flags 16418 /FontBBox [-250 -216 1201 1000] /MissingWidth 333"));
}

TEST(PdfText, LengthMeasuresInUserUnits)
{
    // The second callback must take effect before the first draws, because the widths expected in
    // the first are already in centimetres.
    writePdf(
        [](PdfWriter &pdf) {
            pdf.loadFont(QStringLiteral("Font"), QStringLiteral("Courier New"), 0);
            pdf.loadFont(kArial, QStringLiteral("Arial"), 0);
            // The next check would notice if this load won: A is 722 wide in Times New Roman but
            // 667 in Arial.
            pdf.loadFont(kArial, QStringLiteral("Times New Roman"),
                         0); // a second load keeps the first metrics
            pdf.loadFontStandard(QStringLiteral("Std"), QStringLiteral("Arial"), 0);
            // In Arial A, space and B are 667 + 278 + 667 = 1612 thousandths, which at size 10
            // makes 16.12 points; divided by 72 and multiplied by 2.54 that is 0.5687 cm.
            EXPECT_NEAR(pdf.textWidth(QStringLiteral("A B"), kArial, 10), 0.5687, 5e-5); // 16.12 points in cm
            // Font names are looked up without regard to case.
            EXPECT_FLOAT_EQ(pdf.textWidth(QStringLiteral("A B"), QStringLiteral("fontarial"), 10),
                            pdf.textWidth(QStringLiteral("A B"), kArial, 10));
            // Three characters of 600 thousandths at size 10 make 18 points.
            EXPECT_NEAR(pdf.textWidth(QStringLiteral("A B"), QStringLiteral("Font"), 10), 18 / 72.0 * 2.54,
                        1e-5);
            // A standard font is drawn with the installed face as well, and measured so.
            EXPECT_FLOAT_EQ(pdf.textWidth(QStringLiteral("A B"), QStringLiteral("Std"), 10),
                            pdf.textWidth(QStringLiteral("A B"), kArial, 10));
            // A name with no font loaded measures 0 instead of failing, and aligned drawing relies
            // on that result. A null string measures 0 too.
            EXPECT_EQ(pdf.textWidth(QStringLiteral("A B"), QStringLiteral("Nothing"), 10), 0);
            EXPECT_EQ(pdf.textWidth(QString(), kArial, 10), 0);
            // At size 1000 a width in thousandths equals its points. The bracket counts as the
            // single character it is, 333; an escaping backslash counted with it would make the
            // result larger.
            EXPECT_NEAR(pdf.textWidth(QStringLiteral("("), kArial, 1000), 333 / 72.0 * 2.54, 1e-3);
            // The rupee sign, which Liberation Sans lacks, is measured in the DejaVu face that draws it.
            const auto faces = pdf::facesForFamily(QStringLiteral("Arial"), 0);
            // A failed ASSERT returns from this lambda only, which is enough to keep at(1) from
            // being reached when there is no second face.
            ASSERT_GE(faces.size(), 2u);
            const int rupee = faces.at(1)->widthOf(faces.at(1)->glyphOf(U'\u20b9'));
            EXPECT_GT(rupee, 0);
            // One string mixes two faces: the euro counts 556 from the first face and the rupee
            // its own width from the second, so the face is chosen for each character and not for
            // the whole text.
            EXPECT_NEAR(pdf.textWidth(QStringLiteral("\u20ac\u20b9"), kArial, 1000),
                        (556 + rupee) / 72.0 * 2.54, 1e-3);
        },
        [](PdfWriter &pdf) { pdf.setScaleMode(PdfUnit::Centimetres); });
}

TEST(PdfText, SpacingCountsOnItsPageOnly)
{
    writePdf([](PdfWriter &pdf) {
        pdf.loadFont(kArial, QStringLiteral("Arial"), 0);
        const QString text = QStringLiteral("ab cd");
        pdf.beginPage();
        const float plain = pdf.textWidth(text, kArial, 10);
        pdf.setCharSpacing(1);
        pdf.setWordSpacing(2);
        // Character spacing is added for each of the five characters, the last included, and word
        // spacing for the one space: 5 x 1 + 1 x 2 = 7.
        EXPECT_FLOAT_EQ(pdf.textWidth(text, kArial, 10), plain + 7);
        pdf.setTextHorizontalScaling(50);
        // Scaling applies to the spacing as well as to the glyphs, so the whole sum is halved.
        EXPECT_FLOAT_EQ(pdf.textWidth(text, kArial, 10), (plain + 7) / 2);
        pdf.endPage();
        pdf.beginPage();
        // Spacing and scaling were never reset by the test; the new page alone brings them back to
        // their defaults.
        EXPECT_FLOAT_EQ(pdf.textWidth(text, kArial, 10), plain);
        pdf.endPage();
    });
}

TEST(PdfText, TextObjectsAndTextState)
{
    // No font is loaded here, so text comes out as a readable literal string in which escaping can
    // be checked, unlike the hex glyph numbers of a loaded font. The position (1, 10) is written
    // as 72 720, one unit being an inch.
    const auto draw = [](int align, float rotate, const QString &text, const QString &font = kArial) {
        return pageLines([&](PdfWriter &pdf) { pdf.drawText(1, 10, text, font, 9, align, rotate); }, 1);
    };
    const QString net = QStringLiteral("Net Total");
    EXPECT_EQ(draw(0, 0, net),
              (QList<QByteArray>{"BT", "/FontArial 9 Tf", "72 720 Td", "(Net Total) Tj", "ET"}));
    // Rotation replaces Td by a full matrix of cosine, sine, negated sine and cosine, followed by
    // the position; 90 degrees gives 0 1 -1 0.
    EXPECT_EQ(draw(0, 90, net)[2], "0 1 -1 0 72 720 Tm");
    // Any rotation other than 0 takes the matrix form, even a full turn that ends as the identity.
    // The tiny remainder of the sine at 360 degrees has to print as a plain 0.
    EXPECT_EQ(draw(0, 360, net)[2], "1 0 0 1 72 720 Tm");
    EXPECT_EQ(draw(0, 0, QString())[3], "() Tj");
    // The text is a\(b) once C++ has read it. Backslash and both brackets each gain a backslash,
    // since they would otherwise end or alter the PDF string.
    EXPECT_EQ(draw(0, 0, QStringLiteral("a\\(b)"))[3], "(a\\\\\\(b\\)) Tj");
    // No font loaded under the name: nothing to measure, so right alignment starts at x.
    EXPECT_EQ(draw(1, 0, net, QStringLiteral("Fnt4"))[2], "72 720 Td");

    // Each setter writes its own operator at once, with numbers cut to the digits they need. The
    // calls with modes 3 and -1 leave no line behind; only mode 2 is written.
    const QList<QByteArray> state = pageLines([](PdfWriter &pdf) {
        pdf.setWordSpacing(2.5f);
        pdf.setCharSpacing(-0.25f);
        pdf.setTextHorizontalScaling(80);
        pdf.setTextRenderingMode(3);
        pdf.setTextRenderingMode(-1);
        pdf.setTextRenderingMode(2);
    });
    EXPECT_EQ(state, (QList<QByteArray>{"2.5 Tw", "-0.25 Tc", "80 Tz", "2 Tr"}));
}

TEST(PdfText, AlignedTextEndsWhereMeasured)
{
    const QByteArray file = writePdf([](PdfWriter &pdf) {
        pdf.loadFont(kArial, QStringLiteral("Arial"), 0);
        pdf.beginPage();
        // Alignment 1 moves the start left by the full measured width and 2 by half of it, so x is
        // the right edge in the first case and the middle in the second.
        pdf.drawText(300, 700, QStringLiteral("A B"), kArial, 10, 1);
        pdf.drawText(300, 680, QStringLiteral("A B"), kArial, 10, 2);
        pdf.endPage();
    });
    EXPECT_TRUE(file.contains("\r\n283.88 700 Td\r\n")); // 300 - 16.12
    EXPECT_TRUE(file.contains("\r\n291.94 680 Td\r\n")); // 300 - 8.06
}

// The widths the writer declares against the metric-compatible faces themselves.
TEST(PdfText, LengthMatchesTheFacesWithinHalfAPercent)
{
    const QString liberation = QStringLiteral("/usr/share/fonts/truetype/liberation/");
    // The euro sign and the U with umlaut take the comparison beyond ASCII.
    const QString latin =
        QStringLiteral("Dravolin Pharmacy: Paracetamol 500mg x 10 = 1,234.50 \u20ac \u00dcbersicht");
    // Symbol has one face for its four styles, so their widths must all agree with the same file.
    const struct {
        const char *family;
        int style;
        QString file;
        QString text;
    } cases[] = {
        {"Arial", 0, liberation + QStringLiteral("LiberationSans-Regular.ttf"), latin},
        {"Arial", 1, liberation + QStringLiteral("LiberationSans-Bold.ttf"), latin},
        {"Arial", 2, liberation + QStringLiteral("LiberationSans-Italic.ttf"), latin},
        {"Arial", 3, liberation + QStringLiteral("LiberationSans-BoldItalic.ttf"), latin},
        {"Times New Roman", 0, liberation + QStringLiteral("LiberationSerif-Regular.ttf"), latin},
        {"Times New Roman", 1, liberation + QStringLiteral("LiberationSerif-Bold.ttf"), latin},
        {"Times New Roman", 2, liberation + QStringLiteral("LiberationSerif-Italic.ttf"), latin},
        {"Times New Roman", 3, liberation + QStringLiteral("LiberationSerif-BoldItalic.ttf"), latin},
        {"Courier New", 0, liberation + QStringLiteral("LiberationMono-Regular.ttf"), latin},
        {"Courier New", 1, liberation + QStringLiteral("LiberationMono-Bold.ttf"), latin},
        {"Courier New", 2, liberation + QStringLiteral("LiberationMono-Italic.ttf"), latin},
        {"Courier New", 3, liberation + QStringLiteral("LiberationMono-BoldItalic.ttf"), latin},
        {"Symbol", 0, QStringLiteral("/usr/share/fonts/opentype/urw-base35/StandardSymbolsPS.otf"),
         QStringLiteral("ABGD abgd 0123 (x+y)=z")},
        {"Symbol", 1, QStringLiteral("/usr/share/fonts/opentype/urw-base35/StandardSymbolsPS.otf"),
         QStringLiteral("ABGD abgd 0123 (x+y)=z")},
        {"Symbol", 2, QStringLiteral("/usr/share/fonts/opentype/urw-base35/StandardSymbolsPS.otf"),
         QStringLiteral("ABGD abgd 0123 (x+y)=z")},
        {"Symbol", 3, QStringLiteral("/usr/share/fonts/opentype/urw-base35/StandardSymbolsPS.otf"),
         QStringLiteral("ABGD abgd 0123 (x+y)=z")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Without hinting, and with design metrics below, the advances stay fractional and aren't
        // rounded to whole pixels, which would use up the tolerance at size 12.
        QRawFont face(c.file, 12, QFont::PreferNoHinting);
        ASSERT_TRUE(face.isValid());
        const QList<quint32> glyphs = face.glyphIndexesForString(c.text);
        // Glyph 0 is the missing glyph. Its advance says nothing about the character asked for, so
        // the comparison would be meaningless.
        ASSERT_FALSE(glyphs.contains(0u));
        double faceWidth = 0;
        for (const QPointF &advance : face.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics))
            faceWidth += advance.x();
        float ours = 0;
        // Each case gets a document of its own. Within one document the name F would keep the
        // metrics of its first load.
        writePdf([&](PdfWriter &pdf) {
            pdf.loadFont(QStringLiteral("F"), QString::fromLatin1(c.family), c.style);
            ours = pdf.textWidth(c.text, QStringLiteral("F"), 12);
        });
        // The tolerance follows the length of the text: a face width of 300 allows a difference of
        // 1.5.
        EXPECT_NEAR(ours, faceWidth, faceWidth * 0.005);
    }
}
