#pragma once

#include "reports/stock/OpeningStock.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class DateBox;
class Grid;
class NumberBox;

// "Opening Stock Valuation" (frmopstk): every item's opening quantity valued at the chosen basis; with
// "Ask Rate" the rate is typed in the grid, stored and posted. Row 1 sorts by the column (Enter or a
// double-click), an item row opens its ledger.
class OpeningStockForm : public QWidget {
    Q_OBJECT
public:
    explicit OpeningStockForm(QWidget *parent = nullptr);
    void refresh();
    void applyRange();
    void print(bool preview);
    void activateRow();

    QComboBox *basisList() const { return m_basis; }
    QCheckBox *zeroBox() const { return m_zero; }
    DateBox *rangeBox() const { return m_range; }
    Grid *grid() const { return m_grid; }
    QLineEdit *totalBox() const { return m_total; }
    NumberBox *editor() const { return m_editor; }
    const OpeningStockList &list() const { return m_list; }

private:
    bool commitRate(int row, int col);
    ValuationBasis basis() const;

    QComboBox *m_basis = nullptr;
    QCheckBox *m_zero = nullptr;
    DateBox *m_range = nullptr;
    QLabel *m_asOnLabel = nullptr;
    Grid *m_grid = nullptr;
    QLineEdit *m_total = nullptr;
    NumberBox *m_editor = nullptr;
    ItemListRequest m_request;
    OpeningStockList m_list;
    bool m_threeDecimals = false;
};

} // namespace drav
