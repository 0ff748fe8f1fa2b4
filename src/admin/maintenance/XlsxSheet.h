#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace drav {

// The cells of one worksheet as text, row by row from sheet row 1; rows may be shorter than the widest.
struct SheetCells {
    QList<QStringList> rows;
    // The cells whose value could not be read, which read as empty, with why, said of the cell ("is a
    // formula without its value", "holds the error #N/A"); by row and column.
    QHash<qint64, QString> unread;

    int rowCount() const { return int(rows.size()); }
    int columnCount() const;
    // Row and column count from 1, as the sheet numbers them; empty outside the used range.
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // Why a cell could not be read; empty for a cell read as it is.
    QString unreadCell(int row, int column) const;
    void setUnread(int row, int column, const QString &what);
};

// A cell's name as the sheet shows it: column letters and row number ("D5").
QString cellName(int row, int column);

// The limits of a sheet, and of what the imports take from a workbook.
inline constexpr qint64 kMaxSheetRows = 1048576;
inline constexpr int kMaxSheetColumns = 16384;
inline constexpr qint64 kMaxSheetCells = 5'000'000;       // rows times columns of the used range
inline constexpr qint64 kMaxWorkbookMember = 128LL << 20; // bytes of one member once unpacked

// Reads the active worksheet of an .xlsx workbook: its whole used range, shared and inline strings and
// numbers as the text they show. Throws AppError when the file is not a readable workbook, or when it
// passes the limits above (whatever sizes the file declares), or when memory runs out while reading it.
SheetCells readXlsxSheet(const QString &path);

// Writes the cells as a new workbook of one sheet; a number in its plain form is written as a number.
// Throws AppError when the file cannot be written.
void writeXlsxSheet(const QString &path, const SheetCells &cells);

} // namespace drav
