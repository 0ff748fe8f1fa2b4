#include "ui/grid/GridWidths.h"

#include "ui/grid/Grid.h"

#include <algorithm>

namespace drav {

void widenToCells(Grid *grid, int col)
{
    if (!grid || col < 0 || col >= grid->cols() || grid->isColHidden(col) || grid->columnWidth(col) <= 0)
        return;
    // The cells' own measure, as the view lays them out (the rows on view).
    const int wanted = static_cast<const QAbstractItemView *>(grid)->sizeHintForColumn(col);
    grid->setColumnWidth(col, std::max(grid->columnWidth(col), wanted));
}

} // namespace drav
