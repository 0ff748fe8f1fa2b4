/*
 * Lays out item labels, including Code 128 barcodes drawn with zint, on pages in twips.
 * buildLabelSheets reads the sheet layout, the chosen items and the elements of one label, then
 * repeats those elements for each copy while a running slot number decides page, row and column.
 * Element values pass through itemValue, and barcodes go on through barcodeBitmap to bitmapFile,
 * which wraps the raster as an in-memory bitmap. Problems are reported in the result's message.
 */
#include "reports/documents/LabelPrint.h"

#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/db/SchemaTypes.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace drav {

namespace {

int twipsOf(double inches)
{
    // Rounds to the nearest twip instead of cutting off: 1.3333 inches is 1919.952 and becomes
    // 1920.
    return int(std::lrint(inches * 1440));
}

void putLe(QByteArray &out, quint32 value, int bytes)
{
    // Lowest byte first, as the bitmap format requires, whatever the byte order of the machine.
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// A 24-bit bitmap file of zint's raster: rows bottom-up, each padded to four bytes.
QByteArray bitmapFile(const unsigned char *rgb, int width, int height)
{
    // Rounds the row length up to a multiple of four: 5 pixels take 15 bytes and get a stride of
    // 16.
    const int stride = (width * 3 + 3) & ~3;
    QByteArray out;
    out.reserve(54 + stride * height);
    // The header is 14 bytes for the file and 40 for the image, which gives the pixel offset of
    // 54. Field order and widths are fixed by the format, so none of these calls can move.
    out.append("BM");
    putLe(out, quint32(54 + stride * height), 4);
    putLe(out, 0, 4);
    putLe(out, 54, 4);
    putLe(out, 40, 4);
    putLe(out, quint32(width), 4);
    putLe(out, quint32(height), 4);
    putLe(out, 1, 2);
    putLe(out, 24, 2);
    putLe(out, 0, 4);
    putLe(out, quint32(stride * height), 4);
    putLe(out, 2835, 4);
    putLe(out, 2835, 4);
    putLe(out, 0, 4);
    putLe(out, 0, 4);
    // The source has its top row first, so it is walked backwards.
    for (int y = height - 1; y >= 0; --y) {
        const unsigned char *row = rgb + size_t(y) * size_t(width) * 3;
        for (int x = 0; x < width; ++x) {
            out.append(char(row[x * 3 + 2])); // blue, green, red
            out.append(char(row[x * 3 + 1]));
            out.append(char(row[x * 3]));
        }
        out.append(QByteArray(stride - width * 3, '\0'));
    }
    return out;
}

// The value an element prints: an item column by its name (only the table's own columns), as text.
QString itemValue(const Recordset &items, int row, const QString &field)
{
    // The field name comes from the stored layout, so it is looked up in the schema; an unknown
    // name prints as nothing.
    const ColumnDef *col = SchemaRegistry::instance().column(QStringLiteral("item"), field.trimmed());
    if (!col) return {};
    const int i = items.fieldIndex(col->name);
    return i < 0 ? QString() : toText(items.valueAt(row, i)).trimmed();
}

} // namespace

QByteArray barcodeBitmap(const QString &text, int *modules)
{
    const QByteArray data = text.toUtf8();
    if (data.isEmpty()) return {};
    // The deleter frees the symbol on each return path. The bitmap belongs to the symbol, so it
    // has to be copied into the result before leaving.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol) return {};
    symbol->symbology = BARCODE_CODE128;
    symbol->show_hrt = 0;
    symbol->scale = 0.5f; // one pixel per module
    symbol->height = 40;
    const int rc = ZBarcode_Encode_and_Buffer(
        symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()), 0);
    // Codes below ZINT_ERROR are warnings, and the symbol drawn with them is still used.
    if (rc >= ZINT_ERROR || !symbol->bitmap || symbol->bitmap_width <= 0 || symbol->bitmap_height <= 0)
        return {};
    // Set on success alone; after an empty result the caller's value is unchanged.
    if (modules) *modules = symbol->width;
    return bitmapFile(symbol->bitmap, symbol->bitmap_width, symbol->bitmap_height);
}

