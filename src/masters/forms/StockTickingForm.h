#pragma once

#include "masters/stock/StockTicking.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace drav {

class CellEditor;
class Connection;
class DateBox;
class Grid;

// "Stock Ticking": a physical stock count taken by scanning bar codes (or typing item codes) into a grid,
// one row per scan with quantity 1; Refresh Grid sums repeated items; the count is kept in the database or
// in a separate SQLite file and loaded back; "&Convert to Opening balance" makes it the opening stock.
class StockTickingForm : public QDialog {
    Q_OBJECT
public:
    explicit StockTickingForm(Connection &conn, QWidget *parent = nullptr);

    enum Col { Barcode, Icode, Name, Qty, Rate, ColCount };

    Grid *grid() const { return m_grid; }
    DateBox *dateBox() const { return m_date; }
    QString totalQty() const;
    QString netWorth() const;
    // The counted rows (an item code) in grid order.
    QList<TickLine> lines() const;
    void fillLines(const QList<TickLine> &lines);
    void refreshGrid();
    bool saveToDatabase();
    bool loadFromDatabase();
    bool transferToFile();
    bool loadFromFile();
    bool convert();
    // The file chooser (a file dialog unless replaced); an empty path is a cancelled choice.

private:
    bool lookUp(int row, int col, QString &text);
    void showTotals();

    Connection &m_conn;
    Grid *m_grid = nullptr;
    CellEditor *m_editor = nullptr;
    DateBox *m_date = nullptr;
    QLabel *m_totalQty = nullptr;
    QLabel *m_netWorth = nullptr;
};

// Opens the window (menu "Stock Ticking"): fresh, or loaded from the database or from a chosen file, as the
// user answers.
StockTickingForm *openStockTickingForm(Connection &conn, QWidget *parent = nullptr);

} // namespace drav
