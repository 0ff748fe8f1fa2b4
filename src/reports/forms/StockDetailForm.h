#pragma once

#include "masters/stock/ItemStockDetail.h"

#include <QDialog>

class QLabel;

namespace drav {

class Grid;

// "Detail stock in hand of <item>" (sihanddeatail): one row per batch (and further code fields) of an item
// with its stock in the units the settings show; batches with no stock in any unit are kept but hidden.
class StockDetailForm : public QDialog {
    Q_OBJECT
public:
    StockDetailForm(const StockDetailRequest &request, const QString &itemName, QWidget *parent = nullptr);
    Grid *grid() const { return m_grid; }
    QLabel *heading() const { return m_heading; }
    const QList<BatchBalance> &lines() const { return m_lines; }

private:
    Grid *m_grid = nullptr;
    QLabel *m_heading = nullptr;
    QList<BatchBalance> m_lines;
};

// Shows the detailed stock of an item modally, leaving out the rows of the bill being keyed (number and
// code).
void showItemStockDetail(const QString &icode, const QDate &asOn, const QString &billNo, const QString &tc,
                         QWidget *parent = nullptr);

} // namespace drav
