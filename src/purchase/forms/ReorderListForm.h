#pragma once

#include "purchase/orders/ReorderList.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace drav {

class Grid;

// An item the reorder list hands back: what to order at the item's purchase rate.
struct ReorderChoice {
    QString icode;
    QString name;
    double qty = 0;
    double rate = 0;
};

// "Items below Reorder": lists the items under their reorder or minimum level (or all), of every group or
// one; Enter or a double click marks a row, F5 hands the marked items back in list order, Esc leaves.
class ReorderListForm : public QDialog {
    Q_OBJECT
public:
    explicit ReorderListForm(QWidget *parent = nullptr);

    void showList();
    void toggleRow(int row);
    void markAll(bool marked);
    void accept() override;

    Grid *grid() const { return m_grid; }
    // The items handed back by OK, in list order; empty when nothing was marked or the list was left.
    const QList<ReorderChoice> &chosen() const { return m_chosen; }

private:
    QRadioButton *m_allGroups = nullptr;
    QRadioButton *m_oneGroup = nullptr;
    QLineEdit *m_group = nullptr;
    QRadioButton *m_all = nullptr;
    QRadioButton *m_belowMinimum = nullptr;
    Grid *m_grid = nullptr;
    QList<BelowReorderItem> m_rows;
    QList<ReorderChoice> m_chosen;
};

} // namespace drav
