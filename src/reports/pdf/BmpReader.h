#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace drav::pdf {

// A bitmap as the PDF writer embeds it: rows bottom first, packed without padding; for 1, 4 and 8 bits a
// palette of 2^bits entries (3 bytes red, green, blue, or 1 grey byte each).
struct BmpImage {
    QByteArray pixels;
    QByteArray palette;
    int width = 0;
    int height = 0;
    int bits = 0;
};

// Widest and tallest bitmap read, in pixels.
constexpr int kMaxBmpSide = 65535;

// Reads an uncompressed Windows bitmap (40-byte header, 1, 4, 8 or 24 bits, bottom-up); colorSpace 0 keeps
// the colours, any other value turns them into grey levels. The header is checked before anything else is
// read: false for a missing file or any bitmap outside that format, with `out` untouched. An existing file
// that cannot be opened raises AppError.
bool readBmpFile(const QString &path, BmpImage &out, int colorSpace);
// The same from an open, seekable device.
bool readBmp(QIODevice &dev, BmpImage &out, int colorSpace);

} // namespace drav::pdf
