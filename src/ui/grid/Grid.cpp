/*
 * Translates between grid coordinates, where heading lines count as rows, and the model and view
 * underneath, which number only the ordinary lines. Texts, fonts and colours are written straight
 * to m_lines, and the view shows them through a styled proxy with the same line and column
 * numbers. Changes that can shift runs of equal cells ask for a merge, and setRedraw(true) carries
 * out one still pending. A move of the current cell arrives in onCurrentChanged, which closes the
 * old cell through leave() before it announces the new one.
 */
#include "ui/grid/Grid.h"

#include "core/model/GridModel.h"
#include "ui/grid/GridCells.h"

#include <QHeaderView>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace drav {

Grid::Grid(QWidget *parent) : QTableView(parent)
{
    // Two models are stacked: m_lines holds the cells, and the proxy over it turns stored colours
    // and fonts into what the view paints. A line has the same number in both.
    m_lines = new GridModel(this);
    auto *face = new GridStyleModel(this);
    face->setSourceModel(m_lines);
    setModel(face);
    m_delegate = new GridCellDelegate(this);
    setItemDelegate(m_delegate);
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
    // setModel() gives the view a new selection model, so this connection must come after it; a
    // later setModel() would leave it tied to the old one.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &Grid::onCurrentChanged);
}

Grid::~Grid()
{
    blockSignals(true); // a closing grid tells no one it leaves its cells
    // Silencing the grid alone would not stop onCurrentChanged from running leave(), which could
    // still commit an open editor during destruction.
    selectionModel()->blockSignals(true);
}

int Grid::twipsToPixels(int twips)
{
    // 15 twips make a pixel (1440 to the inch at 96 dots). Rounding loses the remainder: 100 twips
    // become 7 pixels, which read back as 105.
    return qRound(twips / 15.0);
}

int Grid::pixelsToTwips(int pixels)
{
    return pixels * 15;
}

int Grid::rows() const
{
    return m_lines->headingLines() + m_lines->rowCount();
}

int Grid::cols() const
{
    return m_lines->columnCount();
}

int Grid::fixedRows() const
{
    return m_lines->headingLines();
}

int Grid::fixedCols() const
{
    return m_lines->fixedColumns();
}

int Grid::lineOf(int row) const
{
    // With one heading line and 4 lines, row 1 gives 0 and row 4 gives 3, while rows 0 and 5 give
    // -1.
    const int r = row - fixedRows();
    return r >= 0 && r < m_lines->rowCount() ? r : -1;
}

void Grid::setRows(int rows)
{
    // The count includes the headings: 5 rows with one heading line leave 4 lines in the model.
    m_lines->setRowCount(rows - fixedRows());
    scheduleMerge();
}

void Grid::setCols(int cols)
{
    m_lines->setColumnCount(cols);
    // Keeps one merge flag per column; added columns start unmerged.
    m_mergeCol.resize(m_lines->columnCount(), false);
}

void Grid::setFixedRows(int rows)
{
    m_lines->setHeadingLines(rows);
    horizontalHeader()->setVisible(fixedRows() > 0);
}

void Grid::setFixedCols(int fixed)
{
    m_lines->setFixedColumns(fixed);
    const QModelIndex cur = currentIndex();
    // A current cell that now lies in the fixed columns moves to the first free one on its line,
    // unless no free column is left.
    if (cur.isValid() && cur.column() < fixedCols() && fixedCols() < cols())
        setCurrentIndex(model()->index(cur.row(), fixedCols()));
}

void Grid::clearCells()
{
    m_lines->clearCells();
    clearSpans();
}

QString Grid::textMatrix(int row, int col) const
{
    if (row < 0 || col < 0 || col >= cols() || row >= rows()) return {};
    if (row < fixedRows()) return m_lines->headingText(row, col);
    return m_lines->text(row - fixedRows(), col);
}

void Grid::setTextMatrix(int row, int col, const QString &text)
{
    if (row < 0 || col < 0 || col >= cols() || row >= rows()) return;
    if (row < fixedRows()) {
        m_lines->setHeadingText(row, col, text);
        return;
    }
    m_lines->setText(row - fixedRows(), col, text);
    // A column that does not merge has no runs to work out again, so filling it asks for no merge.
    if (m_merge && m_mergeCol.value(col)) scheduleMerge();
}

int Grid::row() const
{
    // The view's current index has already moved on when leave() runs, so the saved cell comes
    // first. With no current cell the answer is the first ordinary row, even when the grid has no
    // lines.
    if (m_leaveRow >= 0) return m_leaveRow;
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? cur.row() + fixedRows() : fixedRows();
}

int Grid::col() const
{
    if (m_leaveCol >= 0) return m_leaveCol;
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? cur.column() : fixedCols();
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
    const int r = lineOf(row);
    // A fixed or absent row or an absent column leaves the cursor where it is. A fixed column
    // passes this test and is redirected by onCurrentChanged.
    if (r < 0 || col < 0 || col >= cols()) return;
    setCurrentIndex(model()->index(r, col));
}

int Grid::topRow() const
{
    return fixedRows() + qMax(0, rowAt(0));
}

void Grid::setTopRow(int row)
{
    const int r = lineOf(row);
    if (r >= 0) scrollTo(model()->index(r, qMax(fixedCols(), 0)), PositionAtTop);
}

int Grid::leftCol() const
{
    return qMax(0, columnAt(0));
}

void Grid::widenToHeadings()
{
    QHeaderView *heads = horizontalHeader();
    for (int c = 0; c < cols(); ++c) {
        // A width of 0 is a hidden column and stays hidden.
        if (isColumnHidden(c) || columnWidth(c) <= 0) continue;
        setColumnWidth(c, std::max(columnWidth(c), heads->sectionSizeHint(c)));
    }
}

