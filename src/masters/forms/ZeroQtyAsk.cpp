/*
 * Asks about zero quantities line by line and, on a No, leads the user to the cell concerned,
 * using bringForward to uncover a grid that sits on a tab page.
 */
#include "masters/forms/ZeroQtyAsk.h"

#include "core/Prompt.h"
#include "core/model/GridModel.h"
#include "masters/stock/ZeroQuantity.h"
#include "ui/grid/Grid.h"

#include <QStackedWidget>
#include <QTabWidget>

namespace drav {

void bringForward(QWidget *widget)
{
    for (QWidget *w = widget; w && w->parentWidget(); w = w->parentWidget()) {
        // QTabWidget keeps its pages in an inner QStackedWidget, so a page is recognised by its
        // parent and grandparent.
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabs) tabs->setCurrentWidget(w);
    }
}

bool askZeroQtyLines(ZeroQtyYes &yes, Grid &grid, int qtyCol, const std::function<bool(int line)> &skip)
{
    const int lines = grid.gridModel().rowCount();
    for (std::optional<int> line = yes.firstUnconfirmed(lines, skip); line;
         line = yes.firstUnconfirmed(lines, skip)) {
        if (msgBox(kZeroQtyAsk, MsgButtons::YesNo, Answer::No) != Answer::Yes) {
            bringForward(&grid);
            grid.setCurrent(*line + grid.fixedRows() - 1, qtyCol);
            grid.setFocus(Qt::OtherFocusReason);
            return false;
        }
        yes.confirm(*line);
    }
    return true;
}

} // namespace drav
