// The .xlsx workbooks of the item and master imports, read from a file as the import reads them.
#include "FuzzFile.h"
#include "admin/maintenance/XlsxSheet.h"
#include "core/AppError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const drav::SheetCells cells = drav::readXlsxSheet(fuzzFile(data, size, "book.xlsx"));
        cells.columnCount();
    } catch (const drav::AppError &) {
        // A workbook it cannot read is refused with a message.
    }
    return 0;
}
