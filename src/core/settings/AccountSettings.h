#pragma once

#include <QString>

namespace drav {

// Named readers of the accounts, voucher and general settings (catalogue: TunCatalogueAccounts.cpp and
// TunCatalogueGeneral.cpp), each with the catalogue's default (TypedSettings.h); flags are on for "Y" or
// "True" in any case.

// "sylmcrvch": a bill asks before it creates its sale or purchase voucher.
bool askBillVoucher();
// "sylmexcise": ledgers keep excise details.
bool exciseDetails();
// "sylmsubparty": a bill asks for its sub party.
bool subPartyAsked();
// "sylmpralldt": the ledger prints all details.
bool ledgerAllDetails();
// "syvpinarr": every voucher line keeps its own narration.
bool voucherLineNarration();
// "syvpreset": voucher numbers start again each day.
bool dailyVoucherReset();
// "syipublfmt": the purchase bill's print format letter, as stored.
QString purchaseBillFormat();
// "sybilltype": the bill type is saved with the bill.
bool billTypeSaved();
// "sylkallprev": every earlier entry is locked.
bool allPreviousLocked();
// "sypg12inch": text pages are 12 inches long.
bool twelveInchPages();
// "syimsapuac": bills post to each item's own account.
bool itemWiseBillAccounts();
// "syissupplr" (not registered: off unless a row holds it): vouchers require the supplier's details.
bool supplierAsked();

} // namespace drav
