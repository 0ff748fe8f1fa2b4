/*
 * Turns an uncompressed bitmap into packed pixel rows and a palette ready for embedding in a PDF.
 * readBmpFile opens the file and hands it to readBmp, which has checkHeader fill a Layout from the
 * first 54 bytes. That Layout sizes the later reads and drives convertPalette and packRows. The
 * result is assigned only after the reads have succeeded.
 */
#include "reports/pdf/BmpReader.h"

#include "core/AppError.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace drav::pdf {

namespace {

constexpr qint64 kHeadersSize = 54; // 14-byte file header and 40-byte information header

// The bytes are joined lowest first, so the result does not depend on the processor's byte order;
// reading them as unsigned keeps values above 127 from spreading their sign.
quint32 le32(const QByteArray &b, int at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(b.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 le16(const QByteArray &b, int at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(b.constData()) + at;
    return quint16(p[0] | p[1] << 8);
}

// White comes to 262.65, rounds to 263 and is capped at 255; pure red gives 84.
char grey(unsigned char red, unsigned char green, unsigned char blue)
{
    // The weights add up to 1.03, so near-white reaches the limit.
    const double level = std::nearbyint(0.33 * red + 0.59 * green + 0.11 * blue);
    return char(int(std::min(level, 255.0)));
}

struct Layout {
    int width, height, bits;
    qint64 pixelOffset, stride, paletteEntries;
};

// Everything the rest of the reading relies on, checked against the real size of the file.
bool checkHeader(const QByteArray &h, qint64 fileSize, Layout &l)
{
    // The size is tested first, so the fields read below lie inside the header.
    if (h.size() < kHeadersSize || h[0] != 'B' || h[1] != 'M') return false;
    const qint32 width = qint32(le32(h, 18));
    const qint32 height = qint32(le32(h, 22));
    l.bits = le16(h, 28);
    if (le32(h, 14) != 40 || le32(h, 30) != 0) return false;
    if (l.bits != 1 && l.bits != 4 && l.bits != 8 && l.bits != 24) return false;
    // A top-down bitmap stores a negative height and is refused here, since the rows are passed on
    // bottom first.
    if (width <= 0 || height <= 0 || width > kMaxBmpSide || height > kMaxBmpSide) return false;
    l.width = width;
    l.height = height;
    l.pixelOffset = le32(h, 10);
    // Rows are padded to whole groups of 4 bytes: 10 pixels of 24 bits are 240 bits, which makes
    // 32 bytes, 30 of them pixels.
    l.stride = (qint64(width) * l.bits + 31) / 32 * 4;
    l.paletteEntries = l.bits <= 8 ? qint64(1) << l.bits : 0;
    if (kHeadersSize + 4 * l.paletteEntries > fileSize) return false;
    // The product needs 64 bits: the largest size let through comes to about 12.9 thousand million
    // bytes.
    return l.pixelOffset >= kHeadersSize && l.pixelOffset + l.stride * l.height <= fileSize;
}

QByteArray convertPalette(const QByteArray &raw, bool toGrey)
{
    QByteArray out;
    const auto *p = reinterpret_cast<const unsigned char *>(raw.constData());
    // File entries are blue, green, red and a fourth byte, which is dropped.
    for (qsizetype i = 0; i + 3 < raw.size(); i += 4) {
        if (toGrey) {
            out += grey(p[i + 2], p[i + 1], p[i]);
        } else {
            const char rgb[3] = {char(p[i + 2]), char(p[i + 1]), char(p[i])};
            out.append(rgb, 3);
        }
    }
    return out;
}

QByteArray packRows(const QByteArray &rows, const Layout &l, bool toGrey)
{
    const auto *p = reinterpret_cast<const unsigned char *>(rows.constData());
    QByteArray out;
    if (l.bits <= 8) {
        // Palette indexes are copied as they are, since greying is done in the palette; only the
        // padding goes. Ten pixels of 1 bit keep 2 of their 4 bytes.
        const qint64 used = (qint64(l.width) * l.bits + 7) / 8;
        out.reserve(used * l.height);
        for (qint64 row = 0; row < l.height; ++row)
            out.append(rows.constData() + row * l.stride, used);
        return out;
    }
    out.reserve(qint64(l.width) * l.height * (toGrey ? 1 : 3));
    for (qint64 row = 0; row < l.height; ++row) {
        const unsigned char *px = p + row * l.stride;
        for (int x = 0; x < l.width; ++x, px += 3) {
            if (toGrey) {
                out += grey(px[2], px[1], px[0]);
            } else {
                const char rgb[3] = {char(px[2]), char(px[1]), char(px[0])};
                out.append(rgb, 3);
            }
        }
    }
    return out;
}

} // namespace

bool readBmp(QIODevice &dev, BmpImage &out, int colorSpace)
{
    Layout l{};
    if (!dev.seek(0) || !checkHeader(dev.read(kHeadersSize), dev.size(), l)) return false;
    QByteArray rawPalette;
    if (l.paletteEntries > 0) {
        rawPalette = dev.read(4 * l.paletteEntries);
        if (rawPalette.size() != 4 * l.paletteEntries) return false;
    }
    if (!dev.seek(l.pixelOffset)) return false;
    const QByteArray rows = dev.read(l.stride * l.height);
    if (rows.size() != l.stride * l.height) return false; // the file shrank while being read

    const bool toGrey = colorSpace != 0;
    out.width = l.width;
    out.height = l.height;
    out.bits = l.bits;
    out.palette = convertPalette(rawPalette, toGrey);
    out.pixels = packRows(rows, l, toGrey);
    return true;
}

bool readBmpFile(const QString &path, BmpImage &out, int colorSpace)
{
    if (!QFileInfo(path).isFile()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(ErrGeneral,
                       QStringLiteral("Cannot read the bitmap file %1: %2").arg(path, file.errorString()));
    return readBmp(file, out, colorSpace);
}

} // namespace drav::pdf
