// RTF as stored in descriptions and notes: read, written back and read again.
#include "core/rtf/RtfReader.h"
#include "core/rtf/RtfWriter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const drav::RtfDocument doc = drav::readRtf(text);
    drav::readRtf(drav::writeRtf(doc));
    drav::rtfPlainText(text);
    return 0;
}
