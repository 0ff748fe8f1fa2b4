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

// A file that cannot be opened reads as empty, so a caller comparing two files must first make
// sure that one has content.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void onePage(PdfWriter &pdf)
{
    pdf.beginPage();
    pdf.endPage();
}

// Every xref entry is 20 bytes and points at its object; startxref points at "xref".
void expectConsistentXref(const QByteArray &file)
{
    // Searching from the end finds the closing keyword. It is 10 bytes long with its CR, so the
    // offset is the text from there up to the next CR LF.
    const qsizetype startxref = file.lastIndexOf("startxref\r");
    ASSERT_GT(startxref, 0);
    const qint64 xrefPos =
        file.mid(startxref + 10, file.indexOf("\r\n", startxref) - startxref - 10).toLongLong();
    ASSERT_EQ(file.mid(xrefPos, 6), "xref\r\n");
    const qsizetype countLine = xrefPos + 6;
    const QByteArray count = file.mid(countLine, file.indexOf("\r\n", countLine) - countLine);
    ASSERT_TRUE(count.startsWith("0 "));
    // The count includes the free entry 0: "0 5" stands for objects 1 to 4, and the loop below
    // stops before 5.
    const int size = count.mid(2).toInt();
    qsizetype entry = file.indexOf("\r\n", countLine) + 2;
    // Entry 0 is the head of the free list, with generation 65535. Its line end is CR LF, which
    // makes up the fixed 20 bytes.
    EXPECT_EQ(file.mid(entry, 20), "0000000000 65535 f\r\n");
    for (int n = 1; n < size; ++n) {
        entry += 20;
        const QByteArray e = file.mid(entry, 20);
        ASSERT_TRUE(e.endsWith(" 00000 n\r\n")) << "entry " << n << ": " << e.toStdString();
        // The first ten digits are the byte offset of the object, counted from the start of the
        // file.
        const qint64 pos = e.left(10).toLongLong();
        EXPECT_TRUE(file.mid(pos).startsWith(QByteArray::number(n) + " 0 obj\r\n")) << "object " << n;
    }
    // The loop leaves entry on the last object's line, so 20 bytes further the table must be over.
    // A count that is too small would show here as one more entry.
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
    // Guards the comparison below: two files that both failed to open would otherwise be equal.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(readFile(path), golden);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(PdfDocument, ObjectsStandInCallOrder)
{
    const QByteArray onePageFile = writePdf(onePage);
    // Numbers 1 to 4 are fixed, so the first page starts at 5 and takes three objects. Objects 4
    // and 3 come last, as they do in the empty document below.
    EXPECT_EQ(objectOrder(onePageFile), (QList<int>{1, 2, 5, 6, 7, 4, 3}));
    EXPECT_EQ(objectBody(onePageFile, 7), "0\r\n");

    const QByteArray empty = writePdf({});
    EXPECT_EQ(objectOrder(empty), (QList<int>{1, 2, 4, 3}));
    EXPECT_TRUE(objectBody(empty, 3).contains("/Count 0\r"));
    EXPECT_TRUE(objectBody(empty, 3).contains("/Kids [ ]\r"));
    // Four objects and the free entry 0 make a count of 5.
    EXPECT_TRUE(empty.contains("xref\r\n0 5\r\n"));
    expectConsistentXref(empty);

    const QByteArray busy = writePdf([](PdfWriter &pdf) {
        pdf.loadFont(QStringLiteral("FontArial"), QStringLiteral("Arial"), 0);
        for (int p = 1; p <= 3; ++p) {
            // beginPage returns the number of the new page, counted from 1.
            EXPECT_EQ(pdf.beginPage(), p);
            pdf.drawText(1, 1, QStringLiteral("page"), QStringLiteral("FontArial"), 9);
            pdf.endPage();
        }
        EXPECT_EQ(pdf.pages(), 3);
    });
    // The font, drawn with, follows the pages: its five objects stand before the resources.
    EXPECT_EQ(objectOrder(busy), (QList<int>{1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 4, 3}));
    EXPECT_TRUE(objectBody(busy, 3).contains("/Kids [5 0 R 8 0 R 11 0 R  ]\r"));
    expectConsistentXref(busy);
}

TEST(PdfDocument, PaperSizeMarginAndOrientation)
{
    // Each case runs its setup before initFile and gives the boxes expected in points. The crop
    // box is the paper less the margin on all four sides.
    const struct {
        const char *what;
        PdfSteps setup;
        QByteArray media, crop, rotate;
    } cases[] = {
        {"default A4", {}, "0 0 595.2 842", "0 0 595.2 842", ""},
        {"centimetres",
         [](PdfWriter &p) {
             // The unit comes first because sizes are converted when they are set: 21 / 2.54 * 72
             // = 595.276 and 29.7 / 2.54 * 72 = 841.89.
             p.setScaleMode(PdfUnit::Centimetres);
             p.setPaperWidth(21);
             p.setPaperHeight(29.7f);
         },
         "0 0 595.276 841.89", "0 0 595.276 841.89", ""},
        {"inch margin on letter",
         [](PdfWriter &p) {
             // One inch is 72 points, so the crop box runs from 72 to 612 - 72 = 540 across and to
             // 792 - 72 = 720 up.
             p.setScaleMode(PdfUnit::Inches);
             p.setPaperSize(PdfPaper::Letter);
             p.setMargin(1);
         },
         "0 0 612 792", "72 72 540 720", ""},
        {"margin before the unit",
         [](PdfWriter &p) {
             // The margin is taken in the unit in force at the call, so it stays 1 point and does
             // not become 72 when the unit changes.
             p.setMargin(1);
             p.setScaleMode(PdfUnit::Inches);
         },
         "0 0 595.2 842", "1 1 594.2 841", ""},
        {"unknown unit",
         [](PdfWriter &p) {
             // Under a unit that is not known, lengths convert to 0: the width of 5 and the margin
             // are lost, while the height, never set, keeps its default of 842.
             p.setScaleMode(PdfUnit(4));
             p.setPaperWidth(5);
             p.setMargin(1);
         },
         "0 0 0 842", "0 0 0 842", ""},
        {"A3", [](PdfWriter &p) { p.setPaperSize(PdfPaper::A3); }, "0 0 842 1190.5", "0 0 842 1190.5", ""},
        {"unknown size code",
         [](PdfWriter &p) {
             // An unknown code leaves the size set before it, here Letter, instead of going back
             // to A4.
             p.setPaperSize(PdfPaper::Letter);
             p.setPaperSize(PdfPaper(7));
         },
         "0 0 612 792", "0 0 612 792", ""},
        {"custom code alone", [](PdfWriter &p) { p.setPaperSize(PdfPaper::Custom); }, "0 0 595.2 842",
         "0 0 595.2 842", ""},
        {"landscape", [](PdfWriter &p) { p.setOrientation(PdfOrientation::Landscape); }, "0 0 595.2 842",
         "0 0 595.2 842", "/Rotate 90"},
        {"orientation 2", [](PdfWriter &p) { p.setOrientation(PdfOrientation(2)); }, "0 0 595.2 842",
         "0 0 595.2 842", ""},
    };
    for (const auto &c : cases) {
        // The boxes stand in object 3, the page tree, from which the pages inherit them. The match
        // runs on to /Kids, so with an empty rotate a stray /Rotate entry fails the case.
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
        PdfWriter pdf(fixedClock);
        if (!afterInit) pdf.setTitle(title);
        pdf.initFile(path);
        if (afterInit) pdf.setTitle(title);
        pdf.closeFile();
        const QByteArray info = objectBody(readFile(path), 1);
        // Cuts from "/Title (" up to the CR before "/Author", so the closing parenthesis is part
        // of the compared text.
        return info.mid(info.indexOf("/Title ("), info.indexOf("\r/Author") - info.indexOf("/Title ("));
    };
    EXPECT_EQ(titleOf(QStringLiteral("a\\b(c)"), false), "/Title (a\\\\b\\(c\\))");
    // An empty title that was set stays empty; it does not bring back the default seen in the next
    // check.
    EXPECT_EQ(titleOf(QString(), false), "/Title ()");
    // initFile has already used the title by then, so the later one changes nothing and the
    // default "Report" stands.
    EXPECT_EQ(titleOf(QStringLiteral("Later"), true), "/Title (Report)");
}

TEST(PdfDocument, EmptyNameIsMadeInTheApplicationFolder)
{
    QTemporaryDir home;
    // The variable holds for the whole process, so it is unset again as soon as the file is
    // closed.
    qputenv("DRAVOLIN_HOME", QFile::encodeName(home.path()));
    PdfWriter pdf(fixedClock);
    const QString name = pdf.initFile();
    pdf.closeFile();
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
        // The block ends the writer's life before the check that follows it, so its destructor is
        // tested too.
        PdfWriter pdf(fixedClock);
        pdf.initFile(path);
        pdf.beginPage();
        EXPECT_FALSE(QFile::exists(path));
    } // abandoned unfinished: nothing is left behind
    EXPECT_FALSE(QFile::exists(path));

    // An earlier report stays whole until the new one is complete, which then has mode 0600.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old report");
    old.close();
    // With group and other readers added to the old file, the 0600 checked below cannot have been
    // carried over from it.
    old.setPermissions(old.permissions() | QFileDevice::ReadOther | QFileDevice::ReadGroup);
    {
        PdfWriter pdf(fixedClock);
        pdf.initFile(path);
        pdf.beginPage();
        EXPECT_EQ(readFile(path), "old report");
        pdf.endPage();
        pdf.closeFile();
    }
    EXPECT_TRUE(readFile(path).startsWith("%PDF-1.3"));
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The folder does not exist, so initFile throws, and the writer is left as if it had not been
    // called.
    QString missing = dir.filePath(QStringLiteral("no/such/folder/r.pdf"));
    PdfWriter pdf(fixedClock);
    EXPECT_THROW(pdf.initFile(missing), AppError);
    EXPECT_THROW(pdf.beginPage(), AppError); // nothing is open to write to
}

