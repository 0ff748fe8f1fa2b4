// Whole documents checked by independent readers: qpdf, pdftotext and pdftoppm.
#include "PdfTestUtil.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace drav;
using namespace drav::test;

namespace {

// ASSERT_TRUE needs a function returning void, and a failure leaves this function only; the
// calling test goes on. The file is closed when f goes out of scope, so its data is on disk before
// a caller reads the path.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// 16 x 8 pixels: an 8-bit grey ramp and a 24-bit colour pattern.
QByteArray rampBmp8()
{
    QByteArray palette, rows;
    // A palette entry is four bytes, three equal ones for a grey and a zero, so 256 entries take
    // 1024 bytes.
    for (int i = 0; i < 256; ++i)
        palette += QByteArray(3, char(i)) + '\0';
    // The values run from 0 to 15 x 16 + 7 = 247, all different. A row is 16 bytes, already a
    // multiple of four, and needs no padding.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            rows += char(x * 16 + y);
    return makeBmp(16, 8, 8, palette, rows);
}

QByteArray patternBmp24()
{
    QByteArray rows;
    for (int y = 0; y < 8; ++y) {
        // Bytes go in the BMP order blue, green, red: blue rises from 0 to 200 across the row
        // while red falls from 255 to 55. Starting from a one-byte array makes each + append;
        // adding two chars would sum them as numbers.
        for (int x = 0; x < 5; ++x)
            rows += QByteArray(1, char(x * 50)) + char(y * 30) + char(255 - x * 50);
        rows += QByteArray(1, '\0'); // 15 bytes padded to 16
    }
    return makeBmp(5, 8, 24, {}, rows);
}

// Draws four pages mixing text, lines, shapes and images, and returns the labels in drawing order,
// which the test then looks for in the extracted text. Both BMP files must exist before the call,
// as they are loaded here. Coordinates assume that the caller has set centimetres.
QStringList drawBusyDocument(PdfWriter &pdf, const QString &bmp8, const QString &bmp24)
{
    pdf.loadFont(QStringLiteral("FontArial"), QStringLiteral("Arial"), 0);
    pdf.loadFont(QStringLiteral("FontArialBold"), QStringLiteral("Arial"), 1);
    pdf.loadFont(QStringLiteral("FontCourierBold"), QStringLiteral("Courier New"), 1);
    pdf.loadFont(QStringLiteral("FontCourier"), QStringLiteral("Courier New"), 0);
    pdf.loadFont(QStringLiteral("FontTimes"), QStringLiteral("Times New Roman"), 2);
    pdf.loadFont(QStringLiteral("FontSymbol"), QStringLiteral("Symbol"), 0);
    const QStringList standard{QStringLiteral("Fnt4"), QStringLiteral("StdArial"),
                               QStringLiteral("StdArialBold"), QStringLiteral("StdCourier"),
                               QStringLiteral("StdTimes")};
    pdf.loadFontStandard(standard[0], QStringLiteral("Courier New"), 3);
    pdf.loadFontStandard(standard[1], QStringLiteral("Arial"), 0);
    pdf.loadFontStandard(standard[2], QStringLiteral("Arial"), 1);
    pdf.loadFontStandard(standard[3], QStringLiteral("Courier New"), 0);
    pdf.loadFontStandard(standard[4], QStringLiteral("Times New Roman"), 2);
    EXPECT_TRUE(pdf.loadImageFromBmpFile(QStringLiteral("Ramp"), bmp8, 0));
    EXPECT_TRUE(pdf.loadImageFromBmpFile(QStringLiteral("Pattern"), bmp24, 0));
    EXPECT_TRUE(pdf.loadImageFromBmpFile(QStringLiteral("PatternGrey"), bmp24, 1));
    pdf.startObject(QStringLiteral("OddFrame"), 4);
    pdf.setColorStroke(-128);
    pdf.rectangle(1, 1, 19, 27.7f, 1, 0.5f);
    pdf.endObject();

    // FontSymbol is left out because its text is not searched for; it is drawn separately on each
    // page without entering the returned list.
    const QStringList fonts = QStringList{QStringLiteral("FontArial"), QStringLiteral("FontArialBold"),
                                          QStringLiteral("FontCourierBold"), QStringLiteral("FontCourier"),
                                          QStringLiteral("FontTimes")} +
                              standard;
    QStringList texts;
    for (int page = 1; page <= 4; ++page) {
        pdf.beginPage();
        float y = 27;
        // Ten labels, 0.8 apart, run from 27 down to 19.8 and stay above the lines and shapes,
        // which begin at 17. Four pages give 40 labels.
        for (const QString &font : fonts) {
            const QString text = QStringLiteral("Page%1-%2").arg(page).arg(font);
            pdf.drawText(2, y, text, font, 10);
            texts << text;
            y -= 0.8f;
        }
        pdf.setLineWidth(0.05f);
        pdf.setColorStroke(255);
        pdf.moveTo(2, 17);
        pdf.lineTo(19, 17, 1);
        pdf.setDash(0.2f, 0.1f);
        pdf.moveTo(2, 16);
        pdf.curve(6, 18, 12, 14, 19, 16, 1);
        pdf.setDash(0, 0);
        pdf.setColorFill(0x00CC66);
        pdf.rectangle(2, 12, 5, 3, 7, 0.8f);
        pdf.drawCircle(10, 13.5f, 1.5f, 5);
        pdf.arc(15, 13.5f, 2, 20, 300, 0.6f, true, 15, 10, 7);
        pdf.arc(15, 9, 2, 0, 180, 1, false, 0, 15, 1);
        pdf.drawImage(QStringLiteral("Ramp"), 2, 8, 4, 2);
        pdf.drawImage(QStringLiteral("Pattern"), 7, 8, 2.5f, 4);
        pdf.drawImage(QStringLiteral("PatternGrey"), 10, 8, 2.5f, 4);
        pdf.drawText(10, 3, QStringLiteral("abg"), QStringLiteral("FontSymbol"), 12);
        pdf.endPage();
    }
    return texts;
}

} // namespace

