// Bitmap reading, image objects and reusable form objects of the PDF writer.
#include "PdfTestUtil.h"
#include "core/AppError.h"
#include "reports/pdf/BmpReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace drav;
using namespace drav::test;

namespace {

// Appends value by value, so zero bytes inside the data are kept; a C string literal would end at
// the first of them. Values up to 255 are narrowed to one byte each.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b += char(v);
    return b;
}

// 2 x 2 pixels, 24 bits: bottom row red, white; top row blue, black (stored blue, green, red + 2 padding).
QByteArray bmp24()
{
    return makeBmp(2, 2, 24, {}, bytes({0, 0, 255, 255, 255, 255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0}));
}

// Four bytes an entry, as a bitmap file stores its palette: blue, green, red and a reserved zero.
// 256 entries make 1024 bytes.
QByteArray greyPalette(int entries)
{
    QByteArray p;
    for (int i = 0; i < entries; ++i)
        p += bytes({i, i, i, 0});
    return p;
}

// Passes the bytes through a real file, because the reader takes a path. The image comes back even
// when reading failed, so a caller can check that nothing was left in it; ok receives the result
// when it is wanted. The file is closed before it is read, as written bytes may still sit in the
// buffer until then.
pdf::BmpImage read(const QByteArray &file, int colorSpace, bool *ok = nullptr)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("i.bmp"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    pdf::BmpImage image;
    const bool result = pdf::readBmpFile(path, image, colorSpace);
    if (ok) *ok = result;
    return image;
}

// Overwrites a little-endian field in a copy of the file: 108 at offset 14 becomes 6C 00 00 00.
// Two-byte fields such as the bit depth need size 2, or the field after them would be overwritten
// too. A negative number goes in through quint32, -2 as FE FF FF FF.
QByteArray patched(QByteArray file, int at, quint32 value, int size = 4)
{
    for (int i = 0; i < size; ++i)
        file[at + i] = char(value >> (8 * i) & 0xFF);
    return file;
}

} // namespace

TEST(PdfImages, ReadsBitmapsIntoPackedRows)
{
    const pdf::BmpImage colour = read(bmp24(), 0);
    // Rows stay in file order, the bottom one first. Each pixel is turned from blue, green, red to
    // red, green, blue, and the two padding bytes of each row are dropped.
    EXPECT_EQ(colour.pixels, bytes({255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 0}));
    EXPECT_EQ(colour.width, 2);
    EXPECT_EQ(colour.bits, 24);
    EXPECT_TRUE(colour.palette.isEmpty());
    // Colour space 1 leaves one grey byte a pixel: red is 0.33 x 255 = 84, blue 0.11 x 255 = 28.
    EXPECT_EQ(read(bmp24(), 1).pixels, bytes({84, 255, 28, 0}));

    // Four pixels take 12 bytes, already a multiple of 4, so there is no padding to drop and all
    // 24 bytes must survive.
    const QByteArray noPadding(4 * 3 * 2, '\x11');
    EXPECT_EQ(read(makeBmp(4, 2, 24, {}, noPadding), 0).pixels.size(), 24);

    // A row takes its bits rounded up to whole bytes, and in the file a further rounding to a
    // multiple of 4: 33 pixels of 1 bit need 5 bytes and are stored in 8. The case of 7 pixels of
    // 4 bits fills its 4 bytes with nothing to spare.
    const struct {
        int width, bits, stride, rowBytes;
    } indexed[] = {{5, 8, 8, 5}, {33, 1, 8, 5}, {7, 4, 4, 4}};
    for (const auto &c : indexed) {
        // Each row has its own letter and the padding is 0xEE, so a row out of order or a padding
        // byte let through shows in the comparison.
        QByteArray rows;
        for (int row = 0; row < 3; ++row)
            rows += QByteArray(c.rowBytes, char('a' + row)) + QByteArray(c.stride - c.rowBytes, '\xEE');
        const pdf::BmpImage image = read(makeBmp(c.width, 3, c.bits, greyPalette(1 << c.bits), rows), 0);
        EXPECT_EQ(image.pixels,
                  QByteArray(c.rowBytes, 'a') + QByteArray(c.rowBytes, 'b') + QByteArray(c.rowBytes, 'c'))
            << c.bits << " bits";
        // Three bytes an entry once the reserved one is gone: 768, 6 and 48 for the three depths.
        EXPECT_EQ(image.palette.size(), 3 * (1 << c.bits));
    }
    QByteArray palette = bytes({10, 20, 30, 0, 255, 255, 255, 0}); // blue, green, red, reserved
    const pdf::BmpImage mono = read(makeBmp(8, 1, 1, palette, bytes({0xF0, 0, 0, 0})), 1);
    EXPECT_EQ(mono.palette,
              bytes({23, 255})); // 0.33 x 30 + 0.59 x 20 + 0.11 x 10 = 22.8; white reaches the limit
}

