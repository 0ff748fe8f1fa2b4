// Filling the grid from a recordset and merging equal cells.
#include "ui/grid/Grid.h"

#include "core/db/Recordset.h"

#include <QLocale>
#include <QTimer>

namespace drav {

namespace {

// "dd/MM/yyyy" without parsing a format for each of many thousand cells.
QString dayText(const QDate &d)
{
    const int y = d.year(), m = d.month(), day = d.day();
    const char16_t text[10] = {
        char16_t(u'0' + day / 10),      char16_t(u'0' + day % 10),     u'/',
        char16_t(u'0' + m / 10),        char16_t(u'0' + m % 10),       u'/',
        char16_t(u'0' + y / 1000 % 10), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
        char16_t(u'0' + y % 10)};
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

QString displayText(const QVariant &v, ColumnKind kind)
{
    if (v.isNull()) return {};
    switch (kind) {
    case ColumnKind::Amount:
        return QString::number(v.toDouble(), 'f', 2);
    case ColumnKind::Number:
        return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    case ColumnKind::Date: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid()) return v.toString();
        return dt.time() == QTime(0, 0) ? dayText(dt.date())
                                        : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    default:
        return v.toString();
    }
}

// A cell filled from the bound recordset: its text is made from the value when it is shown, so filling a
// large grid costs one small object per cell. Writing a text makes it an ordinary cell.
class BoundItem : public QTableWidgetItem {
public:
    BoundItem(const Recordset *rs, int row, int col) : m_rs(rs), m_row(row), m_col(col) {}
    QVariant data(int role) const override
    {
        if (m_rs && (role == Qt::DisplayRole || role == Qt::EditRole))
            return displayText(m_rs->valueAt(m_row, m_col), m_rs->field(m_col).kind);
        if (m_rs && role == Qt::TextAlignmentRole && isNumType(m_rs->field(m_col).kind)) {
            const QVariant own = QTableWidgetItem::data(role);
            return own.isValid() ? own : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
        }
        return QTableWidgetItem::data(role);
    }
    void setData(int role, const QVariant &value) override
    {
        if (m_rs && (role == Qt::DisplayRole || role == Qt::EditRole)) m_rs = nullptr;
        QTableWidgetItem::setData(role, value);
    }
    QTableWidgetItem *clone() const override
    {
        auto *copy = new QTableWidgetItem(*this);
        copy->setText(text());
        return copy;
    }

private:
    const Recordset *m_rs;
    int m_row;
    int m_col;
};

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
    for (int c = 0; c < rs.fieldCount(); ++c)
        names << rs.field(c).name;
    m_heading << names;
    m_fixedRows = 1;
    horizontalHeader()->setVisible(true);
    for (int c = 0; c < cols(); ++c)
        updateHeading(c);

    // The grid keeps its own copy of the rows (shared, not copied) for the cells to read.
    m_bound = std::make_unique<Recordset>(rs);
    const int n = rs.recordCount();
    setRowCount(n);
    // The view learns of the new cells in one repaint, not one notice per cell.
    const bool blocked = model()->blockSignals(true);
    for (int c = 0; c < rs.fieldCount(); ++c) {
        if (isNumType(rs.field(c).kind)) m_align[c] = Qt::AlignRight | Qt::AlignVCenter;
        for (int r = 0; r < n; ++r) {
            auto *it = new BoundItem(m_bound.get(), r, c);
            if (c < m_fixedCols)
                styleFixedCell(it, c);
            else
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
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
    const int n = rowCount();
    // A run in a merged column also ends wherever one in a merged column to its left ends.
    QList<bool> breaks(n, false);
    for (int c = 0; c < cols(); ++c) {
        if (!m_mergeCol.value(c)) continue;
        int start = 0;
        for (int r = 1; r <= n; ++r) {
            const bool newRun =
                r == n || breaks[r] || textMatrix(r + m_fixedRows, c) != textMatrix(r - 1 + m_fixedRows, c);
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
        for (int c = 0; c < grid.cols(); ++c)
            grid.setCellBackColor(r, c, QColor(240, 240, 240));
    grid.setRedraw(wasRedraw);
}

} // namespace drav
