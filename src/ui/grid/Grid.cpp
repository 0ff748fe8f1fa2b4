#include "ui/grid/Grid.h"

#include "core/db/Recordset.h"

#include <QHeaderView>
#include <QTimer>

namespace drav {

namespace {
const QColor kFixedBack(236, 233, 216);
} // namespace

Grid::Grid(QWidget *parent) : QTableWidget(parent)
{
    verticalHeader()->hide();
    horizontalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setTabKeyNavigation(false); // Tab leaves the grid for the next field
    setSortingEnabled(false);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(twipsToPixels(285));
    connect(this, &QTableWidget::currentCellChanged, this, &Grid::onCurrentChanged);
}

Grid::~Grid()
{
    blockSignals(true); // a closing grid tells no one it leaves its cells
    clear();            // the bound cells go before the rows they read
}

int Grid::twipsToPixels(int twips)
{
    return qRound(twips / 15.0);
}

int Grid::pixelsToTwips(int pixels)
{
    return pixels * 15;
}

void Grid::setRows(int rows)
{
    setRowCount(qMax(0, rows - m_fixedRows));
    scheduleMerge();
}

void Grid::setCols(int cols)
{
    cols = qMax(0, cols);
    setColumnCount(cols);
    for (QStringList &line : m_heading)
        line.resize(cols);
    m_align.resize(cols, Qt::AlignLeft | Qt::AlignVCenter);
    m_mergeCol.resize(cols, false);
    for (int c = 0; c < cols; ++c)
        updateHeading(c);
}

void Grid::setFixedRows(int rows)
{
    rows = qMax(0, rows);
    while (m_fixedRows < rows) {
        // The first ordinary row becomes the last heading line.
        QStringList line;
        for (int c = 0; c < cols(); ++c)
            line << (rowCount() > 0 ? textMatrix(m_fixedRows, c) : QString());
        if (rowCount() > 0) removeRow(0);
        m_heading << line;
        ++m_fixedRows;
    }
    while (m_fixedRows > rows) {
        const QStringList line = m_heading.takeLast();
        --m_fixedRows;
        insertRow(0);
        for (int c = 0; c < cols(); ++c)
            setTextMatrix(m_fixedRows, c, line.value(c));
    }
    horizontalHeader()->setVisible(m_fixedRows > 0);
    for (int c = 0; c < cols(); ++c)
        updateHeading(c);
}

void Grid::setFixedCols(int fixed)
{
    m_fixedCols = qMax(0, fixed);
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < cols(); ++c)
            if (QTableWidgetItem *it = item(r, c)) styleFixedCell(it, c);
    if (currentColumn() >= 0 && currentColumn() < m_fixedCols && m_fixedCols < cols())
        setCurrentCell(currentRow(), m_fixedCols);
}

void Grid::clearCells()
{
    clearContents();
    clearSpans();
    for (QStringList &line : m_heading)
        line.fill(QString());
    for (int c = 0; c < cols(); ++c)
        updateHeading(c);
}

void Grid::styleFixedCell(QTableWidgetItem *item, int col) const
{
    if (col < m_fixedCols) {
        item->setBackground(kFixedBack);
        item->setFlags(Qt::ItemIsEnabled);
    } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
}

QTableWidgetItem *Grid::cell(int row, int col)
{
    const int r = row - m_fixedRows;
    QTableWidgetItem *it = item(r, col);
    if (!it) {
        it = new QTableWidgetItem;
        it->setTextAlignment(m_align.value(col, Qt::AlignLeft | Qt::AlignVCenter));
        styleFixedCell(it, col);
        setItem(r, col, it);
    }
    return it;
}

const QTableWidgetItem *Grid::cellAt(int row, int col) const
{
    return row >= m_fixedRows ? item(row - m_fixedRows, col) : nullptr;
}

void Grid::updateHeading(int col)
{
    if (m_fixedRows == 0 || col < 0 || col >= cols()) return;
    QStringList lines;
    for (const QStringList &line : m_heading)
        lines << line.value(col);
    QTableWidgetItem *h = horizontalHeaderItem(col);
    if (!h) {
        h = new QTableWidgetItem;
        setHorizontalHeaderItem(col, h);
    }
    h->setText(lines.join(QLatin1Char('\n')));
}

QString Grid::textMatrix(int row, int col) const
{
    if (row < 0 || col < 0 || col >= cols() || row >= rows()) return {};
    if (row < m_fixedRows) return m_heading.at(row).value(col);
    const QTableWidgetItem *it = item(row - m_fixedRows, col);
    return it ? it->text() : QString();
}

void Grid::setTextMatrix(int row, int col, const QString &text)
{
    if (row < 0 || col < 0 || col >= cols() || row >= rows()) return;
    if (row < m_fixedRows) {
        m_heading[row][col] = text;
        updateHeading(col);
        return;
    }
    cell(row, col)->setText(text);
    if (m_merge && m_mergeCol.value(col)) scheduleMerge();
}

int Grid::row() const
{
    if (m_leaveRow >= 0) return m_leaveRow;
    return currentRow() < 0 ? m_fixedRows : currentRow() + m_fixedRows;
}

int Grid::col() const
{
    if (m_leaveCol >= 0) return m_leaveCol;
    return currentColumn() < 0 ? m_fixedCols : currentColumn();
}

void Grid::setRow(int row)
{
    setCurrent(row, col());
}

void Grid::setCol(int col)
{
    setCurrent(row(), col);
}

