#pragma once

#include "billing/salebill/SaleHeadChecks.h"
#include "purchase/orders/PendingOrders.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;

namespace drav {

class Grid;

// "Select Pending Orders": the vendor's pending order lines, marked with Enter or a double click (on the
// order number: every line of that order), F7 marks all, F8 clears all, F5 hands back the marked lines,
// Esc closes with nothing chosen.
class PendingOrderPicker : public QDialog {
    Q_OBJECT
public:
    explicit PendingOrderPicker(const QString &vendor, QWidget *parent = nullptr);
    // The marked lines in grid order, once OK was pressed; empty otherwise.
    const QList<PendOrder> &chosen() const { return m_chosen; }
    Grid *grid() const { return m_grid; }
    QString totalText() const;
    // Hands back the marked lines and closes.
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setMark(int row, bool on);
    bool isMarked(int row) const;
    void toggleRow(int row);
    void markOrder(int row);
    void markAll(bool on);

    Grid *m_grid = nullptr;
    QLabel *m_total = nullptr;
    QList<PendingOrderLine> m_lines;
    QList<PendOrder> m_chosen;
};

// Opens the picker modally for the vendor and returns the lines chosen, in grid order (empty after Esc or
// with nothing marked). The purchase bill takes pending order lines through this.
QList<PendOrder> pickPendingOrders(const QString &vendor, QWidget *parent = nullptr);

} // namespace drav
