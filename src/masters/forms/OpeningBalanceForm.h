#pragma once

#include "masters/stock/OpeningBalance.h"
#include "ui/keyboard/TypedChanges.h"

#include <QDialog>

class QPushButton;

namespace drav {

class CellEditor;
class Connection;
class Grid;

// "Item Opening Balance": the batch-wise opening stock of any number of items in one grid (item code, name,
// batch, expiry, rate per pack, packing, rate per unit, quantity). OK writes every item's lines in one
// save; the grid is emptied only once that save has committed.
class OpeningBalanceForm : public QDialog, public TypedChanges {
    Q_OBJECT
public:
    explicit OpeningBalanceForm(Connection &conn, QWidget *parent = nullptr);

    Grid *grid() const { return m_grid; }
    CellEditor *cellEditor() const { return m_editor; }
    // The grid's lines with an item code, in grid order.
    QList<OpeningBalanceLine> lines() const;
    // Writes the lines into the grid from the row down, over what those rows hold, adding a row per line.
    void fillLines(int row, const QList<OpeningBalanceLine> &lines);
    // "&Batch Wise Entry": the batch-wise entry for the row's item; its batches fill the rows from there.
    void enterBatchesOfRow(int row);
    bool hasTypedChanges() const override;
    bool saveTypedChanges() override;

    // Grid columns.
    enum Col { Code, Name, Batch, Expiry, RatePack, Packing, RateUnit, Qty, BatchFlag, ColCount };

private:
    bool save();
    bool checkItem(int row, QString &text);
    void moveOn(int row);

    Connection &m_conn;
    Grid *m_grid = nullptr;
    CellEditor *m_editor = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_batches = nullptr;
};

// Opens the window over the main window (menu "Item Opening Balan&ce"), under the menu right at run time.
OpeningBalanceForm *openOpeningBalanceForm(Connection &conn, QWidget *parent = nullptr);

} // namespace drav