LabelSheets buildLabelSheets(const LabelJob &job, Connection *conn)
{
    LabelSheets out;
    const Recordset sheet = openRecordset(QStringLiteral("select * from labelmast where code = ?"),
                                          {job.layout.trimmed()}, OpenOptions{.conn = conn});
    if (sheet.isEmpty()) {
        out.message = QStringLiteral("The label layout \"%1\" does not exist.").arg(job.layout.trimmed());
        return out;
    }
    QStringList codes;
    // Order and repeats are kept, so a code listed twice gets its labels twice.
    for (const QString &c : job.itemCodes)
        if (!c.trimmed().isEmpty()) codes << c.trimmed();
    if (codes.isEmpty()) {
        out.message = QStringLiteral("Choose the items to print labels for.");
        return out;
    }
    // One placeholder per code keeps the codes as bound parameters rather than SQL text.
    QStringList marks(codes.size(), QStringLiteral("?"));
    QVariantList params;
    for (const QString &c : codes)
        params << c;
    const Recordset items = openRecordset(
        QStringLiteral("select * from item where code in (%1)").arg(marks.join(QLatin1Char(','))), params,
        OpenOptions{.conn = conn});
    const Recordset elements =
        openRecordset(QStringLiteral("select * from minilabel where mcode = ? order by ltop, lleft"),
                      {job.layout.trimmed()}, OpenOptions{.conn = conn});

    const auto num = [&sheet](const char *name) { return toNumber(sheet.value(QLatin1String(name))); };
    // At least one label each way, since perSheet and across are divisors below.
    const int across = std::max(1, int(num("across")));
    const int down = std::max(1, int(num("rowsdown")));
    const int width = twipsOf(num("labwidth"));
    const int height = twipsOf(num("labheight"));
    const int hgap = twipsOf(num("hgap"));
    const int vgap = twipsOf(num("vgap"));
    const int top = twipsOf(num("topmargin"));
    const int left = twipsOf(num("leftmargin"));
    // A positive count from the job overrides the quantity stored with the layout.
    const int perItem = job.perItem > 0 ? job.perItem : std::max(1, int(num("LabelQty")));
    const int perSheet = across * down;
    // Slots count from 0 along the rows, so partly used sheets can be continued: with 3 across,
    // row 2 and column 2 start at slot 3 + 1 = 4.
    int slot = (std::max(1, job.startRow) - 1) * across + (std::max(1, job.startCol) - 1);

    for (const QString &code : codes) {
        int row = -1;
        // The query returns items in no set order, so each is searched by code to print in the
        // order of the job.
        for (int r = 0; r < items.recordCount() && row < 0; ++r)
            if (toText(items.valueAt(r, items.fieldIndex(QStringLiteral("code")))).trimmed() == code) row = r;
        if (row < 0) continue; // an item that is gone gets no label
        // The slot runs on from one item to the next, leaving no gap between their labels.
        for (int n = 0; n < perItem; ++n, ++slot) {
            const int pageIndex = slot / perSheet;
            // Adds pages until the slot's page exists; a start position beyond the first sheet
            // leaves empty pages before it.
            while (out.pages.size() <= pageIndex) {
                Page page;
                page.pageNo = int(out.pages.size()) + 1;
                page.caption = QStringLiteral("Labels");
                out.pages << page;
            }
            // With 3 across and 8 down, slot 28 is on the second page at position 4, which is the
            // second row and second column.
            const int pos = slot % perSheet;
            const int x = left + (pos % across) * (width + hgap);
            const int y = top + (pos / across) * (height + vgap);
            // Taken after the pages were added, because growing the list can move its elements.
            Page &page = out.pages[pageIndex];
            for (int e = 0; e < elements.recordCount(); ++e) {
                const auto cell = [&](const char *name) {
                    return elements.valueAt(e, elements.fieldIndex(QLatin1String(name)));
                };
                const QString kind = toText(cell("kind")).trimmed().toUpper();
                const QString field = toText(cell("field"));
                const int ex = x + twipsOf(toNumber(cell("lleft")));
                const int ey = y + twipsOf(toNumber(cell("ltop")));
                const int ew = twipsOf(toNumber(cell("lwidth")));
                const int eh = twipsOf(toNumber(cell("lheight")));
                if (kind == QLatin1String("B")) {
                    const QByteArray bars = barcodeBitmap(itemValue(items, row, field));
                    // An empty value or one that cannot be encoded leaves the place blank, and the
                    // rest of the label is still built.
                    if (!bars.isEmpty()) page.pictures << PagePicture{ex, ey, ew, eh, bars};
                    continue;
                }
                PageLabel label;
                // For kind T the field holds the text itself; for the remaining kinds it names an
                // item column.
                label.text = kind == QLatin1String("T") ? field : itemValue(items, row, field);
                label.left = ex;
                label.top = ey;
                label.width = ew;
                label.height = eh;
                label.fontSize = int(toNumber(cell("fontsize")));
                label.bold = toNumber(cell("bold")) != 0;
                page.labels << label;
            }
        }
    }
    // Pages are created just for items that were found, so no pages means that none matched.
    if (out.pages.isEmpty()) out.message = QStringLiteral("None of the items exists.");
    return out;
}

} // namespace drav
