#pragma once

#include <QString>

namespace drav {

// Named readers of the item and stock settings (catalogue: TunCatalogueItems.cpp), each with the
// catalogue's default (TypedSettings.h); flags are on for "Y" or "True" in any case.

// "syimmnrate": a rate below the item's minimum is asked about.
bool minimumRateAsked();
// "syimbalfl2", "syimbalfl3": items keep a second and a third balance.
bool secondBalanceShown();
bool thirdBalanceShown();
// "syimblfl2ca": the second balance's caption, as stored.
QString secondBalanceCaption();
// "dntshgrpws": items are not shown group-wise.
bool groupWiseItemsHidden();
// "syshwitmp": the start page pops up the items near expiry.
bool itemExpiryPopUp();
// "syusecontr": documents are numbered by the counter system.
bool counterSystem();
// "syimdecimal", "syimdecqty2": the places after the point of a quantity and of the second quantity, as
// stored.
QString quantityDecimals();
QString secondQuantityDecimals();

} // namespace drav
