#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;

namespace drav {

class DateBox;
class Grid;
class MonthBox;
class NumberBox;

// One column of an edited grid, in grid column order.
struct CellColumn {
    QString key;         // the column's field name ("icode", "qty", ...); compared ignoring case
    QChar type = u'C';   // 'C' text, 'N' number, 'D' date
    bool enabled = true; // the cell may be edited
    bool stops = true;   // the cursor stops here when it moves on through a row
    bool hidden = false; // a working column: holds values, never edited
};

// Keys a line of a grid cell by cell: a key, Enter or a double click lays the column's editor over the
// current cell (text box, number box with 3 decimals for "qty" and 2 for other numbers, date or month box),
// runs the column's When callback, and on leaving runs its Valid callback, which may replace the text or
// refuse (the editor stays open and the cell keeps its text). An accepted value is written, the row is
// tidied (blank numbers "0", the rate with two decimals, a near expiry yellow) and the cursor moves to the
// next column that takes it; past the last one `rowDone` is raised. F6 removes the current line after the
// question. The grid's fixed row 0 is the caption row; lines start at row 1.
class CellEditor : public QObject {
    Q_OBJECT
public:
    // When: result ignored. Valid: true accepts; it may change `text`.
    using Callback = std::function<bool(int row, int col, QString &text)>;

    CellEditor(Grid &grid, QList<CellColumn> columns, QObject *parent = nullptr);

    void setWhen(Callback when) { m_when = std::move(when); }
    void setValid(Callback valid) { m_valid = std::move(valid); }
    // Month-and-year expiry entry (the month box) instead of full dates.
    void setMonthYearDates(bool on) { m_monthYear = on; }
    // F8 in the text editor (the batch column's look-up); it may change the text.
    void setF8(Callback f8) { m_f8 = std::move(f8); }
    // Enter on a cell whose editor is closed takes the cell as it stands and moves on, in one key (the bill
    // grids); off, it only opens the editor.
    void setEnterMovesOn(bool on) { m_enterMovesOn = on; }
    // A locked bill opens no editor and removes no line.
    void setLocked(bool on) { m_locked = on; }
    // The column whose blank cell keeps the rest of its line closed (-1: none); column 0 unless set.
    void setItemColumn(int col) { m_itemColumn = col; }
    // Number columns edited with three decimals; "qty" unless set.
    void setThreeDecimalKeys(const QStringList &keys) { m_threeDecimalKeys = keys; }
    // The sale grid's tidying after a cell: the rate with two decimals, a near expiry yellow, a found rate
    // passed over. On unless cleared.
    void setSaleTidying(bool on) { m_saleTidying = on; }
    // Asked before an editor opens over a cell; false keeps it closed (the check says why).
    void setOpenCheck(std::function<bool(int row, int col)> check) { m_openCheck = std::move(check); }
    const std::function<bool(int row, int col)> &openCheck() const { return m_openCheck; }
    // Columns the cursor passes over once they hold a value (a number other than 0): what a picker filled in
    // is not stepped through.
    void setPassedWhenFilled(const QStringList &keys) { m_passedWhenFilled = keys; }
    // Cells the cursor passes over on their line whatever they hold (a cell the line's item has no use for).
    void setPassedOver(std::function<bool(int row, int col)> passed) { m_passedOver = std::move(passed); }
    // F6 hands the current line to this instead of the built-in question and emptying.
    void setLineRemover(std::function<void(int row)> remover) { m_lineRemover = std::move(remover); }

    int columnOf(const QString &key) const;
    const QList<CellColumn> &columns() const { return m_columns; }
    // The editor open over the grid, or null.
    QWidget *openEditor() const;
    QLineEdit *textEditor() const { return m_text; }
    NumberBox *numberEditor() const { return m_number; }
    DateBox *dateEditor() const { return m_date; }
    MonthBox *monthEditor() const { return m_month; }

    // Opens the editor over the current cell as the key `keyAscii` asks (13 Enter, 32 a double click, a
    // typed character otherwise); false when the cell takes no editing.
    bool open(int keyAscii);
    // Asks, then empties the current line (numbers "0"), paints it red and moves to the next line.
    void removeCurrentLine();
    // F6's work on the current line: handed to the line remover, or asked and emptied as above.
    void removeLine();

signals:
    // The value was written and the row tidied: the owner works out the line and the totals.
    void rowRefreshed(int row);
    // No column of the row is left to take the cursor: the owner moves on (its Add button).
    void rowDone(int row);
    // A line was removed; its cells are already empty.
    void lineRemoved(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool commit(int row, int col, QWidget *editor);
    void afterCommit(int row, int col);
    bool takesCursor(int row, int col) const;
    QString cell(int row, const QString &key) const;

    Grid &m_grid;
    QList<CellColumn> m_columns;
    Callback m_when;
    Callback m_valid;
    Callback m_f8;
    bool m_monthYear = false;
    bool m_locked = false;
    bool m_enterMovesOn = false;
    int m_itemColumn = 0;
    QStringList m_threeDecimalKeys{QStringLiteral("qty")};
    QStringList m_passedWhenFilled;
    bool m_saleTidying = true;
    std::function<bool(int row, int col)> m_openCheck;
    std::function<bool(int row, int col)> m_passedOver;
    std::function<void(int row)> m_lineRemover;
    QLineEdit *m_text = nullptr;
    NumberBox *m_number = nullptr;
    DateBox *m_date = nullptr;
    MonthBox *m_month = nullptr;
};

} // namespace drav
