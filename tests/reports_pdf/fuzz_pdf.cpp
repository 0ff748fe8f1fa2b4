// libFuzzer target for what reads outside input: the bitmap reader and the text and number formatters.
#include "reports/pdf/BmpReader.h"
#include "reports/pdf/PdfFormat.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace drav::pdf;

namespace {

void fuzzBmp(const QByteArray &input, int colorSpace)
{
    QBuffer buffer;
    buffer.setData(input);
    buffer.open(QIODevice::ReadOnly);
    BmpImage image;
    if (!readBmp(buffer, image, colorSpace)) {
        if (!image.pixels.isEmpty()) std::abort(); // a refusal leaves the image untouched
        return;
    }
    // Row size without padding, in 64 bits so that the product cannot overflow an int. Ten 1-bit
    // pixels take (10 + 7) / 8 = 2 bytes; 24-bit pixels take three bytes each, or one when
    // colorSpace is 1.
    const qint64 rowBytes = image.bits == 24 ? qint64(image.width) * (colorSpace ? 1 : 3)
                                             : (qint64(image.width) * image.bits + 7) / 8;
    if (image.pixels.size() != rowBytes * image.height) std::abort();
    // The palette must have an entry for each possible index: 4 bits mean 16 entries, so 48 bytes,
    // or 16 when colorSpace is 1.
    if (image.bits <= 8 && image.palette.size() != (qint64(1) << image.bits) * (colorSpace ? 1 : 3))
        std::abort();
}

void fuzzText(const QByteArray &input)
{
    // An odd last byte is dropped by the division.
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(input.constData()), input.size() / 2);
    const QByteArray bytes = toCp1252(text);
    const QByteArray escaped = escPdfText(text);
    // Every parenthesis is escaped, so the literal string can never end early.
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        // The byte after a backslash belongs to the escape, so it is stepped over unchecked.
        if (escaped[i] == '\\') {
            ++i;
            continue;
        }
        if (escaped[i] == '(' || escaped[i] == ')') std::abort();
    }
    if (bytes.size() > text.size()) std::abort();
}

void fuzzNumbers(const QByteArray &input)
{
    float f = 0;
    double d = 0;
    // Short input fills only the first bytes; the others stay zero.
    std::memcpy(&f, input.constData(), std::min<std::size_t>(sizeof f, input.size()));
    std::memcpy(&d, input.constData(), std::min<std::size_t>(sizeof d, input.size()));
    // NaN and infinity can arrive here too; a letter, an exponent or a comma in the result aborts.
    for (const QByteArray &n : {fmtPdfNum(f, 3), fmtPdfNum(d, 3), fmtPdfNum(toPoints(f, 3), 3)})
        for (char c : n)
            if (!(c == '-' || c == '.' || (c >= '0' && c <= '9'))) std::abort();
    const QByteArray a85 = ascii85Encode(input);
    if (!a85.endsWith("~>")) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0) return 0;
    // The first byte picks the check and is not part of its input: 6 % 4 = 2 runs the text check.
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 4) {
    case 0:
        fuzzBmp(input, 0);
        break;
    case 1:
        fuzzBmp(input, 1);
        break;
    case 2:
        fuzzText(input);
        break;
    default:
        fuzzNumbers(input);
        break;
    }
    return 0;
}