TEST(PdfImages, MalformedBitmapsAreRefused)
{
    // 54 bytes of headers, 1024 of palette and three rows of 8. Cutting it to 300 bytes therefore
    // ends inside the palette.
    QByteArray eight = makeBmp(5, 3, 8, greyPalette(256), QByteArray(24, '\1'));
    // Each case spoils one thing in a file that is otherwise readable, so a refusal can be traced
    // to that field. A width of 3000 is refused for the data behind it: a row would need 9000
    // bytes where the file has 16 for both.
    const struct {
        const char *what;
        QByteArray file;
    } cases[] = {
        {"empty", {}},
        {"header cut short", bmp24().left(40)},
        {"rows cut short", bmp24().left(bmp24().size() - 1)},
        {"palette cut short", eight.left(300)},
        {"wrong signature", patched(bmp24(), 0, 'P' | 'K' << 8, 2)},
        {"16 bits", patched(bmp24(), 28, 16, 2)},
        {"32 bits", patched(bmp24(), 28, 32, 2)},
        {"2 bits", patched(bmp24(), 28, 2, 2)},
        {"compressed", patched(eight, 30, 1)},
        {"larger header", patched(bmp24(), 14, 108)},
        {"negative width", patched(bmp24(), 18, quint32(-2))},
        {"top-down", patched(bmp24(), 22, quint32(-2))},
        {"zero width", patched(bmp24(), 18, 0)},
        {"huge width", patched(bmp24(), 18, 70000)},
        {"huge height", patched(bmp24(), 22, 0x7FFFFFFF)},
        {"width beyond the rows", patched(bmp24(), 18, 3000)},
        {"offset beyond the file", patched(bmp24(), 10, 0xFFFFFFF0)},
        {"offset inside the header", patched(bmp24(), 10, 10)},
    };
    for (const auto &c : cases) {
        // Starts as true, so the check below passes only when read has stored a failure.
        bool ok = true;
        const pdf::BmpImage image = read(c.file, 0, &ok);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_TRUE(image.pixels.isEmpty()) << c.what;
    }

    // The document is left exactly as it was.
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.bmp"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(patched(bmp24(), 28, 32, 2));
    f.close();
    // A file with nothing loaded, to compare byte for byte: a refused image that had used up an
    // object number or written anything would change the result.
    const QByteArray plain = writePdf({});
    EXPECT_EQ(writePdf([&](PdfWriter &pdf) {
                  EXPECT_FALSE(pdf.loadImageFromBmpFile(QStringLiteral("I"), bad, 0));
                  EXPECT_FALSE(
                      pdf.loadImageFromBmpFile(QStringLiteral("I"), dir.filePath(QStringLiteral("none")), 0));
              }),
              plain);
}

