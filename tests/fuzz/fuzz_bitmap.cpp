// The bitmaps the PDF pages embed (logos, signatures), in colour and in grey.
#include "core/AppError.h"
#include "reports/pdf/BmpReader.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (int colorSpace : {0, 1}) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        drav::pdf::BmpImage image;
        try {
            drav::pdf::readBmp(buffer, image, colorSpace);
        } catch (const drav::AppError &) {
        }
    }
    return 0;
}
