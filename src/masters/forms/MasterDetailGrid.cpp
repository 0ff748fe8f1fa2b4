/*
 * Lays a master's detail records out as text cells and lets the user change them one cell at a
 * time. refresh builds the header and rows; after that a key press or double click goes to
 * editCell, which places one of four editors, shared by all the cells, over the current one. The
 * base Grid hands the finished edit to commitCell, which checks and writes it, and the cellEdited
 * signal then leads to afterCommit, which runs the second hook and moves on. m_lastEditor carries
 * the editor used from editCell to afterCommit, since the signal passes just the row and column.
 */
#include "masters/forms/MasterDetailGrid.h"

#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "masters/checks/MasterHooks.h"
#include "masters/forms/HookPrompt.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"

#include <QComboBox>
#include <QLineEdit>

namespace drav {

namespace {

const QColor kCurrentCell(200, 0, 200);

// A column size in the definition wins over the field's size. Size 8 gives 1000 whatever the
// field; without one, a field of 20 characters gives 2000, and from 50 characters on the width
// stays at 5000.
int widthFor(const GridCols &c, int fieldSize)
{
    if (c.colSize >= 1) return c.colSize * 125;
    if (fieldSize <= 3) return 500;
    return fieldSize <= 50 ? fieldSize * 100 : 5000;
}

// Dates before 2 January 1900 count as blank, so a stored 01/Jan/1900 shows an empty cell while
// 02/Jan/1900 is shown.
QString cellText(const Recordset &rs, int row, int col)
{
    const QVariant v = rs.valueAt(row, col);
    if (isDateType(rs.field(col).kind)) {
        const QDateTime d = toDateTime(v);
        return !d.isValid() || d < QDateTime(QDate(1900, 1, 2), QTime(0, 0))
                   ? QString()
                   : d.toString(QStringLiteral("dd/MMM/yyyy"));
    }
    // A null is written as one space, not as an empty text, so code that tests a cell for blank
    // has to trim it first, as editCell does.
    return v.isNull() ? QStringLiteral(" ") : toText(v);
}

} // namespace

// The context and the connection are kept as references and must outlive the grid. The four
// editors are its children and stay hidden until an edit starts.
MasterDetailGrid::MasterDetailGrid(GridColsList columns, MasterContext &ctx, Connection &conn,
                                   QWidget *parent)
    : Grid(parent), m_columns(std::move(columns)), m_ctx(ctx), m_conn(conn)
{
    setObjectName(QStringLiteral("MSHFlexGrid1"));
    textEdit = new QLineEdit(this);
    textEdit->setObjectName(QStringLiteral("TxtEdit"));
    gridzqtext = new NumberBox(this);
    gridzqtext->setObjectName(QStringLiteral("gridzqtext"));
    gridzqtext->setNumeric(true);
    gridzqtext->setDecimalPlaces(6);
    gridzqdate = new DateBox(this);
    gridzqdate->setObjectName(QStringLiteral("gridzqdate"));
    gridcombo = new QComboBox(this);
    gridcombo->setObjectName(QStringLiteral("gridcombo"));
    gridcombo->setEditable(true);
    for (QWidget *e : std::initializer_list<QWidget *>{textEdit, gridzqtext, gridzqdate, gridcombo})
        e->hide();
    setCommitHandler([this](int row, int col, QWidget *editor) { return commitCell(row, col, editor); });
    connect(this, &Grid::cellEdited, this, &MasterDetailGrid::afterCommit);
    // Enter and Esc do not start an edit; other keys are passed on, so a typed character becomes
    // the start of the new value.
    connect(this, &Grid::keyPress, this, [this](int key) {
        if (key != 13 && key != 27) editCell(key);
    });
    // 32 is the space key: it opens the editor on the cell's present text instead of replacing it.
    connect(this, &Grid::dblClick, this, [this] { editCell(32); });
    // The current cell stands out; a cell left is white again.
    connect(this, &Grid::enterCell, this, [this] {
        // The header row keeps its own colour when the current cell lands on it.
        if (row() >= fixedRows()) setCellBackColor(kCurrentCell);
    });
    connect(this, &Grid::leaveCell, this, [this] {
        if (row() >= fixedRows()) setCellBackColor(Qt::white);
    });
    refresh();
}

// Gives null for a column outside the definitions, which the callers test before using it.
const GridCols *MasterDetailGrid::column(int col) const
{
    return col >= 0 && col < m_columns.size() ? &m_columns[col] : nullptr;
}

// Fields and columns are matched by position: field 0 fills column 0, fields beyond the last
// column are dropped and columns beyond the last field stay blank.
void MasterDetailGrid::refresh(const Recordset *rows)
{
    // An open editor is dropped first, as the cell under it is about to be cleared.
    cancelEdit();
    setRedraw(false);
    clearCells();
    setCols(int(m_columns.size()));
    setFixedRows(1);
    setRows(2);
    for (int i = 0; i < m_columns.size(); ++i) {
        const GridCols &c = m_columns[i];
        const bool hasField = rows && i < rows->fieldCount();
        QString caption = c.colcaption;
        if (caption.trimmed().isEmpty() && hasField) caption = rows->field(i).name;
        setTextMatrix(0, i, caption);
        // With no rows, or a field that reports no size, 20 characters are assumed, which makes a
        // width of 2000 unless the column has its own size.
        setColWidth(i, widthFor(c, hasField ? (rows->field(i).size > 0 ? rows->field(i).size : 20) : 20));
    }
    if (rows) {
        for (int r = 0; r < rows->recordCount(); ++r) {
            // Record r goes to row r + 1, below the header. The blank row takes the first record
            // and the grid grows from the second: three records end with four rows.
            if (r + 1 >= this->rows()) setRows(r + 2);
            for (int c = 0; c < cols() && c < rows->fieldCount(); ++c)
                setTextMatrix(r + 1, c, cellText(*rows, r, c));
        }
    }
    setRedraw(true);
    if (cols() > 0) setCurrent(1, 0);
}

// The key decides how the editor starts: codes 0 to 32 keep the cell's text, a printable key
// replaces it.
void MasterDetailGrid::editCell(int keyAscii)
{
    const GridCols *c = column(col());
    if (!c || !c->colenable || row() < fixedRows()) return;
    QWidget *editor = nullptr;
    switch (c->typ) {
    case 0:
        editor = textEdit;
        break;
    case 1:
        editor = gridzqtext;
        break;
    case 2:
        editor = gridzqdate;
        break;
    case 3: {
        editor = gridcombo;
        gridcombo->clear();
        // The list is read again each time the editor opens, so it follows the table; its items
        // come from the query's first column.
        const Recordset rs = openRecordset(c->comboquery, {}, OpenOptions{&m_conn, false, false, {}});
        for (int r = 0; r < rs.recordCount(); ++r)
            gridcombo->addItem(toText(rs.valueAt(r, 0)));
        break;
    }
    default:
        return;
    }
    const QString cell = text();
    const bool control = keyAscii >= 0 && keyAscii <= 32;
    const QChar typed = control ? QChar() : QChar(keyAscii);
    // Noted before the edit starts, because afterCommit chooses by it whether the Valid hook runs.
    m_lastEditor = editor;
    startEdit(editor, keyAscii);
    // What the editor starts with: the cell, or the key typed (a number from the key alone, a list's first
    // item, a date box keeps the cell's date).
    if (editor == textEdit) {
        textEdit->setText(control ? cell : QString(typed));
        textEdit->setCursorPosition(int(textEdit->text().size()));
    } else if (editor == gridzqtext) {
        const double n = toNumber(control ? cell : QString(typed));
        // A blank cell opens as an empty box rather than 0, while a cell that holds 0 still shows
        // it. Typing 5 over 120 starts from 5; the space key starts from 120.
        gridzqtext->setText(n == 0 && control && cell.trimmed().isEmpty() ? QString() : toText(QVariant(n)));
        gridzqtext->setCursorPosition(int(gridzqtext->text().size()));
    } else if (editor == gridzqdate) {
        const QDateTime d = toDateTime(cell.trimmed());
        gridzqdate->setValue(d.isValid() ? d : QDateTime());
    } else if (editor == gridcombo) {
        if (control)
            gridcombo->setCurrentText(cell);
        else
            gridcombo->setCurrentIndex(gridcombo->count() > 0 ? 0 : -1);
    }
}

// Returning false refuses the edit and leaves the cell with its old text. Dates and list choices
// are written without a check.
bool MasterDetailGrid::commitCell(int row, int col, QWidget *editor)
{
    const GridCols *c = column(col);
    QString value;
    if (editor == gridzqdate) {
        const QDateTime d = gridzqdate->value();
        value = d.isValid() ? d.toString(QStringLiteral("dd/MMM/yyyy")) : QString();
    } else if (editor == gridcombo) {
        value = gridcombo->currentText();
    } else {
        value = static_cast<QLineEdit *>(editor)->text();
    }
    // The text and number editors are checked by the column's Validate hook, which may refuse.
    if (c && (editor == textEdit || editor == gridzqtext) && !c->colValidate.trimmed().isEmpty()) {
        if (!runFieldHook(m_ctx, c->colValidate.trimmed(), QString(), value, true)) {
            // A refused number still leaves a row to go on with, as the grid always has one.
            if (editor == gridzqtext && row == rows() - 1) insertRowAt();
            return false;
        }
    }
    setTextMatrix(row, col, value);
    // Entering numbers grows the grid: the last row always has one after it to move on to.
    if (editor == gridzqtext && row == rows() - 1) insertRowAt();
    return true;
}

// The value is already in the cell here, so the Valid hook cannot refuse it and its result is not
// used. It runs just for columns that name a Validate hook as well.
void MasterDetailGrid::afterCommit(int row, int col)
{
    const GridCols *c = column(col);
    // A column's Valid hook runs after its Validate hook has passed, for the text and date editors.
    if (c && (m_lastEditor == textEdit || m_lastEditor == gridzqdate) &&
        !c->colValidate.trimmed().isEmpty() && !c->colValid.trimmed().isEmpty()) {
        QString value = textMatrix(row, col);
        runFieldHook(m_ctx, c->colValid, QString(), value, true);
    }
    m_lastEditor = nullptr;
    // In a grid of three columns, an edit in row 1, column 2 goes on to row 2, column 0. On the
    // last row the cursor returns to column 0 of the same row.
    if (col < cols() - 1)
        setCurrent(row, col + 1);
    else
        setCurrent(row < rows() - 1 ? row + 1 : row, 0);
    // The keyboard goes back to the grid, so the next key typed starts an edit in the new cell.
    setFocus();
}

} // namespace drav
