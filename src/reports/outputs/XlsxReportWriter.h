#pragma once

#include "reports/outputs/ReportTableWriter.h"

#include <QString>
#include <memory>

struct lxw_format;

namespace drav {

// Writes a report table as an Excel workbook (.xlsx) of one sheet: heading and footer lines as rows of
// text, the table's cells in their columns (bold where the report marks them, a caption spanning its columns
// merged), amounts as numbers and dates as dates in the report's formats. The file replaces any earlier one
// only when finished.
// The number format a workbook shows a value with: `places` decimals, grouped as the screens group it (the
// Indian way, "12,34,567.90", unless `international`), not at all with `grouping` off, and " Dr"/" Cr" for
// the sides with `drCr`. The Indian grouping depends on the size of the number, so each value gets the
// format of its own size; the cell stays a number.
QString spreadsheetNumberFormat(double value, int places, bool drCr, bool grouping, bool international);

class XlsxReportWriter : public ReportTableWriter {
public:
    // Throws AppError when the workbook cannot be started.
    explicit XlsxReportWriter(const QString &path);
    ~XlsxReportWriter() override;

    void paraStart(int align) override;
    void endPara() override;
    void printLine(const QString &text, int fontSize, bool lineBreak = false) override;
    void tableStart(const QList<int> &columnChars) override;
    void tableEnd() override;
    void rowStart() override;
    void rowEnd() override;
    void cell(const TableCell &cell) override;
    void finish() override;

private:
    struct Book;
    void flushLine();
    // The workbook's format for a number format, made once.
    ::lxw_format *numberFormat(const QString &format, bool bold, bool shaded);
    std::unique_ptr<Book> m_book;
    QString m_path;
    QString m_tmpPath;
    QString m_line;
    bool m_lineBold = false;
    int m_row = 0;
    int m_col = 0;
    bool m_inRow = false;
};

} // namespace drav
