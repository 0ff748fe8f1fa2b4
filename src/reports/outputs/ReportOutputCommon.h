#pragma once

#include "core/db/ColumnKind.h"
#include "reports/engine/ReportRequest.h"

#include <QString>
#include <QStringList>

namespace drav {

// What a report column shows: the serial number, or its field read as a date, a number or text.
enum class CellKind { Serial, Date, Number, Text };

// The kind of the column's field in the rows. Throws AppError when the rows have no such field.
ColumnKind columnFieldKind(const ReportColumn &col, const Recordset &rs);
CellKind cellKind(const ReportColumn &col, const Recordset &rs);

// "Y" after trimming, in any case: the column is totalled at that level.
bool isYesFlag(const QString &flag);
bool isTotalledColumn(const ReportColumn &col);

// The field of the groups: the grpfl of the last column; empty when not grouped.
QString groupField(const PrnColumns &columns);
// The value added to the first title line: the current row's value of the first column's addhead.
QString addHeadValue(const ReportRequest &request);
// Heading lines 2 to 12 and the additional ones, in order (blank ones included).
QStringList laterHeadings(const ReportRequest &request);
// Footer lines 1 to 12 and the additional ones, in order (blank ones included).
QStringList footerLines(const ReportRequest &request);
// "Report ID ..." and, when the settings ask and the report allows, the server's run date; may be blank.
QString reportIdLine(const ReportRequest &request);
// The value of a text column: the field, or its master's text when the column names a master.
QString textCellValue(const ReportColumn &col, const Recordset &rs);
// Drops the report's work table. Only a work table this program made for the session is dropped; any
// other name is refused with AppError, so a caller's text never reaches a DROP.
void dropReportWorkTable(const QString &name);
// Whether a value read as a date lies after the open-start date (01/01/1900).
bool isShownDate(const QVariant &value);
// The decimal places of a number in the file outputs and the grid viewer. An amount keeps its paise (three
// places where the column shows units). Any other number (a quantity, a rate, a percentage, a count) shows
// the places the column asks for and more where the value holds them, up to three, so no fraction is
// rounded away. A total shows at least two places, or three where the column shows units.
int cellPlaces(const ReportColumn &col, ColumnKind fieldKind, double value);
int totalPlaces(const ReportColumn &col, ColumnKind fieldKind, double value);
// The decimals a value holds, at least `least` and at most three.
int heldPlaces(double value, int least);

// The heading of a group or sub-group as every output prints it: a date reads "15/Apr/2026", never as
// stored; any other value as it is.
QString groupHeadingText(const Recordset &rs, const QString &field);

} // namespace drav
