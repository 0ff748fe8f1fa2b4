// The faces the PDF writer embeds: every font drawn with goes into the file as a subset of its glyphs with
// the map back to the characters, read back by poppler's own tools.
#include "PdfTestUtil.h"
#include "reports/pdf/PagePdf.h"
#include "reports/pdf/PdfFontFiles.h"
#include "reports/pdf/TrueTypeFace.h"
#include "reports/printing/PageModel.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace drav;
using namespace drav::test;

namespace {

// The rupee sign lies outside Windows-1252 and is missing from Liberation Sans, so one string
// needs two faces. The apostrophe, ampersand and grouped digits must also read back unchanged.
const QString kName = QStringLiteral("O'Brien & Sons \u20b9 12,34,567.89");

// One row of the pdffonts table; unicode tells whether the font has a map back to characters.
struct FontLine {
    QString name, type;
    bool embedded = false, subset = false, unicode = false;
};

// The fonts pdffonts lists for the file.
QList<FontLine> fontsOf(const QString &path)
{
    const ToolRun run = runTool(QStringLiteral("pdffonts"), {path});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QList<FontLine> fonts;
    const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first two lines are the column titles and the dashes under them.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // The type may contain spaces, so columns are counted from the end: two for the object ID,
        // then unicode, subset, embedded and encoding. In "ABCDEF+X CID TrueType Identity-H yes
        // yes yes 14 0", n is 9, the type is the 2 words from index 1, and embedded is at index 4.
        const QStringList t = lines.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (t.size() < 7) continue;
        const qsizetype n = t.size();
        fonts << FontLine{t.first(), t.mid(1, n - 7).join(QLatin1Char(' ')),
                          t.at(n - 5) == QLatin1String("yes"), t.at(n - 4) == QLatin1String("yes"),
                          t.at(n - 3) == QLatin1String("yes")};
    }
    return fonts;
}

QString textOf(const QString &path)
{
    // The "-" sends the text to standard output, where runTool collects it; -layout keeps words
    // that share a line together.
    const ToolRun run =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QString::fromUtf8(run.out);
}

// Checks the file in two ways: qpdf examines its structure, and pdftoppm draws each page, which
// makes it load the fonts. The images land beside the file, so path should lie in a temporary
// folder.
void expectValid(const QString &path)
{
    const ToolRun check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    const ToolRun render =
        runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"),
                                             QStringLiteral("-png"), path, path + QStringLiteral("-page")});
    EXPECT_EQ(render.exitCode, 0) << render.err.toStdString();
    // The exit code is not enough here, because poppler can complain about a font or a syntax
    // error and still finish with 0.
    EXPECT_TRUE(render.err.isEmpty()) << render.err.toStdString();
}

} // namespace

TEST(PdfFonts, EveryFontDrawnWithIsEmbeddedAsASubsetAndItsTextReadsAsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fonts.pdf"));
    // The style is a sum of 1 for bold and 2 for italic, so the two fonts loaded below with 3 are
    // bold italic.
    const struct {
        const char *family;
        int style;
        const char *face;
    } families[] = {{"Arial", 0, "LiberationSans"},
                    {"Arial", 1, "LiberationSans-Bold"},
                    {"Courier New", 0, "LiberationMono"},
                    {"Times New Roman", 2, "LiberationSerif-Italic"}};
    writePdfTo(path, [&](PdfWriter &pdf) {
        for (int i = 0; i < 4; ++i)
            pdf.loadFont(QStringLiteral("F%1").arg(i), QString::fromLatin1(families[i].family),
                         families[i].style);
        // These two fonts are loaded but not drawn with; their faces must be missing from the list
        // further down.
        pdf.loadFont(QStringLiteral("Unused"), QStringLiteral("Arial"), 3);
        pdf.loadFontStandard(QStringLiteral("Fnt4"), QStringLiteral("Courier New"), 3);
        pdf.beginPage();
        for (int i = 0; i < 4; ++i)
            pdf.drawText(40, float(700 - 40 * i), kName + QStringLiteral(" line %1").arg(i),
                         QStringLiteral("F%1").arg(i), 12);
        pdf.endPage();
    });
    expectValid(path);
    // Keeps a copy for viewing before the temporary folder goes. QFile::copy does not overwrite,
    // so an existing file at that path stays as it is.
    if (qEnvironmentVariableIsSet("DRAV_KEEP_PDF")) QFile::copy(path, qEnvironmentVariable("DRAV_KEEP_PDF"));
    const QList<FontLine> fonts = fontsOf(path);
    QStringList names;
    for (const FontLine &f : fonts) {
        SCOPED_TRACE(f.name.toStdString());
        EXPECT_TRUE(f.embedded);
        EXPECT_TRUE(f.subset);
        EXPECT_TRUE(f.unicode);
        EXPECT_EQ(f.type, QStringLiteral("CID TrueType"));
        // A subset's name starts with a tag of six letters and a plus sign; the face name proper
        // begins at index 7.
        EXPECT_EQ(f.name.indexOf(QLatin1Char('+')), 6);
        names << f.name.mid(7);
    }
    // Each family in its metric-compatible face; the rupee sign, which they lack, from DejaVu. Fonts
    // loaded but never drawn with stay out of the file.
    for (const auto &f : families)
        EXPECT_TRUE(names.contains(QString::fromLatin1(f.face)))
            << f.face << " in " << names.join(' ').toStdString();
    // Searched as part of a name, since the exact DejaVu face may differ with the style of the
    // font it stands in for.
    EXPECT_TRUE(names.filter(QStringLiteral("DejaVu")).size() >= 1) << names.join(' ').toStdString();
    EXPECT_FALSE(names.contains(QStringLiteral("LiberationSans-BoldItalic")));
    EXPECT_FALSE(names.contains(QStringLiteral("LiberationMono-BoldItalic")));
    const QString text = textOf(path);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(text.contains(kName + QStringLiteral(" line %1").arg(i))) << text.toStdString();
}

