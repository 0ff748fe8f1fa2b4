// The table text files of the text table loader.
#include "admin/maintenance/TextTableLoader.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    drav::decodeWindows1252(bytes);
    drav::parseTableText(bytes);
    return 0;
}
