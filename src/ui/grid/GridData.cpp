// Filling the grid from a recordset and merging equal cells.
#include "ui/grid/Grid.h"

#include "core/model/GridModel.h"

#include <QHeaderView>
#include <QTimer>

namespace drav {

void Grid::bind(const Recordset &rs)
{
    const bool wasRedraw = m_redraw;
    setRedraw(false);
    // The old rows go: the current cell is left first, as when its row is removed.
    if (currentIndex().isValid()) {
        const QModelIndex cur = currentIndex();
        leave(cur.row(), cur.column());
    }
    clearSpans();
    m_lines->fill(rs);
    m_mergeCol.resize(cols(), false);
    horizontalHeader()->setVisible(true);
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
    if (m_redraw)
        QTimer::singleShot(0, this, [this] {
            if (m_mergeDirty && m_redraw) refreshMerge();
        });
}

void Grid::refreshMerge()
{
    m_mergeDirty = false;
    clearSpans();
    if (!m_merge) return;
    const int n = m_lines->rowCount();
    // A run in a merged column also ends wherever one in a merged column to its left ends.
    QList<bool> breaks(n, false);
    for (int c = 0; c < cols(); ++c) {
        if (!m_mergeCol.value(c)) continue;
        int start = 0;
        for (int r = 1; r <= n; ++r) {
            const bool newRun = r == n || breaks[r] || m_lines->text(r, c) != m_lines->text(r - 1, c);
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
    return row < fixedRows() ? 1 : rowSpan(row - fixedRows(), col);
}

void shadeGridRows(Grid &grid, bool allRows)
{
    const bool wasRedraw = grid.redraw();
    grid.setRedraw(false);
    const int last = allRows ? grid.rows() - 1 : qMin(grid.rows() - 1, 400);
    for (int r = grid.fixedRows(); r <= last; r += 2)
        for (int c = 0; c < grid.cols(); ++c)
            grid.setCellBackColor(r, c, QColor(240, 240, 240));
    grid.setRedraw(wasRedraw);
}

} // namespace drav
