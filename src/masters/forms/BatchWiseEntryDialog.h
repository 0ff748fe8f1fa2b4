#pragma once

#include "masters/stock/BatchWiseEntry.h"

#include <QDialog>

class QPushButton;

namespace drav {

class CellEditor;
class Connection;
class Grid;

// "Batch Wise Entry": the batches of one item (number, manufacturing and expiry dates, up to three
// quantities). "&Ok" hands back every row with a batch number; "&Cancel" hands back nothing. With automatic
// batch numbers ("syisautobat") "Add" draws the next free number of the counter "BCH" with quantity 1.
class BatchWiseEntryDialog : public QDialog {
    Q_OBJECT
public:
    BatchWiseEntryDialog(Connection &conn, const QString &icode, QWidget *parent = nullptr);

    enum Col { Batch, Mfg, Expiry, Qty, Qty2, Qty3, ColCount };

    Grid *grid() const { return m_grid; }
    // The rows with a batch number, in grid order (what "&Ok" hands back).
    QList<BatchEntry> entries() const;
    // "Add": a new row, numbered from the counter when batch numbers are automatic.
    void addRow();

private:
    bool checkDate(int row, int col, QString &text);

    Connection &m_conn;
    Grid *m_grid = nullptr;
    CellEditor *m_editor = nullptr;
    bool m_auto = false;
};

// Opens the dialog modally for the item; the batches typed, or none after "&Cancel".
QList<BatchEntry> enterBatches(Connection &conn, const QString &icode, QWidget *parent = nullptr);

} // namespace drav