// The labels' pages (bills and item labels written as PDF) embed their faces too.
TEST(PdfFonts, PagesOfLabelsEmbedTheirFaces)
{
    PageModel model;
    model.pageWidth = 11906;
    model.pageHeight = 16838;
    Page page;
    // The second label is bold and right-aligned, so the page needs more than one face and a
    // second way of placing text.
    page.labels << PageLabel{.text = kName, .left = 600, .top = 600, .width = 6000, .height = 300}
                << PageLabel{.text = QStringLiteral("Net \u20b9 1,234.50"),
                             .left = 600,
                             .top = 1200,
                             .width = 6000,
                             .height = 300,
                             .align = PageLabel::Right,
                             .bold = true};
    model.pages << page;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("labels.pdf"));
    writePagesPdf(model, path);
    expectValid(path);
    const QList<FontLine> fonts = fontsOf(path);
    // Without this, the loop over an empty list would pass without checking anything.
    ASSERT_FALSE(fonts.isEmpty());
    for (const FontLine &f : fonts) {
        EXPECT_TRUE(f.embedded) << f.name.toStdString();
        EXPECT_TRUE(f.unicode) << f.name.toStdString();
    }
    const QString text = textOf(path);
    EXPECT_TRUE(text.contains(kName)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Net \u20b9 1,234.50"))) << text.toStdString();
}

// A subset holds the glyphs asked for in their new order, each with its width, and the parts of the
// composite ones.
TEST(PdfFonts, ASubsetKeepsItsGlyphsWidthsAndCompositeParts)
{
    // The faces come in order of preference: the family's own first, then those that fill its
    // gaps. At least two are needed because the second is read below.
    const auto faces = pdf::facesForFamily(QStringLiteral("Arial"), 0);
    ASSERT_GE(faces.size(), 2u);
    for (const auto &face : faces) {
        SCOPED_TRACE(face->path().toStdString());
        // Glyph 0, the one for missing characters, must come first. A glyph's place in this list
        // is its number in the subset, so characters the face lacks and repeated glyphs are left
        // out.
        QList<quint16> glyphs{0};
        for (char32_t ch : QStringLiteral("AZaz09,.\u00e9\u00c5\u20b9").toUcs4())
            if (face->glyphOf(ch) != 0 && !glyphs.contains(face->glyphOf(ch))) glyphs << face->glyphOf(ch);
        const std::shared_ptr<const pdf::TrueTypeFace> subset =
            pdf::TrueTypeFace::fromBytes(face->subset(glyphs));
        ASSERT_TRUE(subset);
        EXPECT_GE(subset->glyphCount(), glyphs.size());
        EXPECT_LT(subset->glyphCount(), face->glyphCount());
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            EXPECT_EQ(subset->widthOf(quint16(i)), face->widthOf(glyphs.at(i))) << i;
    }
    // Liberation Sans has no rupee sign; DejaVu Sans has.
    EXPECT_EQ(faces.front()->glyphOf(U'\u20b9'), 0);
    EXPECT_NE(faces.at(1)->glyphOf(U'\u20b9'), 0);
    // Bytes that are no font, and a real subset cut to 200 bytes, both give a null pointer instead
    // of a partly loaded face.
    EXPECT_FALSE(pdf::TrueTypeFace::fromBytes(QByteArray("not a face")));
    EXPECT_FALSE(pdf::TrueTypeFace::fromBytes(faces.front()->subset({0, 36}).left(200)));
}

