#pragma once

namespace drav {

class Grid;

// Widens a shown column narrower than its widest shown cell to that cell (a bill number or a date read off a
// list); a hidden column stays hidden.
void widenToCells(Grid *grid, int col);

} // namespace drav
