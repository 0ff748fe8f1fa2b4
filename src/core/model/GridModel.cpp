/*
 * Serves a table to Qt views from lines that hold a record number, cells of their own, or both,
 * and builds a filled cell's text when it is asked for. Reads go from data() through text() to
 * fromSource(), which chooses between the source and the cell's own text; writes go through
 * setText() or setLook(), which create the cell when needed and announce the change. The recordset
 * and the text source exclude each other, since setting one drops the other. Heading lines and the
 * alignment list keep one entry per column, and changes of shape run between Qt's begin and end
 * calls.
 */
#include "core/model/GridModel.h"

#include "core/Utility.h"
#include "core/format/NumberFormat.h"

#include <QLocale>

namespace drav {

namespace {

constexpr int kLeft = int(Qt::AlignLeft | Qt::AlignVCenter);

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

} // namespace

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) {}

GridModel::~GridModel() = default;

QString GridModel::displayText(const QVariant &v, ColumnKind kind)
{
    // Tested before the kind, because a null would otherwise turn into the number 0 and show as
    // "0.00" in an amount column.
    if (v.isNull()) return {};
    switch (kind) {
    case ColumnKind::Amount:
        return QString::number(v.toDouble(), 'f', 2);
    case ColumnKind::Number:
        // The shortest digits that read back as the same number, without an exponent: 2.50 shows
        // as "2.5" and 3 as "3".
        return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    case ColumnKind::Date: {
        const QDateTime dt = v.toDateTime();
        // A value that does not convert to a date is shown as it stands rather than as a blank.
        if (!dt.isValid()) return v.toString();
        // Midnight counts as a date without a time, so only the day is shown.
        return dt.time() == QTime(0, 0) ? dayText(dt.date())
                                        : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    default:
        return v.toString();
    }
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

bool GridModel::valid(int row, int col) const
{
    return row >= 0 && col >= 0 && row < m_lines.size() && col < m_cols;
}

// Null means out of range or never written. Cell lists are as long as the last written column
// needs, so callers must expect null for a valid position too.
const GridModel::Cell *GridModel::cellAt(int row, int col) const
{
    if (!valid(row, col)) return nullptr;
    const QList<Cell> &cells = m_lines.at(row).cells;
    return col < cells.size() ? &cells.at(col) : nullptr;
}

// Needs a position already checked with valid(). Writing column 5 of an untouched line makes six
// cells, the first five blank and not marked as own, so they still show the source. The reference
// holds only until the line's cells change size.
GridModel::Cell &GridModel::cell(int row, int col)
{
    QList<Cell> &cells = m_lines[row].cells;
    if (cells.size() <= col) cells.resize(col + 1);
    return cells[col];
}

int GridModel::sourceColumns() const
{
    if (m_textSource.text) return m_textSource.columns;
    return m_source ? m_source->fieldCount() : 0;
}

// True when the source supplies the text. A cell that has only a colour or font still counts as
// filled, because setLook() leaves its own flag alone. A true answer also guarantees that a source
// exists and covers the column, which text() and data() rely on.
bool GridModel::fromSource(int row, int col) const
{
    const Line &line = m_lines.at(row);
    if (line.source < 0 || col >= sourceColumns()) return false;
    const Cell *c = cellAt(row, col);
    return !c || !c->own;
}

void GridModel::changed(int row, int col, const QList<int> &roles)
{
    const QModelIndex i = index(row, col);
    emit dataChanged(i, i, roles);
}

QString GridModel::text(int row, int col) const
{
    if (!valid(row, col)) return {};
    if (fromSource(row, col)) {
        if (m_textSource.text) {
            ++m_sourceTexts;
            return m_textSource.text(m_lines.at(row).source, col);
        }
        // The line's record number is used, not the row: once row 0 of a fill is removed, the new
        // row 0 still shows record 1.
        const QVariant v = m_source->valueAt(m_lines.at(row).source, col);
        const int places = m_places.value(col, -1);
        if (places >= 0 && !v.isNull()) return quantityText(toNumber(v), places);
        return displayText(v, m_source->field(col).kind);
    }
    const Cell *c = cellAt(row, col);
    return c ? c->text : QString();
}

void GridModel::setText(int row, int col, const QString &text)
{
    if (!valid(row, col)) return;
    Cell &c = cell(row, col);
    c.text = text;
    // Set even for empty text, so a filled cell that is blanked stays blank instead of showing its
    // record again.
    c.own = true;
    changed(row, col, {Qt::DisplayRole, Qt::EditRole, ValueRole});
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) return {};
    const int r = index.row(), c = index.column();
    if (!valid(r, c)) return {};
    const Cell *cell = cellAt(r, c);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(r, c);
    case Qt::TextAlignmentRole:
        if (m_textSource.alignment && fromSource(r, c)) {
            const Qt::Alignment a = m_textSource.alignment(m_lines.at(r).source, c);
            // An alignment of 0 from the source means no opinion, and the column's alignment
            // applies.
            if (a) return int(a);
        }
        return m_align.value(c, kLeft);
    case ValueRole:
        // A text source has no typed values, so its text stands in for the value.
        if (m_textSource.text && fromSource(r, c)) return text(r, c);
        if (fromSource(r, c)) return m_source->valueAt(m_lines.at(r).source, c);
        return cell ? cell->text : QString();
    case BackRole:
        // A colour of 0 answers with an invalid variant, so a view can tell "none set" from a real
        // colour; writing 0 therefore clears the colour.
        return cell && cell->back ? QVariant(cell->back) : QVariant();
    case ForeRole:
        return cell && cell->fore ? QVariant(cell->fore) : QVariant();
    case BoldRole:
        return cell && cell->bold;
    case FontFamilyRole:
        return cell ? cell->family : QString();
    case FixedColumnRole:
        return c < m_fixedCols;
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int r = index.row(), c = index.column();
    if (!index.isValid() || !valid(r, c)) return false;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        setText(r, c, value.toString());
        return true;
    case BackRole:
        setBackColor(r, c, value.toUInt());
        return true;
    case ForeRole:
        setForeColor(r, c, value.toUInt());
        return true;
    case BoldRole:
        setBold(r, c, value.toBool());
        return true;
    case FontFamilyRole:
        setFontFamily(r, c, value.toString());
        return true;
    default:
        return false;
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_cols) return {};
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    QStringList lines;
    for (const QStringList &line : m_heading)
        lines << line.value(section);
    return lines.join(QLatin1Char('\n'));
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return index.column() < m_fixedCols ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

bool GridModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || row > m_lines.size() || count <= 0) return false;
    beginInsertRows({}, row, row + count - 1);
    // New lines have no record number, so they are blank even in the middle of a filled grid, and
    // the lines pushed down keep their own records. Qt takes an inclusive end: 3 lines at row 2
    // are announced as 2 to 4.
    m_lines.insert(row, count, Line{});
    endInsertRows();
    return true;
}

