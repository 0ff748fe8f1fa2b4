#pragma once

#include "core/Outcome.h"

#include <QString>

namespace drav {

class Connection;

// What the special-character repair changed.
struct CharacterRepair {
    int valuesCleaned = 0; // cells whose NUL characters became blanks
    int itemsAdded = 0;    // item codes of transactions given a master row
};

// Replaces the NUL character by a blank in the code and description columns of the bills, their lines and
// the vouchers (a line's item code and batch through the kept figures' home, stored trimmed as the stock
// compares them, the figures of their items brought to the mended rows), then gives the item master one row
// for every item code that the lines use and it lacks by the stock's comparison (trimmed, in capitals;
// named from a line's description, cut to the name's width, or the code), with the balances its lines give
// and its batch rows (item_Batch_Detail) kept by the home. One transaction: on a failure nothing is
// changed. PostgreSQL text cannot hold NUL, so there only the missing items are added.
CharacterRepair repairSpecialCharacters(Connection &conn);

// The tables whose duplicate codes the hub removes: "item", "client", "igroup", "pgroup" by their code.
void removeDuplicateCodes(Connection &conn, const QString &table);

// Brings every table to the widths and columns the program defines (what the older "Refresh Databse
// Lengths" did by hand-written column changes). Tells the keys it could not set.
Outcome refreshColumnLengths(Connection &conn);

} // namespace drav