TEST(PdfTools, BusyDocumentPassesQpdfPdftotextAndPdftoppm)
{
    // Both stream encodings go through the same checks. Each pass has its own temporary directory,
    // so the page images counted at the end can't be left over from the other pass.
    for (bool ascii85 : {true, false}) {
        SCOPED_TRACE(ascii85 ? "ASCII85" : "raw");
        QTemporaryDir dir;
        const QString bmp8 = dir.filePath(QStringLiteral("ramp.bmp"));
        const QString bmp24 = dir.filePath(QStringLiteral("pattern.bmp"));
        writeFile(bmp8, rampBmp8());
        writeFile(bmp24, patternBmp24());
        const QString path = dir.filePath(QStringLiteral("busy.pdf"));
        QStringList texts;
        // The drawing callback fills texts through its reference, so the list is ready only after
        // this call. Units and encoding are set in the other callback, as the drawing depends on
        // them.
        writePdfTo(
            path, [&](PdfWriter &pdf) { texts = drawBusyDocument(pdf, bmp8, bmp24); },
            [&](PdfWriter &pdf) {
                pdf.setScaleMode(PdfUnit::Centimetres);
                pdf.setEncodeAscii85(ascii85);
            });

        const ToolRun check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
        EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
        EXPECT_TRUE(check.out.contains("No syntax or stream encoding errors found"))
            << check.out.toStdString();
        // A tool may work round a problem and merely warn, so an empty error stream is required
        // besides the exit code.
        EXPECT_TRUE(check.err.isEmpty()) << check.err.toStdString();

        const ToolRun text = runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
        qsizetype at = 0;
        for (const QString &t : texts) {
            // The search starts at the previous match, which ties the order of the extracted text
            // to the order of drawing. A missing label gives -1 and fails, but the position is
            // kept so that the labels after it are still looked for.
            const qsizetype found = text.out.indexOf(t.toLatin1(), at);
            EXPECT_GE(found, at) << t.toStdString() << " missing or out of order";
            if (found >= 0) at = found;
        }

        // A resolution of 20 is enough, because only the number of images is checked and not their
        // pixels.
        const ToolRun render = runTool(QStringLiteral("pdftoppm"),
                                       {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"),
                                        path, dir.filePath(QStringLiteral("page"))});
        EXPECT_EQ(render.exitCode, 0) << render.err.toStdString();
        EXPECT_TRUE(render.err.isEmpty()) << render.err.toStdString();
        // One image for each of the four pages drawn.
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("page-*.png")}).size(), 4);
    }
}

TEST(PdfTools, AlignedTextLandsWherePopplerPutsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("align.pdf"));
    writePdfTo(path, [](PdfWriter &pdf) {
        pdf.loadFont(QStringLiteral("FontArial"), QStringLiteral("Arial"), 0);
        pdf.loadFont(QStringLiteral("FontTimesBold"), QStringLiteral("Times New Roman"), 1);
        pdf.beginPage();
        pdf.drawText(400, 700, QStringLiteral("Rightward"), QStringLiteral("FontArial"), 12, 1);
        pdf.drawText(300, 650, QStringLiteral("Centred"), QStringLiteral("FontArial"), 14, 2);
        pdf.drawText(500, 600, QStringLiteral("Wholesale"), QStringLiteral("FontTimesBold"), 11, 1);
        pdf.endPage();
    });
    const ToolRun run =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Finds the first box whose word is exactly the one given and returns its left and right
    // edges. Only horizontal edges are used, in points from the left of the page, so they compare
    // directly with the x passed to drawText.
    const auto box = [&](const char *word) {
        static const QRegularExpression re(QStringLiteral(
            "<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">(\\w+)</word>"));
        for (auto it = re.globalMatch(QString::fromUtf8(run.out)); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(3) == QLatin1String(word))
                return std::pair{m.captured(1).toDouble(), m.captured(2).toDouble()};
        }
        // The lambda returns a value, so an ASSERT can't be used here. The failure is recorded and
        // the zeros make the caller's comparison fail as well.
        ADD_FAILURE() << word << " not found in " << run.out.toStdString();
        // The zeros are written as doubles because every return of the lambda must have the same
        // pair type.
        return std::pair{0.0, 0.0};
    };
    // For right-aligned text the right edge is the x that was passed; for centred text below it is
    // the mean of both edges. Half a point is allowed for rounding.
    EXPECT_NEAR(box("Rightward").second, 400, 0.5);
    const auto centred = box("Centred");
    EXPECT_NEAR((centred.first + centred.second) / 2, 300, 0.5);
    EXPECT_NEAR(box("Wholesale").second, 500, 0.5);
}