void Grid::setCurrent(int row, int col)
{
    if (row < m_fixedRows || row >= rows() || col < 0 || col >= cols()) return;
    setCurrentCell(row - m_fixedRows, col);
}

int Grid::topRow() const
{
    return m_fixedRows + qMax(0, rowAt(0));
}

void Grid::setTopRow(int row)
{
    if (row >= m_fixedRows && row < rows()) scrollToItem(cell(row, qMax(m_fixedCols, 0)), PositionAtTop);
}

int Grid::leftCol() const
{
    return qMax(0, columnAt(0));
}

int Grid::colWidth(int col) const
{
    return isColumnHidden(col) ? 0 : pixelsToTwips(columnWidth(col));
}

void Grid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols()) return;
    setColumnHidden(col, twips <= 0);
    if (twips > 0) setColumnWidth(col, twipsToPixels(twips));
}

int Grid::rowHeight(int row) const
{
    if (row < m_fixedRows) return pixelsToTwips(horizontalHeader()->height());
    const int r = row - m_fixedRows;
    return isRowHidden(r) ? 0 : pixelsToTwips(QTableWidget::rowHeight(r));
}

void Grid::setRowHeight(int row, int twips)
{
    if (row < m_fixedRows || row >= rows()) return;
    const int r = row - m_fixedRows;
    setRowHidden(r, twips <= 0);
    if (twips > 0) QTableWidget::setRowHeight(r, twipsToPixels(twips));
}

bool Grid::isRowHiddenAt(int row) const
{
    return row >= m_fixedRows && isRowHidden(row - m_fixedRows);
}

void Grid::setRowHiddenAt(int row, bool hidden)
{
    if (row >= m_fixedRows && row < rows()) setRowHidden(row - m_fixedRows, hidden);
}

Qt::Alignment Grid::colAlignment(int col) const
{
    return m_align.value(col, Qt::AlignLeft | Qt::AlignVCenter);
}

void Grid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= cols()) return;
    m_align[col] = alignment;
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem *it = item(r, col)) it->setTextAlignment(alignment);
}

QRect Grid::cellRectTwips() const
{
    if (currentRow() < 0 || currentColumn() < 0) return {};
    const QRect r = visualRect(model()->index(currentRow(), currentColumn()));
    const QPoint topLeft = viewport()->mapTo(this, r.topLeft());
    return {pixelsToTwips(topLeft.x()), pixelsToTwips(topLeft.y()), pixelsToTwips(r.width()),
            pixelsToTwips(r.height())};
}

QColor Grid::cellBackColor(int row, int col) const
{
    const QTableWidgetItem *it = cellAt(row, col);
    return it && it->background().style() != Qt::NoBrush ? it->background().color() : QColor();
}

void Grid::setCellBackColor(int row, int col, const QColor &color)
{
    if (row >= m_fixedRows && row < rows() && col >= 0 && col < cols()) cell(row, col)->setBackground(color);
}

void Grid::setCellForeColor(int row, int col, const QColor &color)
{
    if (row >= m_fixedRows && row < rows() && col >= 0 && col < cols()) cell(row, col)->setForeground(color);
}

bool Grid::cellFontBold(int row, int col) const
{
    const QTableWidgetItem *it = cellAt(row, col);
    return it && it->font().bold();
}

void Grid::setCellFontBold(int row, int col, bool bold)
{
    if (row < m_fixedRows || row >= rows() || col < 0 || col >= cols()) return;
    QTableWidgetItem *it = cell(row, col);
    QFont f = it->font();
    f.setBold(bold);
    it->setFont(f);
}

void Grid::setCellFontName(int row, int col, const QString &family)
{
    if (row < m_fixedRows || row >= rows() || col < 0 || col >= cols()) return;
    QTableWidgetItem *it = cell(row, col);
    QFont f = it->font();
    f.setFamily(family);
    it->setFont(f);
}

void Grid::insertRowAt(int row)
{
    insertRow(row < 0 || row >= rows() ? rowCount() : qMax(0, row - m_fixedRows));
    scheduleMerge();
}

void Grid::removeRowAt(int row)
{
    if (row < m_fixedRows || row >= rows()) return;
    removeRow(row - m_fixedRows);
    scheduleMerge();
}

void Grid::addItem(const QStringList &cells, int row)
{
    const int at = row < 0 || row >= rows() ? rows() : qMax(row, m_fixedRows);
    insertRowAt(at);
    for (int c = 0; c < cells.size() && c < cols(); ++c)
        setTextMatrix(at, c, cells[c]);
}

void Grid::setRedraw(bool on)
{
    m_redraw = on;
    setUpdatesEnabled(on);
    if (on && m_mergeDirty) refreshMerge();
}

void Grid::onCurrentChanged(int row, int col, int prevRow, int prevCol)
{
    if (row >= 0 && col >= 0 && col < m_fixedCols && m_fixedCols < cols()) {
        setCurrentCell(row, m_fixedCols); // fixed columns are never current
        return;
    }
    if (prevRow >= 0 && prevCol >= 0 && (prevRow != row || prevCol != col)) {
        m_leaveRow = prevRow + m_fixedRows;
        m_leaveCol = prevCol;
        if (m_editor && !commitEdit()) cancelEdit();
        emit leaveCell();
        m_leaveRow = m_leaveCol = -1;
    }
    if (row >= 0 && col >= 0) emit enterCell();
}

} // namespace drav