TEST(PdfImages, ImageObjects)
{
    QTemporaryDir dir;
    const QString eightBit = dir.filePath(QStringLiteral("8.bmp"));
    QFile f(eightBit);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(makeBmp(5, 3, 8, greyPalette(256), QByteArray(24, '\0')));
    f.close();

    // An ASSERT inside the lambda leaves only the lambda, so after a failed load the checks below
    // still run against the shorter file.
    const QByteArray raw = writePdf([&](PdfWriter &pdf) {
        ASSERT_TRUE(pdf.loadImageFromBmpFile(QStringLiteral("Img8"), eightBit, 0));
        pdf.loadImageFromArray(QStringLiteral("Mono"), bytes({0x80, 0x40}), bytes({0, 255}), 2, 2, 1, 1);
        pdf.loadImageFromArray(QStringLiteral("Rgb"), QByteArray(12, '\7'), {}, 2, 2, 24, 0);
    });
    // An image takes a number for itself, one for its length and, when indexed, one for its
    // palette: 5 to 7, 8 to 10, and 11 and 12 for the RGB one. Objects 4 and 3 are written last,
    // once the images are known.
    EXPECT_EQ(objectOrder(raw), (QList<int>{1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 4, 3}));
    EXPECT_EQ(objectBody(raw, 5),
              "<<\r/Type /XObject\r/Subtype /Image\r/Name /Img8\r/Width 5\r/Height 3\r\n"
              "/BitsPerComponent 8\r/ColorSpace [/Indexed /DeviceRGB 255 7 0 R]\r/Length 6 0 R\r\n"
              ">>\rstream\r\n" +
                  QByteArray(15, '\0') + "\rendstream\r\n");
    // Five bytes for each of three rows; the padding to 8 is not written.
    EXPECT_EQ(objectBody(raw, 6), "15\r\n");
    EXPECT_TRUE(objectBody(raw, 7).startsWith("<</Length 768 >>\rstream\r\n"));
    EXPECT_TRUE(
        objectBody(raw, 8).contains("/ColorSpace [/Indexed /DeviceGray 1 10 0 R]\r/Length 9 0 R\r\n"));
    EXPECT_EQ(objectBody(raw, 10), "<</Length 2 >>\rstream\r\n" + bytes({0, 255}) + "\rendstream\r\n");
    EXPECT_TRUE(
        objectBody(raw, 11).contains("/BitsPerComponent 8\r/ColorSpace /DeviceRGB\r/Length 12 0 R\r\n"));
    EXPECT_TRUE(objectBody(raw, 4).contains("/ProcSet [/PDF /Text /ImageB /ImageC /ImageI ]\r/XObject <<\r"
                                            "/Img8 5 0 R \r/Mono 8 0 R \r/Rgb 11 0 R \r\r>>\r"));

    // With ASCII85 the length counts every character, the closing "~>" included.
    const QByteArray a85 = writePdf(
        [&](PdfWriter &pdf) {
            pdf.loadImageFromArray(QStringLiteral("Mono"), bytes({0x80, 0x40}), bytes({0, 255}), 2, 2, 1, 1);
        },
        [](PdfWriter &pdf) { pdf.setEncodeAscii85(true); });
    EXPECT_TRUE(objectBody(a85, 5).contains("/Height 2\r/Filter /ASCII85Decode\r\n"));
    // Two bytes encode to three characters, and "~>" brings the length to 5. The palette is
    // encoded and counted in the same way.
    EXPECT_TRUE(objectBody(a85, 5).endsWith(">>\rstream\r\nJ3X~>\rendstream\r\n"));
    EXPECT_EQ(objectBody(a85, 6), "5\r\n");
    EXPECT_EQ(objectBody(a85, 7), "<</Filter /ASCII85Decode\r/Length 5 >>\rstream\r\n!<3~>\rendstream\r\n");
}

TEST(PdfImages, BuffersThatDoNotFitAreRefused)
{
    // As with refused files, the exception must leave the document unchanged. The first buffers
    // are one byte short: 2 x 2 RGB pixels need 12, grey ones 4, and 256 RGB palette entries 768.
    const QByteArray plain = writePdf({});
    EXPECT_EQ(writePdf([](PdfWriter &pdf) {
                  const QString n = QStringLiteral("I");
                  EXPECT_THROW(pdf.loadImageFromArray(n, QByteArray(11, 0), {}, 2, 2, 24, 0), AppError);
                  EXPECT_THROW(pdf.loadImageFromArray(n, QByteArray(3, 0), {}, 2, 2, 24, 1), AppError);
                  EXPECT_THROW(pdf.loadImageFromArray(n, QByteArray(4, 0), QByteArray(767, 0), 2, 2, 8, 0),
                               AppError);
                  EXPECT_THROW(pdf.loadImageFromArray(n, QByteArray(4, 0), QByteArray(768, 0), 2, 2, 16, 0),
                               AppError);
                  EXPECT_THROW(pdf.loadImageFromArray(n, QByteArray(4, 0), {}, 0, 2, 24, 0), AppError);
              }),
              plain);
}

