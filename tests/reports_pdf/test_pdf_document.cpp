// Document structure of the PDF writer: object order, fixed objects, xref, trailer, paper and file handling.
#include "PdfTestUtil.h"
#include "core/AppError.h"
#include "core/AppState.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace drav;
using namespace drav::test;

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void onePage(clsPDFCreator &pdf)
{
    pdf.BeginPage();
    pdf.EndPage();
}

// Every xref entry is 20 bytes and points at its object; startxref points at "xref".
void expectConsistentXref(const QByteArray &file)
{
    const qsizetype startxref = file.lastIndexOf("startxref\r");
    ASSERT_GT(startxref, 0);
    const qint64 xrefPos =
        file.mid(startxref + 10, file.indexOf("\r\n", startxref) - startxref - 10).toLongLong();
    ASSERT_EQ(file.mid(xrefPos, 6), "xref\r\n");
    const qsizetype countLine = xrefPos + 6;
    const QByteArray count = file.mid(countLine, file.indexOf("\r\n", countLine) - countLine);
    ASSERT_TRUE(count.startsWith("0 "));
    const int size = count.mid(2).toInt();
    qsizetype entry = file.indexOf("\r\n", countLine) + 2;
    EXPECT_EQ(file.mid(entry, 20), "0000000000 65535 f\r\n");
    for (int n = 1; n < size; ++n) {
        entry += 20;
        const QByteArray e = file.mid(entry, 20);
        ASSERT_TRUE(e.endsWith(" 00000 n\r\n")) << "entry " << n << ": " << e.toStdString();
        const qint64 pos = e.left(10).toLongLong();
        EXPECT_TRUE(file.mid(pos).startsWith(QByteArray::number(n) + " 0 obj\r\n")) << "object " << n;
    }
    EXPECT_EQ(file.mid(entry + 20, 8), "trailer\r");
    EXPECT_TRUE(file.contains("/Size " + QByteArray::number(size) + "\r"));
    EXPECT_TRUE(file.endsWith("%%EOF\r\r\n"));
}

} // namespace

TEST(PdfDocument, EmptyPageEqualsGoldenFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("golden.pdf"));
    writePdfTo(path, onePage);
    const QByteArray golden = readFile(QStringLiteral(DRAV_PDF_TEST_DATA "/empty_page.pdf"));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(readFile(path), golden);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(PdfDocument, ObjectsStandInCallOrder)
{
    const QByteArray onePageFile = writePdf(onePage);
    EXPECT_EQ(objectOrder(onePageFile), (QList<int>{1, 2, 5, 6, 7, 4, 3}));
    EXPECT_EQ(objectBody(onePageFile, 7), "0\r\n");

    const QByteArray empty = writePdf({});
    EXPECT_EQ(objectOrder(empty), (QList<int>{1, 2, 4, 3}));
    EXPECT_TRUE(objectBody(empty, 3).contains("/Count 0\r"));
    EXPECT_TRUE(objectBody(empty, 3).contains("/Kids [ ]\r"));
    EXPECT_TRUE(empty.contains("xref\r\n0 5\r\n"));
    expectConsistentXref(empty);

    const QByteArray busy = writePdf([](clsPDFCreator &pdf) {
        pdf.LoadFont(QStringLiteral("FontArial"), QStringLiteral("Arial"), 0);
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(pdf.BeginPage(), p);
            pdf.DrawText(1, 1, QStringLiteral("page"), QStringLiteral("FontArial"), 9);
            pdf.EndPage();
        }
        EXPECT_EQ(pdf.Pages(), 3);
    });
    EXPECT_EQ(objectOrder(busy), (QList<int>{1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 4, 3}));
    EXPECT_TRUE(objectBody(busy, 3).contains("/Kids [7 0 R 10 0 R 13 0 R  ]\r"));
    expectConsistentXref(busy);
}

TEST(PdfDocument, PaperSizeMarginAndOrientation)
{
    const struct {
        const char *what;
        PdfSteps setup;
        QByteArray media, crop, rotate;
    } cases[] = {
        {"default A4", {}, "0 0 595.2 842", "0 0 595.2 842", ""},
        {"centimetres",
         [](clsPDFCreator &p) {
             p.setScaleMode(3);
             p.setPaperWidth(21);
             p.setPaperHeight(29.7f);
         },
         "0 0 595.276 841.89", "0 0 595.276 841.89", ""},
        {"inch margin on letter",
         [](clsPDFCreator &p) {
             p.setScaleMode(1);
             p.setPaperSize(2);
             p.setMargin(1);
         },
         "0 0 612 792", "72 72 540 720", ""},
        {"margin before the unit",
         [](clsPDFCreator &p) {
             p.setMargin(1);
             p.setScaleMode(1);
         },
         "0 0 595.2 842", "1 1 594.2 841", ""},
        {"unknown unit",
         [](clsPDFCreator &p) {
             p.setScaleMode(4);
             p.setPaperWidth(5);
             p.setMargin(1);
         },
         "0 0 0 842", "0 0 0 842", ""},
        {"A3", [](clsPDFCreator &p) { p.setPaperSize(1); }, "0 0 842 1190.5", "0 0 842 1190.5", ""},
        {"unknown size code",
         [](clsPDFCreator &p) {
             p.setPaperSize(2);
             p.setPaperSize(7);
         },
         "0 0 612 792", "0 0 612 792", ""},
        {"custom code alone", [](clsPDFCreator &p) { p.setPaperSize(255); }, "0 0 595.2 842", "0 0 595.2 842",
         ""},
        {"landscape", [](clsPDFCreator &p) { p.setOrientation(1); }, "0 0 595.2 842", "0 0 595.2 842",
         "/Rotate 90"},
        {"orientation 2", [](clsPDFCreator &p) { p.setOrientation(2); }, "0 0 595.2 842", "0 0 595.2 842",
         ""},
    };
    for (const auto &c : cases) {
        const QByteArray tree = objectBody(writePdf(onePage, c.setup), 3);
        EXPECT_TRUE(
            tree.contains("/MediaBox [" + c.media + "]\r/CropBox [" + c.crop + "]\r" + c.rotate + "\r/Kids"))
            << c.what << ": " << tree.toStdString();
    }
}

