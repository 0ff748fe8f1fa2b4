#pragma once

#include "reports/stock/GodownStock.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace drav {

class DateBox;
class Grid;

// "Godown Wise Stock" (frmGodwiseStock), to look at: one item's stock in each godown as on a day. Changing
// the date shows that day's stock; F5 or Esc closes the window.
class GodownStockForm : public QWidget {
    Q_OBJECT
public:
    GodownStockForm(const QString &icode, const QDate &asOn, QWidget *parent = nullptr);
    void refresh();

    Grid *grid() const { return m_grid; }
    DateBox *dateBox() const { return m_date; }
    const QList<GodownBalance> &rows() const { return m_rows; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_itemCode;
    DateBox *m_date = nullptr;
    QLabel *m_item = nullptr;
    QLabel *m_dateLabel = nullptr;
    Grid *m_grid = nullptr;
    QList<GodownBalance> m_rows;
};

} // namespace drav
