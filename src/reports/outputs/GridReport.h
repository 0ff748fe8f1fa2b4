#pragma once

#include "reports/engine/ReportRequest.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace drav {

// One chart point: a group's sum of one totalled column.
struct GraphPoint {
    QString grpname;
    QString columnname;
    double value = 0;
};

// A row of the grid viewer.
struct GridRow {
    enum class Kind { Record, SubTotal, GroupTotal, GrandTotal };
    Kind kind = Kind::Record;
    QString groupKey, groupCaption, subKey, subCaption;
    QStringList cells;  // the report columns, formatted
    QList<double> sums; // record rows: the totalled columns' values, by report column
};

// The column report laid out for the grid viewer: formatted cells, a total row after every sub-group and
// group (groups are runs of adjacent rows with equal keys, ignoring case and outer blanks) and a grand
// total row; the caption templates evaluated with each run's first row; the groups' sums as chart points.
struct GridReport {
    QStringList captions;
    QList<int> widths;        // characters
    QList<bool> rightAligned; // numeric and serial-number columns
    bool grouped = false;     // a group field: the group caption column shows
    bool subGrouped = false;  // a sub-group field as well: the sub-group caption column shows
    QList<GridRow> rows;
    QList<GraphPoint> graph;
    std::array<QString, 5> header{}; // the first five non-blank heading lines
    QString footer;                  // footer lines, CR LF after each
};

// Builds the grid from the request's rows (all of them, from the first; the current record is kept).
// Throws AppError for a column that names no field of the rows.
GridReport buildGridReport(ReportRequest &request);

// The first row from `start` (wrapping round to the first row) whose cell in the report column begins with
// the text, both trimmed and ignoring case; -1 when none does or the text is blank.
int findGridRow(const GridReport &grid, int column, const QString &text, int start);

} // namespace drav
