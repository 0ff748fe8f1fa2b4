#pragma once

namespace drav {

class Shell;

// The menu commands of the item tools: "Item Opening Balan&ce", "Reorder ", "Stoc&k Adjustment" and "Stock
// Ticking".
void registerItemStockCommands(Shell &window);

// F5 on the item master ("ITEMMAST") while no item is being edited: a manager gives the shown item a new
// code in "Change Item Code", and the screen shows the item under it.
void installItemCodeChangeKey();

} // namespace drav