bool GridModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_lines.size()) return false;
    beginRemoveRows({}, row, row + count - 1);
    m_lines.remove(row, count);
    endRemoveRows();
    return true;
}

void GridModel::setRowCount(int rows)
{
    rows = qMax(0, rows);
    if (rows > m_lines.size())
        insertRows(int(m_lines.size()), rows - int(m_lines.size()));
    else if (rows < m_lines.size())
        removeRows(rows, int(m_lines.size()) - rows);
}

void GridModel::setColumnCount(int cols)
{
    cols = qMax(0, cols);
    if (cols == m_cols) return;
    if (cols > m_cols) {
        beginInsertColumns({}, m_cols, cols - 1);
    } else {
        beginRemoveColumns({}, cols, m_cols - 1);
        // Dropped cells lose their text and look, so nothing old returns if the columns are added
        // again.
        for (Line &line : m_lines)
            if (line.cells.size() > cols) line.cells.resize(cols);
    }
    const int was = m_cols;
    m_cols = cols;
    // Headings and alignments are resized before the end call, because views may read the new
    // columns as soon as it is made.
    for (QStringList &line : m_heading)
        line.resize(cols);
    m_align.resize(cols, kLeft);
    if (cols > was) {
        // A column that comes back starts blank, not with the source's old values.
        if (was < sourceColumns())
            for (int r = 0; r < m_lines.size(); ++r)
                if (m_lines[r].source >= 0)
                    for (int c = was; c < qMin(cols, sourceColumns()); ++c)
                        cell(r, c).own = true;
        endInsertColumns();
    } else {
        endRemoveColumns();
    }
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, cols - 1));
}

void GridModel::setHeadingLines(int lines)
{
    lines = qMax(0, lines);
    while (m_heading.size() < lines) {
        QStringList line;
        // The text is read before the line is removed, and only the text moves up; colours and
        // fonts go with the line. Without lines the new heading line is blank.
        for (int c = 0; c < m_cols; ++c)
            line << text(0, c);
        if (!m_lines.isEmpty()) removeRows(0, 1);
        m_heading << line;
    }
    while (m_heading.size() > lines) {
        // Taking the last heading line first and inserting each at row 0 keeps the order: headings
        // A, B lowered to none become rows A, B.
        const QStringList line = m_heading.takeLast();
        insertRows(0, 1);
        for (int c = 0; c < m_cols; ++c)
            setText(0, c, line.value(c));
    }
    if (m_cols > 0) emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
}

QString GridModel::headingText(int line, int col) const
{
    return line >= 0 && line < m_heading.size() ? m_heading.at(line).value(col) : QString();
}

