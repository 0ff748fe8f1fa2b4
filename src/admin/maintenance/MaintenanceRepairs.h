#pragma once

#include "core/Outcome.h"

#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// What the special-character repair changed.
struct CharacterRepair {
    int valuesCleaned = 0; // cells whose NUL characters became blanks
    int codesMended = 0;   // code and number cells stored again by the code rule
    int itemsAdded = 0;    // item codes of transactions given a master row
    QStringList notMended; // the codes left as they stand, each with why, in words for the manager
};

// Mends what an older release stored, in one transaction (on a failure nothing is changed):
// - on SQLite, the NUL character becomes a blank in the lines' descriptions and in the columns below
//   (PostgreSQL text cannot hold one);
// - every column that holds an item's or a ledger's code (the masters' own and every one the schema tags as
//   referring to them, codeColumns), a line's batch and the bill numbers of the bills, their lines and
//   heads and the vouchers are stored by the code rule (core/CodeText.h): a line, head or voucher under
//   "CUS1 " joins ledger CUS1's, a bill "CA1 " is found as CA1, a line's item code and batch through the kept
//   figures' home, which makes every kept figure again. A master's code or a bill's number whose mended
//   form another item, ledger or bill of its kind has already is left as it stands, where it is referred to
//   too, and named in `notMended`;
// - the item master gets one row for every item code the lines use and it lacks by that rule (named from a
//   line's description, cut to the name's width, or the code), with the balances its lines give and its
//   batch rows (item_Batch_Detail) kept by the home.
CharacterRepair repairSpecialCharacters(Connection &conn);

// The tables whose duplicate codes the hub removes: "item", "client", "igroup", "pgroup" by their code.
void removeDuplicateCodes(Connection &conn, const QString &table);

// Brings every table to the widths and columns the program defines (what the older "Refresh Databse
// Lengths" did by hand-written column changes). Tells the keys it could not set.
Outcome refreshColumnLengths(Connection &conn);

} // namespace drav
