#include "reports/outputs/GridReport.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/db/Recordset.h"
#include "core/format/NumberFormat.h"
#include "core/formula/DynFunc.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "reports/outputs/ReportOutputCommon.h"
#include "reports/printing/PrinterService.h"

namespace drav {

namespace {

QString key(const QString &v)
{
    return v.trimmed().toUpper();
}

struct ColumnInfo {
    CellKind kind = CellKind::Text;
    bool amount = false;
    bool totalled = false;
};

QString formatSum(const ReportColumn &col, const ColumnInfo &info, double value, bool total)
{
    if (!info.amount) {
        const int places =
            total ? totalPlaces(col, ColumnKind::Number, value) : cellPlaces(col, ColumnKind::Number, value);
        return fmtAmount(value, {.kind = places > 0 ? int(AmtStandard) : int(AmtWhole),
                                 .drCr = col.showdrcr,
                                 .showZero = col.showZero,
                                 .decimals = places});
    }
    // An amount shows the places its column asks for, two by default; 0 is a whole number, as the text print
    // shows it (never one lone decimal).
    const int places = col.decimalPlaces >= 0 ? col.decimalPlaces : -1;
    return fmtAmount(value, {.kind = 2,
                             .drCr = col.showdrcr,
                             .showZero = col.showZero,
                             .threeDecimals = total && col.showunit,
                             .decimals = places});
}

// A caption template with its field references ("[name]", "[.name]") read from the run's first row: the
// references become fields of the row, so the values go in as data, never as template text. A name the
// rows lack gives empty text.
QString evalCaption(const QString &tmpl, const QString &fallback, Recordset &rs, int record)
{
    QString text = tmpl;
    QString name;
    bool open = false;
    for (const QChar ch : tmpl) {
        if (ch == QLatin1Char('[')) {
            open = true;
            name.clear();
        } else if (ch == QLatin1Char(']') && open) {
            open = false;
            const QString field = QString(name).remove(QLatin1Char('.')).trimmed();
            text.replace(QLatin1Char('[') + name + QLatin1Char(']'),
                         rs.hasField(field) ? QStringLiteral("[.") + field + QLatin1Char(']') : QString());
        } else if (open) {
            name += ch;
        }
    }
    const int kept = rs.absolutePosition();
    rs.setAbsolutePosition(record + 1);
    DynFunc functions;
    const QString result = evaluateLayoutText(text, &rs, functions);
    if (kept > 0) rs.setAbsolutePosition(kept);
    return result.trimmed().isEmpty() ? fallback : result;
}

} // namespace

GridReport buildGridReport(ReportRequest &request)
{
    if (!request.rs) throw AppError(ErrGeneral, QStringLiteral("The report has no rows."));
    Recordset &rs = *request.rs;
    const PrnColumns &cols = request.columns;
    GridReport grid;
    QList<ColumnInfo> info;
    for (const ReportColumn &col : cols) {
        ColumnInfo ci;
        ci.kind = cellKind(col, rs);
        ci.amount = ci.kind != CellKind::Serial && isAmtType(columnFieldKind(col, rs));
        ci.totalled = ci.kind != CellKind::Serial && isYesFlag(col.subtotal);
        info << ci;
        grid.captions << col.caption.trimmed();
        grid.widths << col.length;
        grid.rightAligned << (ci.kind == CellKind::Serial || ci.kind == CellKind::Number);
    }
    const QString groupFld = groupField(cols);
    const QString subFld = request.group.trimmed();
    grid.grouped = !groupFld.isEmpty();
    grid.subGrouped = grid.grouped && !subFld.isEmpty();

    // Heading lines 1 to 10; the first five that are not blank.
    size_t shown = 0;
    for (size_t i = 0; i < 10 && shown < grid.header.size(); ++i)
        if (!request.headings[i].trimmed().isEmpty()) grid.header[shown++] = request.headings[i];

    // Record rows.
    const int kept = rs.absolutePosition();
    QList<int> recordOf; // grid row -> record
    for (int r = 0; r < rs.recordCount(); ++r) {
        rs.setAbsolutePosition(r + 1);
        GridRow row;
        if (!groupFld.isEmpty()) {
            row.groupKey = toText(rs.value(groupFld));
            row.groupCaption = groupHeadingText(rs, groupFld);
        }
        if (!subFld.isEmpty()) {
            row.subKey = toText(rs.value(subFld));
            row.subCaption = groupHeadingText(rs, subFld);
        }
        for (int k = 0; k < cols.size(); ++k) {
            const ReportColumn &col = cols.at(k);
            const ColumnInfo &ci = info.at(k);
            double sum = 0;
            switch (ci.kind) {
            case CellKind::Serial:
                row.cells << QString::number(r + 1);
                break;
            case CellKind::Number:
                sum = toNumber(rs.value(col.varname.trimmed()));
                row.cells << formatSum(col, ci, sum, false);
                break;
            case CellKind::Date: {
                const QDateTime d = toDateTime(rs.value(col.varname.trimmed()));
                row.cells << (d.isValid() && d.date() >= QDate(1901, 1, 1)
                                  ? fmtDate(d, col.showtime ? QStringLiteral("dd/MMM/yy H:mm")
                                                            : QStringLiteral("dd/MMM/yy"))
                                  : QString());
                break;
            }
            case CellKind::Text:
                row.cells << toText(rs.value(col.varname.trimmed()));
                break;
            }
            row.sums << (ci.totalled ? toNumber(rs.value(col.varname.trimmed())) : 0.0);
        }
        grid.rows << row;
        recordOf << r;
    }

    const auto totalRow = [&](GridRow::Kind kind, const GridRow &first, const QList<double> &sums) {
        GridRow t;
        t.kind = kind;
        t.groupKey = first.groupKey;
        t.groupCaption = first.groupCaption;
        t.subKey = first.subKey;
        for (int k = 0; k < cols.size(); ++k)
            t.cells << (info.at(k).totalled ? formatSum(cols.at(k), info.at(k), sums.at(k), true)
                                            : QString());
        return t;
    };
    const auto addInto = [&](QList<double> &sums, const GridRow &row) {
        if (row.kind != GridRow::Kind::Record) return;
        for (int k = 0; k < sums.size(); ++k)
            sums[k] += row.sums.at(k);
    };

    // Sub-group totals.
    if (!subFld.isEmpty()) {
        for (int i = 0; i < grid.rows.size();) {
            const GridRow first = grid.rows.at(i);
            QString caption = first.subCaption;
            if (!request.subGrpCap.trimmed().isEmpty())
                caption = evalCaption(request.subGrpCap, first.subCaption, rs, recordOf.at(i));
            QList<double> sums(cols.size(), 0.0);
            int count = 0;
            while (i < grid.rows.size() && key(grid.rows.at(i).groupKey) == key(first.groupKey) &&
                   key(grid.rows.at(i).subKey) == key(first.subKey)) {
                ++count;
                if (!request.subGrpCap.trimmed().isEmpty()) grid.rows[i].subCaption = caption;
                addInto(sums, grid.rows.at(i));
                ++i;
            }
            GridRow t = totalRow(GridRow::Kind::SubTotal, first, sums);
            t.subCaption = QStringLiteral("Total( ") + QString::number(count) + QLatin1Char(')');
            grid.rows.insert(i, t);
            recordOf.insert(i, -1);
            ++i;
        }
    }
    // Group totals and the chart points.
    if (!groupFld.isEmpty()) {
        for (int i = 0; i < grid.rows.size();) {
            const GridRow first = grid.rows.at(i);
            QString caption = first.groupCaption;
            if (!request.grpCap.trimmed().isEmpty()) {
                int record = -1;
                for (int j = i; j < recordOf.size() && record < 0; ++j)
                    record = recordOf.at(j);
                caption = evalCaption(request.grpCap, first.groupCaption, rs, qMax(0, record));
            }
            QList<double> sums(cols.size(), 0.0);
            int count = 0;
            while (i < grid.rows.size() && key(grid.rows.at(i).groupKey) == key(first.groupKey)) {
                if (grid.rows.at(i).kind == GridRow::Kind::Record) ++count;
                if (!request.grpCap.trimmed().isEmpty()) grid.rows[i].groupCaption = caption;
                addInto(sums, grid.rows.at(i));
                ++i;
            }
            GridRow t = totalRow(GridRow::Kind::GroupTotal, first, sums);
            t.groupCaption = QStringLiteral("Total ( ") + QString::number(count) + QStringLiteral(" )");
            t.subKey.clear();
            for (int k = 0; k < cols.size(); ++k)
                if (info.at(k).totalled) grid.graph << GraphPoint{caption, grid.captions.at(k), sums.at(k)};
            grid.rows.insert(i, t);
            recordOf.insert(i, -1);
            ++i;
        }
    }
    // Grand total of the record rows.
    QList<double> grand(cols.size(), 0.0);
    for (const GridRow &row : std::as_const(grid.rows))
        addInto(grand, row);
    GridRow g = totalRow(GridRow::Kind::GrandTotal, GridRow{}, grand);
    g.groupCaption = QStringLiteral("Grand Total");
    grid.rows << g;

    for (const QString &line : footerLines(request))
        if (!line.trimmed().isEmpty()) grid.footer += line + QStringLiteral("\r\n");
    if (settingOn(QStringLiteral("syreprundat")))
        grid.footer += QStringLiteral("Run Date : ") +
                       fmtDate(getServerDate(), QStringLiteral("dd/MMM/yyyy H:mm")) +
                       QStringLiteral("\r\nTotal Patient : ") + QString::number(rs.recordCount());
    if (kept > 0) rs.setAbsolutePosition(kept);
    return grid;
}

int findGridRow(const GridReport &grid, int column, const QString &text, int start)
{
    const QString wanted = key(text);
    if (wanted.isEmpty() || column < 0 || grid.rows.isEmpty()) return -1;
    const int last = int(grid.rows.size()) - 1;
    const int from = qBound(0, start, last);
    const auto matches = [&](int r) {
        const QStringList &cells = grid.rows.at(r).cells;
        return column < cells.size() && key(cells.at(column)).startsWith(wanted);
    };
    for (int r = from; r <= last; ++r)
        if (matches(r)) return r;
    for (int r = 0; r < from; ++r)
        if (matches(r)) return r;
    return -1;
}

} // namespace drav
