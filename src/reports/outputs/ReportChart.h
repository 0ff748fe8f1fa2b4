#pragma once

#include "reports/outputs/GridReport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace drav {

class Recordset;

// One bar, slice or point of a chart; a point without a value is drawn labelled but empty.
struct ChartPoint {
    QString label;
    std::optional<double> value;
};

// The bars of the report graph for one column: the first `top` points of the column (largest first unless
// the order is kept), the rest summed into "Others" when that sum is above 0; all values in thousands when
// any is 1,000,000 or more.
struct ChartBars {
    QList<ChartPoint> bars;
    bool inThousands = false;
};
ChartBars chartBars(const QList<GraphPoint> &points, const QString &column, const QString &top,
                    bool keepOrder = false);
// The column names of the points, each once (trimmed, ignoring case), spelled as first given.
QStringList chartColumns(const QList<GraphPoint> &points);

// The kinds of chart the balance chart offers, with the values the openers pass.
struct ChartKind {
    QString text;
    int value;
};
const QList<ChartKind> &chartKinds();
// The kind of a text of the list; nothing for any other text.
std::optional<int> chartKindOf(const QString &text);

// The balance chart's points: `count` rows of the records from the first, labelled by the x field (a date
// as dd/MMM/yyyy) and valued by the y field (a null value leaves the point without a value). Throws AppError
// for a missing field or fewer rows than asked.
QList<ChartPoint> recordChartPoints(Recordset &rs, const QString &xField, const QString &yField, int count);

} // namespace drav
