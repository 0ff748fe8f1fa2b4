#pragma once

#include <QString>

namespace drav {

class PurchaseBill;

// Rate times quantity summed over the lines that have an item: what a discount on the whole bill is spread
// over.
double amountBeforeDiscount(const PurchaseBill &bill);

// Spreads a discount on the whole bill over its item lines as a discount percentage per line, in proportion
// to each line's rate times quantity; every share but the last is rounded to two decimals and the last line
// takes the remainder, so the shares add up to the discount exactly. Lines without an item or with nothing
// to discount keep theirs. Each line's amount is worked out again and copied into its item line; the totals
// follow. Refused (false, nothing changed) when the grid has no discount-percentage column.
bool spreadBillDiscount(PurchaseBill &bill, double discount);

// "Modify Bill Amounts": every line's rate multiplied or divided by the factor ("MULTIPLY BY" or "DIVIDE BY",
// any letter case; any other text changes no figure), its amount and the cells that follow from it worked
// out again, the amount heads scaled alike; the totals follow. False for a factor of 0, with nothing changed.
bool scaleBillAmounts(PurchaseBill &bill, const QString &operation, double factor);

} // namespace drav