void GridModel::setHeadingText(int line, int col, const QString &text)
{
    if (line < 0 || line >= m_heading.size() || col < 0 || col >= m_cols) return;
    m_heading[line][col] = text;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

void GridModel::setFixedColumns(int cols)
{
    m_fixedCols = qMax(0, cols);
    if (!m_lines.isEmpty() && m_cols > 0)
        emit dataChanged(index(0, 0), index(int(m_lines.size()) - 1, m_cols - 1), {FixedColumnRole});
}

// Replacing whole lines also resets their record numbers, so no line refers to a source once both
// are dropped. Column alignments stay.
void GridModel::clearCells()
{
    beginResetModel();
    for (Line &line : m_lines)
        line = Line{};
    for (QStringList &line : m_heading)
        line.fill(QString());
    m_source.reset();
    m_textSource = {};
    endResetModel();
}

// Reads one member of a cell through a member pointer; a cell never written gives the type's
// default: 0, false or empty text.
template <typename T> T GridModel::look(int row, int col, T Cell::*part) const
{
    const Cell *c = cellAt(row, col);
    return c ? c->*part : T{};
}

template <typename T> void GridModel::setLook(int row, int col, T Cell::*part, const T &value, int role)
{
    if (!valid(row, col)) return;
    cell(row, col).*part = value;
    changed(row, col, {role});
}

quint32 GridModel::backColor(int row, int col) const
{
    return look(row, col, &Cell::back);
}

void GridModel::setBackColor(int row, int col, quint32 argb)
{
    setLook(row, col, &Cell::back, argb, BackRole);
}

quint32 GridModel::foreColor(int row, int col) const
{
    return look(row, col, &Cell::fore);
}

void GridModel::setForeColor(int row, int col, quint32 argb)
{
    setLook(row, col, &Cell::fore, argb, ForeRole);
}

bool GridModel::bold(int row, int col) const
{
    return look(row, col, &Cell::bold);
}

void GridModel::setBold(int row, int col, bool bold)
{
    setLook(row, col, &Cell::bold, bold, BoldRole);
}

QString GridModel::fontFamily(int row, int col) const
{
    return look(row, col, &Cell::family);
}

void GridModel::setFontFamily(int row, int col, const QString &family)
{
    setLook(row, col, &Cell::family, family, FontFamilyRole);
}

Qt::Alignment GridModel::columnAlignment(int col) const
{
    return Qt::Alignment(m_align.value(col, kLeft));
}

void GridModel::setColumnAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= m_cols) return;
    m_align[col] = int(alignment);
    if (!m_lines.isEmpty())
        emit dataChanged(index(0, col), index(int(m_lines.size()) - 1, col), {Qt::TextAlignmentRole});
}

void GridModel::setQuantityPlaces(int col, int places)
{
    if (col < 0 || col >= m_cols) return;
    // The list can be shorter than the columns when they were added after a fill or there was
    // none; the gap is filled with -1.
    if (m_places.size() < m_cols) m_places.resize(m_cols, -1);
    m_places[col] = places;
    if (!m_lines.isEmpty())
        emit dataChanged(index(0, col), index(int(m_lines.size()) - 1, col), {Qt::DisplayRole});
}

void GridModel::setTextSource(TextSource source)
{
    // Rows go and come rather than a reset, so a view keeps its column widths.
    if (!m_lines.isEmpty()) removeRows(0, int(m_lines.size()));
    // Dropped only after the old lines are gone, so a view that reads cells during the removal
    // still finds their source.
    m_source.reset();
    const int rows = qMax(0, source.rows);
    const int cols = qMax(0, source.columns);
    m_textSource = std::move(source);
    m_textSource.rows = rows;
    m_textSource.columns = cols;
    m_sourceTexts = 0;
    // Columns are only added, never taken away. This must come before the new lines exist:
    // setColumnCount() marks source cells in added columns as blank cells of their own, and with
    // no lines there are none to mark.
    if (m_cols < cols) setColumnCount(cols);
    if (rows == 0) return;
    beginInsertRows({}, 0, rows - 1);
    m_lines = QList<Line>(rows);
    for (int r = 0; r < rows; ++r)
        m_lines[r].source = r;
    endInsertRows();
}

// A reset, unlike setTextSource(): columns, headings, alignments and quantity places are all
// replaced, while the number of fixed columns stays. Each line gets just its record number here,
// and no cell is made until one is written.
void GridModel::fill(const Recordset &rs)
{
    beginResetModel();
    m_textSource = {};
    m_source = std::make_unique<Recordset>(rs);
    const int n = rs.recordCount();
    m_cols = rs.fieldCount();
    QStringList names;
    m_align = QList<int>(m_cols, kLeft);
    m_places = QList<int>(m_cols, -1);
    for (int c = 0; c < m_cols; ++c) {
        names << rs.field(c).name;
        if (isNumType(rs.field(c).kind)) m_align[c] = int(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_heading = {names};
    m_lines = QList<Line>(n);
    for (int r = 0; r < n; ++r)
        m_lines[r].source = r;
    endResetModel();
}

} // namespace drav
