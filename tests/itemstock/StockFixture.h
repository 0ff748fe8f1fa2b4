#pragma once

#include "ItemFixture.h"

#include <QStringList>

// The item master screen with its batch-wise opening grid: rows of batch, expiry, rate per pack, packing,
// MRP and quantity.
class ItemMastScreen : public FakeMaster {
public:
    explicit ItemMastScreen(drav::Connection &conn)
        : FakeMaster(conn, QStringLiteral("ITEMMAST"), QStringLiteral("item"))
    {
    }
    bool hasDetailGrid() const override { return true; }
    int gridRows() const override { return int(grid.size()) + 1; }
    int gridCols() const override { return 6; }
    QString gridCell(int row, int col) const override
    {
        return row >= 1 && row <= grid.size() && col < grid[row - 1].size() ? grid[row - 1][col] : QString();
    }
    void setGridCell(int row, int col, const QString &text) override
    {
        if (row >= 1 && row <= grid.size() && col < grid[row - 1].size()) grid[row - 1][col] = text;
    }

    int subGridRows(const QString &name) const override
    {
        return name == QLatin1String("fgtax") && taxGridShown ? int(taxGrid.size()) + 1 : 0;
    }
    QString subGridCell(const QString &name, int row, int col) const override
    {
        return name == QLatin1String("fgtax") && row >= 1 && row <= taxGrid.size() &&
                       col < taxGrid[row - 1].size()
                   ? taxGrid[row - 1][col]
                   : QString();
    }

    // Fills the screen's fields for an item, adding or editing.
    void item(const QString &code, const QString &batchFlag, double opbal, bool adding);
    // One grid row: batch and quantity, with fixed rate, packing and MRP.
    void batch(const QString &batchNo, double qty, const QString &expiry = {});

    QList<QStringList> grid;
    QList<QStringList> taxGrid; // from date, to date, tax %, surcharge %
    bool taxGridShown = true;
};

class StockTest : public ItemTest {
protected:
    // What the database holds of an item: its row's balances and its stock rows, one text per row.
    QStringList snapshot(const QString &code);
    // A bill of `rows` equal rows of the item, posted with its stock: ri "I" sells, "R" receives.
    void addBillRow(const QString &billNo, const QString &tc, const QString &icode, const QString &batch,
                    double qty, const QString &ri = QStringLiteral("I"), int rows = 1);
    // The item's stock as its rows give it (received less issued, cancelled rows left out).
    double rowsStock(const QString &code);
    // Makes every statement of that kind on the table fail, on either database.
    void failOn(const QString &table, const QString &event);
};
