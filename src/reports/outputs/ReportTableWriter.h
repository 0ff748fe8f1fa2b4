#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class QSaveFile;

namespace drav {

// The bold markers of report texts: the printer's double-strike codes (ESC G, ESC H), and the enlarged-print
// code (SO), which file outputs also show bold.
inline const QString kBoldOn = QStringLiteral("\x1bG");
inline const QString kBoldOff = QStringLiteral("\x1bH");
inline const QString kWideOn = QString(QChar(14));

// One cell of a report table as the file outputs receive it.
struct TableCell {
    QString text;      // may hold the bold markers and CR LF line ends
    double perc = -1;  // width: per cent or pixels (colInPerc); -1 none
    int align = -1;    // 0 left, 1 right, 2 centre, -1 none
    QString backcol{}; // bgcolor="#E9E9E9" for shaded cells
    bool colInPerc = true;
    QString fontName{};
    int colspan = -1;    // -1: one column
    bool asText = false; // keep the content as text (spreadsheets)
    // What a spreadsheet stores for the cell: a date-time or a number, shown with the number format
    // (spreadsheet notation, e.g. "dd/mmm/yyyy" or "#,##0.00"); unset for text.
    QVariant value{};
    QString numberFormat{};
};

// The file outputs of a column report (HTML, Excel, RTF) take the same calls from the one table walk, so the
// three files hold the same headings, cells and totals.
class ReportTableWriter {
public:
    virtual ~ReportTableWriter() = default;
    // A paragraph: 0 left, 1 right, 2 centred, anything else without alignment.
    virtual void paraStart(int align) = 0;
    virtual void endPara() = 0;
    // A piece of text; lineBreak ends the line after it. fontSize above 0 makes it larger.
    virtual void printLine(const QString &text, int fontSize, bool lineBreak = false) = 0;
    // The table and the widths of its columns in characters.
    virtual void tableStart(const QList<int> &columnChars) = 0;
    virtual void tableEnd() = 0;
    virtual void rowStart() = 0;
    virtual void rowEnd() = 0;
    virtual void cell(const TableCell &cell) = 0;
    // Completes the file; nothing is kept when this is not reached. Throws AppError when it cannot be
    // written.
    virtual void finish() = 0;
};

// The text without bold markers, and whether it had any.
QString stripBoldMarkers(const QString &text, bool *bold = nullptr);

// An export file opened for writing, readable by its user alone whatever the umask and whatever mode an
// earlier file of the name had; it replaces that file only when committed. Throws AppError when it cannot
// be made.
std::unique_ptr<QSaveFile> openReportFile(const QString &path);

} // namespace drav
