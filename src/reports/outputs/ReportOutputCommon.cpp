/*
 * Holds the decisions the report outputs share, so that a column is read, totalled and rounded
 * alike in each of them. cellKind sorts a column by its field in the rows, and the places
 * functions then choose decimals from that field's kind, the column's flags and the value itself.
 * The heading and footer functions gather lines from the request. They read the recordset at its
 * current row and never move it.
 */
#include "reports/outputs/ReportOutputCommon.h"

#include "billing/rates/SharedBillProcs.h"
#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/db/Recordset.h"
#include "core/db/SchemaTypes.h"
#include "core/format/NumberFormat.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace drav {

ColumnKind columnFieldKind(const ReportColumn &col, const Recordset &rs)
{
    const int i = rs.fieldIndex(col.varname.trimmed());
    if (i < 0)
        throw AppError(
            ErrCollection,
            QStringLiteral("The report column \"%1\" names no field of the rows.").arg(col.varname));
    return rs.field(i).kind;
}

CellKind cellKind(const ReportColumn &col, const Recordset &rs)
{
    // Tested first because a serial column may name no field, and columnFieldKind would then
    // throw.
    if (isSnoCol(col.varname)) return CellKind::Serial;
    const ColumnKind k = columnFieldKind(col, rs);
    if (isDateType(k)) return CellKind::Date;
    if (isNumType(k)) return CellKind::Number;
    return CellKind::Text;
}

bool isYesFlag(const QString &flag)
{
    return flag.trimmed().toUpper() == QLatin1String("Y");
}

bool isTotalledColumn(const ReportColumn &col)
{
    return isYesFlag(col.subtotal) || isYesFlag(col.gtotal);
}

QString groupField(const PrnColumns &columns)
{
    return columns.isEmpty() ? QString() : columns.last().grpfl.trimmed();
}

QString addHeadValue(const ReportRequest &request)
{
    // The first column with an addhead settles the answer: with no current row the result is
    // empty, and later columns are not tried.
    for (const ReportColumn &col : request.columns)
        if (!col.addhead.trimmed().isEmpty())
            return request.rs && !request.rs->eof() ? toText(request.rs->value(col.addhead.trimmed()))
                                                    : QString();
    return {};
}

QStringList laterHeadings(const ReportRequest &request)
{
    QStringList lines;
    // Starts at 1 because headings[0] is the title, which is printed together with addHeadValue.
    for (size_t i = 1; i < request.headings.size(); ++i)
        lines << request.headings[i];
    if (request.additionalHeader) lines << *request.additionalHeader;
    return lines;
}

QStringList footerLines(const ReportRequest &request)
{
    QStringList lines(request.footers.begin(), request.footers.end());
    if (request.additionalFooter) lines << *request.additionalFooter;
    return lines;
}

QString reportIdLine(const ReportRequest &request)
{
    QString line;
    if (!request.reportId.trimmed().isEmpty())
        line = QStringLiteral("Report ID ") + request.reportId + QStringLiteral("    ");
    if (settingOn(QStringLiteral("syreprundat")) && !request.hideRunDate)
        line += QStringLiteral("Run Date : ") + fmtDate(getServerDate(), QStringLiteral("dd/MMM/yyyy H:mm"));
    return line;
}

QString textCellValue(const ReportColumn &col, const Recordset &rs)
{
    const QString value = toText(rs.value(col.varname.trimmed()));
    if (col.masttabname.trimmed().isEmpty()) return value;
    return lookupValue(col.mastfldname.trimmed(), value, col.masttabname.trimmed(),
                       col.masteretcoll.trimmed());
}

void dropReportWorkTable(const QString &name)
{
    const QString table = name.trimmed();
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // A table name cannot be bound as a parameter, so it is joined into the statement. It must
    // therefore be a plain identifier and also be registered as a temporary table.
    const TableDef *def = SchemaRegistry::instance().table(table, TableScope::Temp);
    if (!plain.match(table).hasMatch() || !def || def->scope != TableScope::Temp)
        throw AppError(ErrGeneral, QStringLiteral("\"%1\" is not a work table of this report.").arg(table));
    execQuery(QStringLiteral("DROP TABLE ") + table);
}

bool isShownDate(const QVariant &value)
{
    if (toText(value).trimmed().isEmpty()) return false;
    const QDateTime d = toDateTime(value);
    return d.isValid() && d.date() >= QDate(1900, 1, 2);
}

int heldPlaces(double value, int least)
{
    // Adds places until rounding no longer changes the value: 12.5 with least 0 gives 1, and
    // 12.3456 is first cut to 12.346 and gives 3. The tolerance grows with the value, about
    // 0.000002 at 2,000, so binary error does not add places.
    const double kept = roundTo(value, 3);
    int places = qBound(0, least, 3);
    while (places < 3 && std::fabs(roundTo(kept, places) - kept) > 1e-9 * std::max(1.0, std::fabs(kept)))
        ++places;
    return places;
}

int cellPlaces(const ReportColumn &col, ColumnKind fieldKind, double value)
{
    // An amount has fixed places whatever its value. For other kinds a nonzero amttype overrules
    // showdecimal, and the result is only the least number of places.
    if (isAmtType(fieldKind)) return col.showunit ? 3 : 2;
    const int kind = col.amttype != 0 ? mapAmtType(col.amttype) : toTwoOne(col.showdecimal ? 1 : 0);
    return heldPlaces(value, col.showunit ? 3 : kind == AmtStandard ? 2 : 0);
}

int totalPlaces(const ReportColumn &col, ColumnKind fieldKind, double value)
{
    // A quantity total of 7 gets two places and one of 1.125 gets three; an amount total stays at
    // the least.
    const int least = col.showunit ? 3 : 2;
    return isAmtType(fieldKind) ? least : heldPlaces(value, least);
}

QString groupHeadingText(const Recordset &rs, const QString &field)
{
    const int i = rs.fieldIndex(field.trimmed());
    // A missing field or no current row gives an empty heading here, where columnFieldKind would
    // throw.
    if (i < 0 || rs.eof() || rs.bof()) return {};
    const QVariant v = rs.value(i);
    const bool date =
        isDateType(rs.field(i).kind) || v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
    if (!date) return toText(v);
    return isShownDate(v) ? fmtDate(toDateTime(v), QStringLiteral("dd/MMM/yyyy")) : QString();
}

} // namespace drav