TEST(PdfDocument, CallsOutOfOrderAreRefusedWithoutDamage)
{
    // The reference for both comparisons below; equal bytes are possible because each document
    // uses the same clock.
    const QByteArray clean = writePdf([](PdfWriter &pdf) {
        pdf.beginPage();
        pdf.endPage();
    });
    const QByteArray afterRefusals = writePdf([](PdfWriter &pdf) {
        QString again = QStringLiteral("/tmp/x.pdf");
        EXPECT_THROW(pdf.initFile(again), AppError);
        EXPECT_THROW(pdf.endPage(), AppError);
        EXPECT_THROW(pdf.endObject(), AppError);
        EXPECT_THROW(pdf.lineTo(1, 1, 1), AppError);
        pdf.beginPage();
        // While a page is open, a second page is refused, and so are fonts, other objects and
        // images.
        EXPECT_THROW(pdf.beginPage(), AppError);
        EXPECT_THROW(pdf.loadFont(QStringLiteral("F"), QStringLiteral("Arial"), 0), AppError);
        EXPECT_THROW(pdf.loadFontStandard(QStringLiteral("F"), QStringLiteral("Arial"), 0), AppError);
        EXPECT_THROW(pdf.startObject(QStringLiteral("F"), 0), AppError);
        // Three bytes are exactly one 24-bit pixel, so the size of the data gives no reason for
        // the refusal.
        EXPECT_THROW(pdf.loadImageFromArray(QStringLiteral("I"), QByteArray(3, 0), {}, 1, 1, 24, 0),
                     AppError);
        pdf.endPage();
        EXPECT_THROW(pdf.drawText(1, 1, QStringLiteral("x"), QStringLiteral("F"), 9), AppError);
    });
    // Equality shows that no refused call wrote a byte or used up an object number, since either
    // would shift the offsets in the xref table.
    EXPECT_EQ(afterRefusals, clean);

    // A page left open is ended by closeFile, giving the same file.
    EXPECT_EQ(writePdf([](PdfWriter &pdf) { pdf.beginPage(); }), clean);
}
