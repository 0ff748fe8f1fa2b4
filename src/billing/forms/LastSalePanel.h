#pragma once

#include "billing/grid/BillLines.h"
#include "billing/salebill/SaleHeadChecks.h"

#include <QGroupBox>
#include <QList>
#include <functional>

namespace drav {

class Grid;

// The frame "frmLastBill" over a bill: the lines of an item in its latest bill ("gridlastsale": bill number,
// item, date, rate, batch and expiry), so the counter sees which batch went out last and at what rate. It
// never takes the keyboard; the next key typed takes it away and goes on to the box.
class LastSalePanel : public QGroupBox {
    Q_OBJECT
public:
    explicit LastSalePanel(QWidget *form);

    // Rebuilt from scratch each time: the headings and a row per line, or one empty row when there is none;
    // placed over the top of `over`.
    void showLines(const QList<LastSaleLine> &lines, bool monthYearExpiry, const QWidget *over);
    void hidePanel();
    bool isShown() const { return !isHidden(); }
    Grid *grid() const { return m_grid; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_form;
    Grid *m_grid = nullptr;
    unsigned long m_shownAt = 0; // the keys handed on when it was shown
};

// The hooks with the item-code check followed, once it takes an item, by `show` for the row.
CellHookTable withLastSaleShown(CellHookTable hooks, std::function<void(int row)> show);

} // namespace drav
