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
    for (int i = 0; i < 256; ++i)
        palette += QByteArray(3, char(i)) + '\0';
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            rows += char(x * 16 + y);
    return makeBmp(16, 8, 8, palette, rows);
}

QByteArray patternBmp24()
{
    QByteArray rows;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 5; ++x)
            rows += QByteArray(1, char(x * 50)) + char(y * 30) + char(255 - x * 50);
        rows += QByteArray(1, '\0'); // 15 bytes padded to 16
    }
    return makeBmp(5, 8, 24, {}, rows);
}

QStringList drawBusyDocument(clsPDFCreator &pdf, const QString &bmp8, const QString &bmp24)
{
    pdf.LoadFont(QStringLiteral("FontArial"), QStringLiteral("Arial"), 0);
    pdf.LoadFont(QStringLiteral("FontArialBold"), QStringLiteral("Arial"), 1);
    pdf.LoadFont(QStringLiteral("FontCourierBold"), QStringLiteral("Courier New"), 1);
    pdf.LoadFont(QStringLiteral("FontCourier"), QStringLiteral("Courier New"), 0);
    pdf.LoadFont(QStringLiteral("FontTimes"), QStringLiteral("Times New Roman"), 2);
    pdf.LoadFont(QStringLiteral("FontSymbol"), QStringLiteral("Symbol"), 0);
    const QStringList standard{QStringLiteral("Fnt4"), QStringLiteral("StdArial"),
                               QStringLiteral("StdArialBold"), QStringLiteral("StdCourier"),
                               QStringLiteral("StdTimes")};
    pdf.LoadFontStandard(standard[0], QStringLiteral("Courier New"), 3);
    pdf.LoadFontStandard(standard[1], QStringLiteral("Arial"), 0);
    pdf.LoadFontStandard(standard[2], QStringLiteral("Arial"), 1);
    pdf.LoadFontStandard(standard[3], QStringLiteral("Courier New"), 0);
    pdf.LoadFontStandard(standard[4], QStringLiteral("Times New Roman"), 2);
    EXPECT_TRUE(pdf.LoadImgFromBMPFile(QStringLiteral("Ramp"), bmp8, 0));
    EXPECT_TRUE(pdf.LoadImgFromBMPFile(QStringLiteral("Pattern"), bmp24, 0));
    EXPECT_TRUE(pdf.LoadImgFromBMPFile(QStringLiteral("PatternGrey"), bmp24, 1));
    pdf.StartObject(QStringLiteral("OddFrame"), 4);
    pdf.SetColorStroke(-128);
    pdf.Rectangle(1, 1, 19, 27.7f, 1, 0.5f);
    pdf.EndObject();

    const QStringList fonts = QStringList{QStringLiteral("FontArial"), QStringLiteral("FontArialBold"),
                                          QStringLiteral("FontCourierBold"), QStringLiteral("FontCourier"),
                                          QStringLiteral("FontTimes")} +
                              standard;
    QStringList texts;
    for (int page = 1; page <= 4; ++page) {
        pdf.BeginPage();
        float y = 27;
        for (const QString &font : fonts) {
            const QString text = QStringLiteral("Page%1-%2").arg(page).arg(font);
            pdf.DrawText(2, y, text, font, 10);
            texts << text;
            y -= 0.8f;
        }
        pdf.SetLineWidth(0.05f);
        pdf.SetColorStroke(255);
        pdf.MoveTo(2, 17);
        pdf.LineTo(19, 17, 1);
        pdf.SetDash(0.2f, 0.1f);
        pdf.MoveTo(2, 16);
        pdf.Curve(6, 18, 12, 14, 19, 16, 1);
        pdf.SetDash(0, 0);
        pdf.SetColorFill(0x00CC66);
        pdf.Rectangle(2, 12, 5, 3, 7, 0.8f);
        pdf.DrawCircle(10, 13.5f, 1.5f, 5);
        pdf.Arc(15, 13.5f, 2, 20, 300, 0.6f, true, 15, 10, 7);
        pdf.Arc(15, 9, 2, 0, 180, 1, false, 0, 15, 1);
        pdf.DrawImg(QStringLiteral("Ramp"), 2, 8, 4, 2);
        pdf.DrawImg(QStringLiteral("Pattern"), 7, 8, 2.5f, 4);
        pdf.DrawImg(QStringLiteral("PatternGrey"), 10, 8, 2.5f, 4);
        pdf.DrawText(10, 3, QStringLiteral("abg"), QStringLiteral("FontSymbol"), 12);
        pdf.EndPage();
    }
    return texts;
}

} // namespace

