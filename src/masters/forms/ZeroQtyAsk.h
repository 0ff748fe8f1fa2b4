#pragma once

#include <functional>

class QWidget;

namespace drav {

class Grid;
class ZeroQtyYes;

// The tab pages that hold the widget are made current, outermost last, so that it can take the keyboard.
void bringForward(QWidget *widget);

// OK or Save over a document's lines: each line with an item and a blank or 0 quantity that holds no Yes of
// its own is asked its zero-quantity question, in line order, and Yes is kept for the line. No (the default)
// leaves the document unsaved and puts the keyboard in that line's quantity cell, here in the handler that
// asked (its tab brought forward). True when every such line holds its Yes; `skip` names lines the save
// leaves out (marked removed, saved before).
bool askZeroQtyLines(ZeroQtyYes &yes, Grid &grid, int qtyCol, const std::function<bool(int line)> &skip = {});

} // namespace drav
