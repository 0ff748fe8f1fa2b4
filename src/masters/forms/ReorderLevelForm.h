#pragma once

#include "masters/stock/ReorderLevels.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace drav {

class CellEditor;
class Connection;
class Grid;

// "Reorder": the reorder, minimum and maximum levels of one item group's items in a grid. Save commits a
// value still in the cell editor and writes every row in one transaction.
class ReorderLevelForm : public QDialog {
    Q_OBJECT
public:
    explicit ReorderLevelForm(Connection &conn, QWidget *parent = nullptr);

    QLineEdit *groupBox() const { return m_group; }
    Grid *grid() const { return m_grid; }
    // The rows as the grid holds them.
    QList<ReorderRow> rows() const;
    void showGroup();
    bool save();

private:
    Connection &m_conn;
    QLineEdit *m_group = nullptr;
    Grid *m_grid = nullptr;
    CellEditor *m_editor = nullptr;
    QPushButton *m_show = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_exit = nullptr;
};

// Opens the window (menu "Reorder "), under the menu right at run time.
ReorderLevelForm *openReorderLevelForm(Connection &conn, QWidget *parent = nullptr);

} // namespace drav