void Grid::widenToContents(bool narrow)
{
    // Room beside the text: the style's focus margin plus one on both sides, and 4 pixels more. A
    // style margin of 2 gives 2 * 3 + 4 = 10.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 4;
    for (int c = 0; c < cols(); ++c) {
        if (isColumnHidden(c) || columnWidth(c) <= 0) continue;
        // Starting from the present width lets a column only grow. With `narrow` it starts from 0,
        // and the heading's width is the lower limit.
        int widest = std::max(narrow ? 0 : columnWidth(c), horizontalHeader()->sectionSizeHint(c));
        for (int r = fixedRows(); r < rows(); ++r) {
            // Bold text usually runs wider, so a bold cell is measured in bold.
            QFont f = font();
            if (cellFontBold(r, c)) f.setBold(true);
            widest = std::max(widest, QFontMetrics(f).horizontalAdvance(textMatrix(r, c)) + margin);
        }
        setColumnWidth(c, widest);
    }
}

int Grid::columnsWidth() const
{
    int total = 0;
    for (int c = 0; c < cols(); ++c)
        if (!isColumnHidden(c)) total += columnWidth(c);
    return total;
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
    // The heading lines share one header, so each fixed row reports the header's full height.
    if (row < fixedRows()) return pixelsToTwips(horizontalHeader()->height());
    const int r = row - fixedRows();
    return isRowHidden(r) ? 0 : pixelsToTwips(QTableView::rowHeight(r));
}

void Grid::setRowHeight(int row, int twips)
{
    const int r = lineOf(row);
    if (r < 0) return;
    setRowHidden(r, twips <= 0);
    if (twips > 0) QTableView::setRowHeight(r, twipsToPixels(twips));
}

bool Grid::isRowHiddenAt(int row) const
{
    return row >= fixedRows() && isRowHidden(row - fixedRows());
}

void Grid::setRowHiddenAt(int row, bool hidden)
{
    const int r = lineOf(row);
    if (r >= 0) setRowHidden(r, hidden);
}

Qt::Alignment Grid::colAlignment(int col) const
{
    return m_lines->columnAlignment(col);
}

void Grid::setColAlignment(int col, Qt::Alignment alignment)
{
    m_lines->setColumnAlignment(col, alignment);
}

QRect Grid::cellRectTwips() const
{
    if (!currentIndex().isValid()) return {};
    const QRect r = visualRect(currentIndex());
    // visualRect() counts from the viewport, which begins below the header; mapping to the grid
    // adds that offset.
    const QPoint topLeft = viewport()->mapTo(this, r.topLeft());
    return {pixelsToTwips(topLeft.x()), pixelsToTwips(topLeft.y()), pixelsToTwips(r.width()),
            pixelsToTwips(r.height())};
}

QColor Grid::cellBackColor(int row, int col) const
{
    const int r = lineOf(row);
    if (r < 0) return {};
    // Asks the styled model, so a cell in a fixed column without its own colour reports the fixed
    // shade. An ordinary uncoloured cell gives an invalid colour.
    const QVariant brush = model()->index(r, col).data(Qt::BackgroundRole);
    return brush.isValid() ? brush.value<QBrush>().color() : QColor();
}

void Grid::setCellBackColor(int row, int col, const QColor &color)
{
    m_lines->setBackColor(lineOf(row), col, color.isValid() ? color.rgba() : 0);
}

void Grid::setCellForeColor(int row, int col, const QColor &color)
{
    m_lines->setForeColor(lineOf(row), col, color.isValid() ? color.rgba() : 0);
}

bool Grid::cellFontBold(int row, int col) const
{
    return m_lines->bold(lineOf(row), col);
}

void Grid::setCellFontBold(int row, int col, bool bold)
{
    m_lines->setBold(lineOf(row), col, bold);
}

void Grid::setCellFontName(int row, int col, const QString &family)
{
    m_lines->setFontFamily(lineOf(row), col, family);
}

void Grid::insertRowAt(int row)
{
    const int n = m_lines->rowCount();
    m_lines->insertRows(row < 0 || row >= rows() ? n : qMax(0, row - fixedRows()), 1);
    scheduleMerge();
}

void Grid::removeRowAt(int row)
{
    const int r = lineOf(row);
    if (r < 0) return;
    m_lines->removeRows(r, 1);
    scheduleMerge();
}

void Grid::addItem(const QStringList &cells, int row)
{
    // Worked out before the insertion: when appending, the old rows() is the number the new row
    // will have.
    const int at = row < 0 || row >= rows() ? rows() : qMax(row, fixedRows());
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

// Leaving a cell: while leaveCell runs, row() and col() name the cell being left; an open editor is committed
// (or dropped when its value is refused).
void Grid::leave(int lineRow, int col)
{
    // Set before the commit as well as the signal, so a commit handler that asks row() or col()
    // also gets the old cell.
    m_leaveRow = lineRow + fixedRows();
    m_leaveCol = col;
    if (m_editor && !commitEdit()) cancelEdit();
    emit leaveCell();
    m_leaveRow = m_leaveCol = -1;
}

void Grid::onCurrentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The second test matters when every column is fixed: there is then no free column to move to,
    // and the cell is accepted as it is.
    if (current.isValid() && current.column() < fixedCols() && fixedCols() < cols()) {
        setCurrentIndex(model()->index(current.row(), fixedCols())); // fixed columns are never current
        return;
    }
    // The first cell entered has no previous one, and a grid that loses its current cell has no
    // new one, so leaving and entering can each happen alone.
    if (previous.isValid() && previous != current) leave(previous.row(), previous.column());
    if (current.isValid()) emit enterCell();
}

} // namespace drav
