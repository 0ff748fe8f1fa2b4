#include "reports/outputs/ReportChart.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Recordset.h"
#include "core/format/NumberFormat.h"

#include <algorithm>

namespace drav {

namespace {

QString folded(const QString &s)
{
    return s.trimmed().toUpper();
}

} // namespace

QStringList chartColumns(const QList<GraphPoint> &points)
{
    QStringList names, seen;
    for (const GraphPoint &p : points) {
        if (seen.contains(folded(p.columnname))) continue;
        seen << folded(p.columnname);
        names << p.columnname;
    }
    return names;
}

ChartBars chartBars(const QList<GraphPoint> &points, const QString &column, const QString &top,
                    bool keepOrder)
{
    QList<GraphPoint> rows;
    for (const GraphPoint &p : points)
        if (folded(p.columnname) == folded(column)) rows << p;
    if (!keepOrder)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const GraphPoint &a, const GraphPoint &b) { return a.value > b.value; });
    const int n = int(toNumber(top));
    ChartBars out;
    double rest = 0;
    for (int i = 0; i < rows.size(); ++i) {
        if (i < n)
            out.bars << ChartPoint{rows.at(i).grpname.trimmed(), rows.at(i).value};
        else
            rest += rows.at(i).value;
    }
    if (rest > 0) out.bars << ChartPoint{QStringLiteral("Others"), rest};
    for (const ChartPoint &b : out.bars)
        if (b.value && *b.value >= 1000000) out.inThousands = true;
    if (out.inThousands)
        for (ChartPoint &b : out.bars)
            *b.value /= 1000;
    return out;
}

const QList<ChartKind> &chartKinds()
{
    static const QList<ChartKind> kinds = {
        {QStringLiteral("VtchChartType3dBar"), 0},         {QStringLiteral("VtchChartType2dBar"), 1},
        {QStringLiteral("VtchChartType3dLine"), 2},        {QStringLiteral("VtchChartType2dLine"), 3},
        {QStringLiteral("VtchChartType3dArea"), 4},        {QStringLiteral("VtchChartType2dArea"), 5},
        {QStringLiteral("VtchChartType3dStep"), 6},        {QStringLiteral("VtchChartType2dStep"), 7},
        {QStringLiteral("VtchChartType3dCombination"), 8}, {QStringLiteral("VtchChartType2dCombination"), 9},
        {QStringLiteral("VtchChartType2dPie"), 14},        {QStringLiteral("VtchChartType2dXY"), 16},
    };
    return kinds;
}

std::optional<int> chartKindOf(const QString &text)
{
    for (const ChartKind &k : chartKinds())
        if (k.text == text) return k.value;
    return std::nullopt;
}

QList<ChartPoint> recordChartPoints(Recordset &rs, const QString &xField, const QString &yField, int count)
{
    const int x = rs.fieldIndex(xField);
    const int y = rs.fieldIndex(yField);
    if (x < 0 || y < 0)
        throw AppError(
            ErrGeneral,
            QStringLiteral("The chart's fields \"%1\" and \"%2\" are not in the rows.").arg(xField, yField));
    if (count > rs.recordCount())
        throw AppError(ErrGeneral, QStringLiteral("The chart asks for %1 points; the rows hold %2.")
                                       .arg(count)
                                       .arg(rs.recordCount()));
    QList<ChartPoint> points;
    rs.moveFirst();
    for (int i = 0; i < count && !rs.eof(); ++i, rs.moveNext()) {
        ChartPoint p;
        const QVariant xv = rs.value(x);
        p.label = isDateType(rs.field(x).kind) ? fmtDate(toDateTime(xv), QStringLiteral("dd/MMM/yyyy"))
                                               : toText(xv);
        const QVariant yv = rs.value(y);
        if (!yv.isNull()) p.value = toNumber(yv);
        points << p;
    }
    return points;
}

} // namespace drav