TEST(PdfDocument, TitleIsEscapedAndReadOnlyAtInit)
{
    const auto titleOf = [](const QString &title, bool afterInit) {
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("t.pdf"));
        clsPDFCreator pdf(fixedClock);
        if (!afterInit) pdf.setTitle(title);
        pdf.InitPDFFile(path);
        if (afterInit) pdf.setTitle(title);
        pdf.ClosePDFFile();
        const QByteArray info = objectBody(readFile(path), 1);
        return info.mid(info.indexOf("/Title ("), info.indexOf("\r/Author") - info.indexOf("/Title ("));
    };
    EXPECT_EQ(titleOf(QStringLiteral("a\\b(c)"), false), "/Title (a\\\\b\\(c\\))");
    EXPECT_EQ(titleOf(QString(), false), "/Title ()");
    EXPECT_EQ(titleOf(QStringLiteral("Later"), true), "/Title (Report)");
}

TEST(PdfDocument, EmptyNameIsMadeInTheApplicationFolder)
{
    QTemporaryDir home;
    qputenv("DRAVOLIN_HOME", QFile::encodeName(home.path()));
    QString name;
    clsPDFCreator pdf(fixedClock);
    pdf.InitPDFFile(name);
    pdf.ClosePDFFile();
    qunsetenv("DRAVOLIN_HOME");
    EXPECT_EQ(QFileInfo(name).fileName(), QStringLiteral("~Report37230.pdf")); // 10:20:30 is 37230 s
    EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(home.path()).absoluteFilePath());
    EXPECT_TRUE(readFile(name).startsWith("%PDF-1.3\r\n1 0 obj\r\n"));
}

TEST(PdfDocument, FileAppearsOnlyWhenComplete)
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("report.pdf"));
    {
        clsPDFCreator pdf(fixedClock);
        pdf.InitPDFFile(path);
        pdf.BeginPage();
        EXPECT_FALSE(QFile::exists(path));
    } // abandoned unfinished: nothing is left behind
    EXPECT_FALSE(QFile::exists(path));

    // An earlier report stays whole until the new one is complete, which then has mode 0600.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old report");
    old.close();
    old.setPermissions(old.permissions() | QFileDevice::ReadOther | QFileDevice::ReadGroup);
    {
        clsPDFCreator pdf(fixedClock);
        pdf.InitPDFFile(path);
        pdf.BeginPage();
        EXPECT_EQ(readFile(path), "old report");
        pdf.EndPage();
        pdf.ClosePDFFile();
    }
    EXPECT_TRUE(readFile(path).startsWith("%PDF-1.3"));
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    QString missing = dir.filePath(QStringLiteral("no/such/folder/r.pdf"));
    clsPDFCreator pdf(fixedClock);
    EXPECT_THROW(pdf.InitPDFFile(missing), AppError);
    EXPECT_THROW(pdf.BeginPage(), AppError); // nothing is open to write to
}

TEST(PdfDocument, CallsOutOfOrderAreRefusedWithoutDamage)
{
    const QByteArray clean = writePdf([](clsPDFCreator &pdf) {
        pdf.BeginPage();
        pdf.EndPage();
    });
    const QByteArray afterRefusals = writePdf([](clsPDFCreator &pdf) {
        QString again = QStringLiteral("/tmp/x.pdf");
        EXPECT_THROW(pdf.InitPDFFile(again), AppError);
        EXPECT_THROW(pdf.EndPage(), AppError);
        EXPECT_THROW(pdf.EndObject(), AppError);
        EXPECT_THROW(pdf.LineTo(1, 1, 1), AppError);
        pdf.BeginPage();
        EXPECT_THROW(pdf.BeginPage(), AppError);
        EXPECT_THROW(pdf.LoadFont(QStringLiteral("F"), QStringLiteral("Arial"), 0), AppError);
        EXPECT_THROW(pdf.LoadFontStandard(QStringLiteral("F"), QStringLiteral("Arial"), 0), AppError);
        EXPECT_THROW(pdf.StartObject(QStringLiteral("F"), 0), AppError);
        EXPECT_THROW(pdf.LoadImgFromArray(QStringLiteral("I"), QByteArray(3, 0), {}, 1, 1, 24, 0), AppError);
        pdf.EndPage();
        EXPECT_THROW(pdf.DrawText(1, 1, QStringLiteral("x"), QStringLiteral("F"), 9), AppError);
    });
    EXPECT_EQ(afterRefusals, clean);

    // A page left open is ended by ClosePDFFile, giving the same file.
    EXPECT_EQ(writePdf([](clsPDFCreator &pdf) { pdf.BeginPage(); }), clean);
}
