// Filling the grid from a recordset and merging equal cells.
#include "ui/grid/Grid.h"

#include "core/db/Recordset.h"

#include <QLocale>
#include <QTimer>

namespace drav {

namespace {

QString displayText(const QVariant &v, ColumnKind kind)
{
    if (v.isNull()) return {};
    switch (kind) {
    case ColumnKind::Amount: return QString::number(v.toDouble(), 'f', 2);
    case ColumnKind::Number: return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    case ColumnKind::Date: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid()) return v.toString();
        return dt.toString(dt.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    default: return v.toString();
    }
}

} // namespace

void Grid::bind(const Recordset &rs)
{
    const bool wasRedraw = m_redraw;
    setRedraw(false);
    clearSpans();
    setRowCount(0);
    m_heading.clear();
    m_fixedRows = 0;
    setCols(rs.fieldCount());
    QStringList names;
    for (int c = 0; c < rs.fieldCount(); ++c) names << rs.field(c).name;
    m_heading << names;
    m_fixedRows = 1;
    horizontalHeader()->setVisible(true);
    for (int c = 0; c < cols(); ++c) updateHeading(c);

    const int n = rs.recordCount();
    setRowCount(n);
    // The view learns of the new texts in one repaint, not one notice per cell.
    const bool blocked = model()->blockSignals(true);
    for (int c = 0; c < rs.fieldCount(); ++c) {
        const ColumnKind kind = rs.field(c).kind;
        const Qt::Alignment align = isNumType(kind) ? (Qt::AlignRight | Qt::AlignVCenter) : m_align.value(c);
        m_align[c] = align;
        for (int r = 0; r < n; ++r) {
            auto *it = new QTableWidgetItem(displayText(rs.valueAt(r, c), kind));
            it->setTextAlignment(align);
            styleFixedCell(it, c);
            setItem(r, c, it);
        }
    }
    model()->blockSignals(blocked);
    m_mergeDirty = m_merge;
    setRedraw(wasRedraw);
    viewport()->update();
}

void Grid::setMergeCells(bool on)
{
    m_merge = on;
    scheduleMerge();
}

void Grid::setMergeCol(int col, bool on)
{
    if (col < 0 || col >= cols()) return;
    m_mergeCol[col] = on;
    scheduleMerge();
}

void Grid::scheduleMerge()
{
    if (m_mergeDirty) return;
    m_mergeDirty = true;
    if (m_redraw) QTimer::singleShot(0, this, [this] { if (m_mergeDirty && m_redraw) refreshMerge(); });
}

void Grid::refreshMerge()
{
    m_mergeDirty = false;
    clearSpans();
    if (!m_merge) return;
    const int n = rowCount();
    // A run in a merged column also ends wherever one in a merged column to its left ends.
    QList<bool> breaks(n, false);
    for (int c = 0; c < cols(); ++c) {
        if (!m_mergeCol.value(c)) continue;
        int start = 0;
        for (int r = 1; r <= n; ++r) {
            const bool newRun = r == n || breaks[r] || textMatrix(r + m_fixedRows, c) != textMatrix(r - 1 + m_fixedRows, c);
            if (!newRun) continue;
            if (r - start > 1) setSpan(start, c, r - start, 1);
            if (r < n) breaks[r] = true;
            start = r;
        }
    }
}

int Grid::mergedRowSpan(int row, int col)
{
    if (m_mergeDirty) refreshMerge();
    return row < m_fixedRows ? 1 : rowSpan(row - m_fixedRows, col);
}

void shadeGridRows(Grid &grid, bool allRows)
{
    const bool wasRedraw = grid.redraw();
    grid.setRedraw(false);
    const int last = allRows ? grid.rows() - 1 : qMin(grid.rows() - 1, 400);
    for (int r = grid.fixedRows(); r <= last; r += 2)
        for (int c = 0; c < grid.cols(); ++c) grid.setCellBackColor(r, c, QColor(240, 240, 240));
    grid.setRedraw(wasRedraw);
}

} // namespace drav