TEST(PdfImages, DrawImgPlacesTheUpperLeftCorner)
{
    // The height is written negated, so the image hangs from y = 700 down to 650. A height of -1
    // inch turns positive and the image rises from its point instead. The block uses bare carriage
    // returns, which is why it counts as one line.
    EXPECT_EQ(pageLines([](PdfWriter &pdf) { pdf.drawImage(QStringLiteral("Logo"), 10, 700, 100, 50); }),
              (QList<QByteArray>{"q\r100  0 0 -50 10 700 cm\r/Logo Do\rQ"}));
    EXPECT_EQ(pageLines([](PdfWriter &pdf) { pdf.drawImage(QStringLiteral("Logo"), 1, 2, 1, -1); }, 1),
              (QList<QByteArray>{"q\r72  0 0 72 72 144 cm\r/Logo Do\rQ"}));
}

TEST(PdfForms, OptionsChooseThePages)
{
    // Bit 2 picks even pages and bit 4 odd ones. Bit 8 leaves out page 1, so 12 gives 3 and 5,
    // except in 15, which keeps all six.
    const struct {
        int options;
        const char *pages; // the pages of six on which the object is drawn by itself
    } cases[] = {{0, ""},       {1, ""},       {8, ""},       {2, "246"},    {3, "246"},
                 {10, "246"},   {4, "135"},    {5, "135"},    {12, "35"},    {13, "35"},
                 {6, "123456"}, {14, "23456"}, {7, "123456"}, {15, "123456"}};
    for (const auto &c : cases) {
        QByteArray drawnOn;
        const QByteArray file = writePdf([&](PdfWriter &pdf) {
            // The object is finished before any page begins, so page 1 is already a page that
            // follows it.
            pdf.startObject(QStringLiteral("Frame"), c.options);
            pdf.endObject();
            for (int p = 1; p <= 6; ++p) {
                pdf.beginPage();
                pdf.endPage();
            }
        });
        for (int p = 1; p <= 6; ++p) {
            // The form takes objects 5 and 6, and each page three more, its contents being the
            // second: object 8 for page 1, 23 for page 6.
            const int contents = 7 + 3 * (p - 1) + 1;
            if (objectBody(file, contents).contains("stream\r\n/Frame Do\r\nendstream"))
                drawnOn += char('0' + p);
        }
        EXPECT_EQ(drawnOn, c.pages) << "options " << c.options;
    }
}

TEST(PdfForms, FormObjectsInTheFile)
{
    const QByteArray file = writePdf([](PdfWriter &pdf) {
        pdf.startObject(QStringLiteral("Empty"), 6);
        pdf.endObject();
        pdf.startObject(QStringLiteral("Box"), 6);
        pdf.rectangle(1, 1, 2, 2, 1);
        pdf.endObject();
        pdf.beginPage();
        // Drawing goes by name alone: the name reaches the page contents although no such object
        // was started, and it does not appear among the resources.
        pdf.drawObject(QStringLiteral("Never"));
        pdf.endPage();
        pdf.beginPage();
        pdf.endPage();
        // Started after two pages, so it is drawn on the third only, while its name still joins
        // the shared resources in object 4.
        pdf.startObject(QStringLiteral("Late"), 7);
        pdf.endObject();
        pdf.beginPage();
        pdf.endPage();
    });
    EXPECT_EQ(objectBody(file, 5),
              "<<\r/Type /XObject\r/Subtype /Form\r/FormType 1\r/Name /Empty\r"
              "/BBox [0 0 595.2 842]\r/Matrix [1 0 0 1 0 0]\r/Length 6 0 R >>\rstream\r\n"
              "endstream\r\n");
    EXPECT_EQ(objectBody(file, 6), "0\r\n");
    EXPECT_EQ(objectBody(file, 8), "18\r\n"); // "n", "1 1 2 2 re", "S" with their line ends
    EXPECT_EQ(objectBody(file, 10),
              "<< /Length 11 0 R >>\rstream\r\n/Empty Do\r\n/Box Do\r\n/Never Do\r\nendstream\r\n");
    // 11 + 9 + 11 characters, each line end counted as two.
    EXPECT_EQ(objectBody(file, 11), "31\r\n");
    EXPECT_TRUE(objectBody(file, 18).endsWith("stream\r\n/Empty Do\r\n/Box Do\r\n/Late Do\r\nendstream\r\n"));
    EXPECT_TRUE(
        objectBody(file, 4).contains("/XObject <<\r\r/Empty 5 0 R \r/Box 7 0 R \r/Late 15 0 R \r>>\r"));
}
