#pragma once

#include <QString>

namespace drav {

class Connection;

// What a bill row is priced for. Empty category and area come from the party's ledger account; an
// empty policy skips the policy discount. The panel is read by getPartyItemRate only.
struct PartyRateQuery {
    QString itemCode;
    QString partyCode;
    QString panelCode;
    bool applyDiscount = true; // cleared: a group discount is handed back in discountOut, not taken off
    QString categoryCode;
    bool suppress = false; // set: rate 0 and discount 0, nothing looked up
    QString areaCode;
    QString policyCode;
};

// The rate of an item for a party: its own non-zero rate, else the area rate or area group discount
// ("sylmareart"), the category rate or category group discount ("sylmaskcatg", with "ALL" rows for
// every category), then the policy discount, on top of the item's sale rate. A discounted rate is
// rounded to a whole number (halves to even) when "SYISRORATE" is yes. discountOut is written only when
// suppressed (0) or when a group discount is found with applyDiscount cleared.
double getPartyRate(const PartyRateQuery &query, double &discountOut, Connection *conn = nullptr);
// The same, except that a panel code decides alone: the panel's rate for the item (getPanelItemRate).
double getPartyItemRate(const PartyRateQuery &query, double &discountOut, Connection *conn = nullptr);

} // namespace drav
