#pragma once

namespace drav {

class MainWindow;

// The menu commands of the item tools: "Item Opening Balan&ce", "Reorder ", "Stoc&k Adjustment" and "Stock
// Ticking".
void registerItemStockCommands(MainWindow &window);

} // namespace drav
