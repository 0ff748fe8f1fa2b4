/*
 * Reads zip archives through libzip and tells whether every member comes back intact.
 * zipReadsWhole walks the members by index and has readZipMember unpack each one in pieces of up
 * to 64 KB, feeding the XML members to a stream parser as the pieces arrive. The first member that
 * fails ends the walk.
 */
#include "core/util/ZipReading.h"

#include <QFile>
#include <QXmlStreamReader>

namespace drav {

ZipMemberRead readZipMember(zip_t *zip, zip_uint64_t index,
                            const std::function<bool(const char *data, qint64 size)> &piece)
{
    zip_file_t *file = zip_fopen_index(zip, index, 0);
    if (!file) return ZipMemberRead::Unopened;
    qint64 total = 0;
    char buffer[64 * 1024];
    for (;;) {
        // zip_fread answers the bytes read, 0 at the member's end and a negative number on an
        // error, so 0 is the normal way out of the loop.
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0) {
            zip_fclose(file);
            return ZipMemberRead::Damaged;
        }
        if (got == 0) break;
        total += got;
        if (!piece(buffer, qint64(got))) {
            zip_fclose(file);
            return ZipMemberRead::Refused;
        }
    }
    // A size that differs from what the member holds marks a damaged (or forged) member too.
    zip_stat_t st;
    zip_stat_init(&st);
    const bool sized = zip_stat_index(zip, index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE);
    // The close stands first in the test, so the member is closed whatever the other two
    // conditions say.
    if (zip_fclose(file) != 0 || !sized || st.size != zip_uint64_t(total)) return ZipMemberRead::Damaged;
    return ZipMemberRead::Whole;
}

bool zipReadsWhole(const QString &path)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip) return false;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    // An archive without members does not count as whole.
    bool whole = count > 0;
    for (zip_int64_t i = 0; whole && i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), 0));
        const bool isXml = name.endsWith(QLatin1String(".xml")) || name.endsWith(QLatin1String(".rels"));
        QXmlStreamReader xml;
        bool wellFormed = true;
        int depth = 0;
        bool rootClosed = false;
        const auto parse = [&] {
            while (!xml.atEnd() && wellFormed) {
                switch (xml.readNext()) {
                case QXmlStreamReader::StartElement:
                    ++depth;
                    break;
                case QXmlStreamReader::EndElement:
                    // For <a><b/></a> the depth goes 1, 2, 1, 0, so rootClosed turns true at the
                    // root's own end tag.
                    rootClosed = --depth == 0;
                    break;
                default:
                    break;
                }
                // Running out of data between two pieces raises PrematureEndOfDocumentError, and
                // the next addData lets the parser go on, so that error is no damage here.
                if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
                    wellFormed = false;
            }
        };
        whole = readZipMember(zip, zip_uint64_t(i), [&](const char *data, qint64 size) {
                    if (!isXml) return true;
                    xml.addData(QByteArray(data, size));
                    parse();
                    return wellFormed;
                }) == ZipMemberRead::Whole;
        // Fed whole, a part whose first element is still open was cut short.
        if (whole && isXml) whole = wellFormed && rootClosed;
    }
    zip_discard(zip);
    return whole;
}

} // namespace drav
