#pragma once

#include <QString>

namespace drav {

// Named readers of the settings the program reads most, each beside the code and default it has in the
// catalogue (TunCatalogue*.cpp), so a code is spelt in one place. They read the cache like settingValue.

// "sylinkzu": the hospital product is linked.
bool hospitalLinkOn();
// "syISIPD": in-patient billing through the hospital link.
bool inPatientBillingOn();
// "syitmdetzu": a pharmacy bill's items are saved one by one in the hospital product.
bool itemDetailsInHospital();
// "syischbase": sales are made against challans.
bool challanBasedSales();
// "syisschemed": bills carry schemes.
bool schemesOn();
// "sygnopbalac": the ledger that balances opening balances ("DIFFOPBA" when not set), trimmed.
QString openingBalanceLedger();
// "syspayallw": bill-by-bill payment.
bool billByBillPayment();
// "syslinkorvik": the accounting product is linked.
bool accountingLinkOn();
// "sycurrcomm": amounts grouped in lakhs and crores ("Y", the default) rather than millions.
bool lakhGrouping();
// "syFDate": dates shown in the American order ("A") rather than the British.
bool americanDates();

} // namespace drav
