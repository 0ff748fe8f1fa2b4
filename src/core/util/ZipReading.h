#pragma once

#include <QString>
#include <functional>
#include <zip.h>

namespace drav {

// How reading one member of a zip ended.
enum class ZipMemberRead {
    Whole,    // read to its end, its CRC and its size as the zip records them
    Unopened, // packed in a way that cannot be unpacked, or not there
    Damaged,  // cut, or its bytes not those the zip records
    Refused,  // the reader of the pieces stopped it (too large for it)
};

// Reads one member of an open zip to its end in pieces handed to piece (false stops the reading), whatever
// size the zip declares; libzip checks the member's CRC as its end is read.
ZipMemberRead readZipMember(zip_t *zip, zip_uint64_t index,
                            const std::function<bool(const char *data, qint64 size)> &piece);

// Whether the workbook (or any zip) at path reads back whole: every member to its end with its CRC and size
// right, and every XML member (".xml", ".rels") well formed to its last element, since a part its writer
// took from a file cut short is packed with the CRC of what was cut.
bool zipReadsWhole(const QString &path);

} // namespace drav
