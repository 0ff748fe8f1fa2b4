// The settings file of "Import Settings", read from a file as the import reads it.
#include "FuzzFile.h"
#include "admin/settings/SettingsXml.h"
#include "core/AppError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        for (const drav::XmlTable &t : drav::readSettingsXml(fuzzFile(data, size, "settings.xml")))
            t.fieldNames();
    } catch (const drav::AppError &) {
        // "XML not in correct format" is the answer to a damaged file.
    }
    return 0;
}
