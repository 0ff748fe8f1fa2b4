#pragma once

#include <QColor>
#include <QPointer>
#include <QTableView>
#include <functional>

namespace drav {

class GridCellDelegate;
class GridModel;
class Recordset;

// The program's grid: a view over a GridModel, with the flex-grid calls the forms were written for: cell text
// by row and column, fixed rows and columns, widths in twips, per-cell colours and fonts, hidden rows and
// columns, merged equal cells by column, an editor laid over the current cell, and enter/leave-cell and key
// events. Rows and columns count from 0 and include the fixed ones: fixed rows are the model's heading lines
// (shown as one heading), fixed columns are shaded and never current.
class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    // The lines the grid shows (model() is the view's styled face of it).
    GridModel &gridModel() const { return *m_lines; }

    int rows() const;
    void setRows(int rows);
    int cols() const;
    void setCols(int cols);
    int fixedRows() const;
    void setFixedRows(int rows);
    int fixedCols() const;
    void setFixedCols(int cols);
    // Empties every cell, the fixed ones too; the counts stay.
    void clearCells();

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);

    // The current cell. During leaveCell these still name the cell being left.
    int row() const;
    int col() const;
    void setRow(int row);
    void setCol(int col);
    void setCurrent(int row, int col);
    QString text() const { return textMatrix(row(), col()); }
    void setText(const QString &text) { setTextMatrix(row(), col(), text); }
    int topRow() const;
    void setTopRow(int row);
    int leftCol() const;

    // Widths and heights in twips; a width or height of 0 hides the column or row.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);
    bool isColHidden(int col) const { return isColumnHidden(col); }
    void setColHidden(int col, bool hidden) { setColumnHidden(col, hidden); }
    bool isRowHiddenAt(int row) const;
    void setRowHiddenAt(int row, bool hidden);
    Qt::Alignment colAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);

    // Widens each shown column narrower than its heading to the heading's width (hidden columns stay hidden).
    void widenToHeadings();
    // Widens each shown column to its heading and to the widest text of its cells, so nothing shows cut;
    // `narrow` also narrows a column wider than that (a grid that must fit a small screen).
    void widenToContents(bool narrow = false);
    // The width all shown columns take together, in pixels.
    int columnsWidth() const;

    // The current cell's place in the grid, in twips (CellLeft, CellTop, CellWidth, CellHeight).
    QRect cellRectTwips() const;

    QColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor &color);
    void setCellForeColor(int row, int col, const QColor &color);
    bool cellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool bold);
    void setCellFontName(int row, int col, const QString &family);
    // The current cell's colours, as forms set them while moving.
    void setCellBackColor(const QColor &color) { setCellBackColor(row(), col(), color); }
    void setCellForeColor(const QColor &color) { setCellForeColor(row(), col(), color); }

    // Rows added at a position (at the end when -1) or removed; the row numbers include the fixed rows.
    void insertRowAt(int row = -1);
    void removeRowAt(int row);
    void addItem(const QStringList &cells, int row = -1);

    // Redraw off while filling, on again after (merged cells are worked out then).
    void setRedraw(bool on);
    bool redraw() const { return m_redraw; }

    // Equal cells next to each other in a merged column become one; a run also ends where the merged
    // column to its left changes (merging restricted to columns).
    void setMergeCells(bool on);
    void setMergeCol(int col, bool on);
    void refreshMerge();
    // The number of rows the cell spans (1 when it is not merged).
    int mergedRowSpan(int row, int col);

    // Fills the grid from a recordset: one fixed row of field names, then one row per record.
    void bind(const Recordset &rs);

    // The grid's tag, under which its column widths are saved.
    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // In-cell editing: lays the editor over the current cell, fills it from the cell and the key that started
    // the edit (a printable key starts a number box with that key alone, a text box with the cell's text
    // followed by it; Enter, Space or a double-click leave the cell's text; a date box takes the cell's date,
    // today when blank) and gives it the focus. Enter commits (after the editor's field check), Esc cancels;
    // leaving the editor or the cell commits too.
    void startEdit(QWidget *editor, int keyAscii);
    QWidget *activeEditor() const { return m_editor; }
    bool commitEdit();
    void cancelEdit();
    // Writes the editor's value into the cell; by default the editor's text. Return false to keep editing.
    using CommitHandler = std::function<bool(int row, int col, QWidget *editor)>;
    void setCommitHandler(CommitHandler handler) { m_commit = std::move(handler); }

    static int twipsToPixels(int twips);
    static int pixelsToTwips(int pixels);

signals:
    void enterCell();
    void leaveCell();
    // Keys on the grid: keyDown for every key (set handled to stop it), keyPress for the characters that
    // would type (Enter 13, Backspace 8, Space 32 included); the grid never types into a cell itself. Esc
    // not taken by keyDown goes on to the window (its question and close), or closes an open cell editor.
    void keyDown(int key, Qt::KeyboardModifiers modifiers, bool &handled);
    void keyPress(int keyAscii);
    void dblClick();
    void gotFocus();
    void cellEdited(int row, int col);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The model row of a grid row below the fixed ones, -1 for a fixed or absent row.
    int lineOf(int row) const;
    void onCurrentChanged(const QModelIndex &current, const QModelIndex &previous);
    void leave(int lineRow, int col);
    void scheduleMerge();
    void finishEdit();

    GridModel *m_lines = nullptr;
    GridCellDelegate *m_delegate = nullptr;
    QList<bool> m_mergeCol;
    bool m_merge = false;
    bool m_mergeDirty = false;
    bool m_redraw = true;
    int m_leaveRow = -1;
    int m_leaveCol = -1;
    QString m_tag;
    QPointer<QWidget> m_editor;
    int m_editRow = -1;
    int m_editCol = -1;
    CommitHandler m_commit;
};

// Shades every second row from the first ordinary row light grey, up to row 400 unless all rows are asked
// for; the current cell stays.
void shadeGridRows(Grid &grid, bool allRows);

} // namespace drav