TEST(PdfTools, BusyDocumentPassesQpdfPdftotextAndPdftoppm)
{
    for (bool ascii85 : {true, false}) {
        SCOPED_TRACE(ascii85 ? "ASCII85" : "raw");
        QTemporaryDir dir;
        const QString bmp8 = dir.filePath(QStringLiteral("ramp.bmp"));
        const QString bmp24 = dir.filePath(QStringLiteral("pattern.bmp"));
        writeFile(bmp8, rampBmp8());
        writeFile(bmp24, patternBmp24());
        const QString path = dir.filePath(QStringLiteral("busy.pdf"));
        QStringList texts;
        writePdfTo(
            path, [&](clsPDFCreator &pdf) { texts = drawBusyDocument(pdf, bmp8, bmp24); },
            [&](clsPDFCreator &pdf) {
                pdf.setScaleMode(3);
                pdf.setEncodeASCII85(ascii85);
            });

        const ToolRun check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
        EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
        EXPECT_TRUE(check.out.contains("No syntax or stream encoding errors found"))
            << check.out.toStdString();
        EXPECT_TRUE(check.err.isEmpty()) << check.err.toStdString();

        const ToolRun text = runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
        qsizetype at = 0;
        for (const QString &t : texts) {
            const qsizetype found = text.out.indexOf(t.toLatin1(), at);
            EXPECT_GE(found, at) << t.toStdString() << " missing or out of order";
            if (found >= 0) at = found;
        }

        const ToolRun render = runTool(QStringLiteral("pdftoppm"),
                                       {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"),
                                        path, dir.filePath(QStringLiteral("page"))});
        EXPECT_EQ(render.exitCode, 0) << render.err.toStdString();
        EXPECT_TRUE(render.err.isEmpty()) << render.err.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("page-*.png")}).size(), 4);
    }
}

TEST(PdfTools, AlignedTextLandsWherePopplerPutsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("align.pdf"));
    writePdfTo(path, [](clsPDFCreator &pdf) {
        pdf.LoadFont(QStringLiteral("FontArial"), QStringLiteral("Arial"), 0);
        pdf.LoadFont(QStringLiteral("FontTimesBold"), QStringLiteral("Times New Roman"), 1);
        pdf.BeginPage();
        pdf.DrawText(400, 700, QStringLiteral("Rightward"), QStringLiteral("FontArial"), 12, 1);
        pdf.DrawText(300, 650, QStringLiteral("Centred"), QStringLiteral("FontArial"), 14, 2);
        pdf.DrawText(500, 600, QStringLiteral("Wholesale"), QStringLiteral("FontTimesBold"), 11, 1);
        pdf.EndPage();
    });
    const ToolRun run =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto box = [&](const char *word) {
        static const QRegularExpression re(QStringLiteral(
            "<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">(\\w+)</word>"));
        for (auto it = re.globalMatch(QString::fromUtf8(run.out)); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(3) == QLatin1String(word))
                return std::pair{m.captured(1).toDouble(), m.captured(2).toDouble()};
        }
        ADD_FAILURE() << word << " not found in " << run.out.toStdString();
        return std::pair{0.0, 0.0};
    };
    EXPECT_NEAR(box("Rightward").second, 400, 0.5);
    const auto centred = box("Centred");
    EXPECT_NEAR((centred.first + centred.second) / 2, 300, 0.5);
    EXPECT_NEAR(box("Wholesale").second, 500, 0.5);
}
