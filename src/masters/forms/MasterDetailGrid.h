#pragma once

#include "masters/master/MasterFields.h"
#include "ui/grid/Grid.h"

class QComboBox;
class QLineEdit;

namespace drav {

class Connection;
class MasterContext;
class Recordset;
class DateBox;
class NumberBox;

// The detail grid of a master form (MSHFlexGrid1): one column per grid column definition, a header row,
// and cells edited by laying an editor over them: a text box, a number box, a date box or a list, by the
// column's kind. An edited cell is checked by the column's Validate hook (which may refuse and keep the
// editor open), written into the cell, and the cursor moves on: next column, then column 0 of the next
// row. Nothing here writes to the database; the master's OK hook reads the cells.
class MasterDetailGrid : public Grid {
    Q_OBJECT
public:
    MasterDetailGrid(GridColsList columns, MasterContext &ctx, Connection &conn, QWidget *parent = nullptr);

    // Clears the grid and lays out its header and widths (the column's size, else the rows' field sizes);
    // then writes the rows, one blank data row when there are none. Without rows only the layout and one
    // blank data row.
    void refresh(const Recordset *rows = nullptr);
    // Opens the editor of the current column for the key (32 for a double click); nothing for a column
    // that cannot be edited.
    void editCell(int keyAscii);

    QLineEdit *textEdit = nullptr;
    NumberBox *gridzqtext = nullptr;
    DateBox *gridzqdate = nullptr;
    QComboBox *gridcombo = nullptr;

private:
    bool commitCell(int row, int col, QWidget *editor);
    void afterCommit(int row, int col);
    const GridCols *column(int col) const;

    GridColsList m_columns;
    MasterContext &m_ctx;
    Connection &m_conn;
    QWidget *m_lastEditor = nullptr;
};

} // namespace drav
