#pragma once

#include "core/Outcome.h"

#include <QString>

namespace drav {

// An item defined by its group and three sizes in hundredths of an inch (length, breadth, thickness), priced
// by its area in square feet.
struct SizedItemInput {
    QString group;
    double length = 0;
    double breadth = 0;
    double thickness = 0;
    QString area; // the party's area; empty for none
};

// The code and name the group's prefix and postfix give ("GLS" + sizes + "001",
// "CLEAR SHEET(1219x914x127mm)"); both empty when the group is unknown.
struct SizedItemName {
    QString code;
    QString name;
};
SizedItemName sizedItemName(const SizedItemInput &in);

// How the rate was found: the piece's square feet, the square-foot rate and the area rate (whole), the next
// larger stocked item compared (its code and price) and the rate proposed.
struct SizedItemRate {
    double squareFeet = 0;
    double squareFootRate = 0;
    double areaRate = 0;
    QString comparedCode; // empty when no stocked item is larger
    double comparedPrice = 0;
    double rate = 0;
    bool fromLargerItem = false; // the larger item's price was lower and is proposed
};
SizedItemRate sizedItemRate(const SizedItemInput &in);

// The party's area from its ledger.
QString partyArea(const QString &partyCode);

// Saves the item (unless the code exists) and its rate for the area, in one transaction. Refuses, with its
// message in the outcome and nothing written, an empty code, group or size, a code longer than the item
// master holds and a user without the item master's right.
Outcome saveSizedItem(const SizedItemInput &in, const QString &code, const QString &name, double rate);

} // namespace drav