// Where no face is installed, a font falls back to one the reader supplies: the file stays valid.
TEST(PdfFonts, WithoutInstalledFacesTheReadersFontsServe)
{
    QTemporaryDir empty;
    // The folder list is shared by the whole process. The call returns the old list, which is
    // needed to undo the change.
    const QStringList previous = pdf::setPdfFontFolders({empty.path()});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.pdf"));
    writePdfTo(path, [](PdfWriter &pdf) {
        pdf.loadFont(QStringLiteral("FontArial"), QStringLiteral("Arial"), 0);
        pdf.loadFontStandard(QStringLiteral("Fnt4"), QStringLiteral("Courier New"), 3);
        pdf.loadFont(QStringLiteral("Sym"), QStringLiteral("symbol"), 2);
        pdf.beginPage();
        pdf.drawText(40, 700, QStringLiteral("Paracetamol"), QStringLiteral("FontArial"), 12);
        pdf.drawText(40, 680, QStringLiteral("Paracetamol"), QStringLiteral("Fnt4"), 12);
        pdf.drawText(40, 660, QStringLiteral("abg"), QStringLiteral("Sym"), 12);
        pdf.endPage();
    });
    // Restored before the checks, since a failing ASSERT leaves the test at once and later tests
    // would find no faces.
    pdf::setPdfFontFolders(previous);
    expectValid(path);
    const QList<FontLine> fonts = fontsOf(path);
    // All three fonts are drawn with, so each is listed, although none is embedded.
    ASSERT_EQ(fonts.size(), 3);
    EXPECT_EQ(fonts.first().name, QStringLiteral("Arial"));
    for (const FontLine &f : fonts)
        EXPECT_FALSE(f.embedded) << f.name.toStdString();
    EXPECT_TRUE(textOf(path).contains(QStringLiteral("Paracetamol")));

    // The font objects: the TrueType font with its built-in widths and descriptor, the standard Type 1 font,
    // and Symbol with its two more codes.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray file = f.readAll();
    // The page holds objects 5 to 7, so the fonts follow from 8: Arial with its descriptor at 9,
    // the Type 1 font at 10 without one, and Symbol at 11 with its descriptor at 12.
    const QList<QByteArray> font = crlfLines(objectBody(file, 8));
    // Codes 32 to 255 are 224 widths, 16 to a line, which makes 14 lines; the opening line and the
    // closing one bring it to 16.
    ASSERT_EQ(font.size(), 16);
    EXPECT_EQ(font[0],
              "<< /Type /Font \r/Subtype /TrueType\r/Name /FontArial\r/BaseFont /Arial\r/FirstChar 32\r"
              "/LastChar 255\r/FontDescriptor 9 0 R\r/Encoding /WinAnsiEncoding\r/Widths [");
    EXPECT_EQ(font[1], "278 278 355 556 556 889 667 191 333 333 389 584 278 333 278 278 ");
    EXPECT_EQ(objectBody(file, 9),
              "<<\r/Type /FontDescriptor\r/FontName /Arial\r/Flags 32 /FontBBox [-250 -221 1190 1000] "
              "/MissingWidth 272 /StemV 80 /StemH 80 /ItalicAngle 0 /CapHeight 905 /XHeight 453 /Ascent 905 "
              "/Descent -212 /Leading 150 /MaxWidth 992 /AvgWidth 441\r>>\r\n");
    EXPECT_EQ(objectBody(file, 10),
              "<< /Type /Font /Subtype /Type1 /Name /Fnt4 /BaseFont /CourierNew,BoldItalic "
              "/Encoding /WinAnsiEncoding >>\r\n");
    const QList<QByteArray> symbol = crlfLines(objectBody(file, 11));
    // Starting at code 30 gives 226 widths: 14 full lines and a fifteenth with the last two, plus
    // the opening and closing lines.
    ASSERT_EQ(symbol.size(), 17);
    EXPECT_TRUE(symbol[0].contains("/BaseFont /Symbol,Italic\r/FirstChar 30\r"));
    EXPECT_TRUE(symbol[1].startsWith("600 600 250 "));
    EXPECT_EQ(symbol[15], "494 600 "); // codes 254 and 255
    // In the PDF flag bits, 70 is 64 for italic, 4 for symbolic and 2 for serif; Arial's 32 above
    // is the nonsymbolic bit.
    EXPECT_TRUE(objectBody(file, 12).contains("/Flags 70 "));
}
