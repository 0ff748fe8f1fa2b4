#pragma once

#include <QString>

namespace drav {

// Named readers of the sale side's settings (catalogue: TunCatalogueSale.cpp), each with the catalogue's
// default (TypedSettings.h); flags are on for "Y" or "True" in any case.

// "sysmultsel": several batches may be chosen at once in a sale.
bool multipleBatchSelection();
// "syisrndst": the sales tax is rounded off.
bool roundSaleTax();
// "syisrgamt": a sale's gross amount is rounded off.
bool roundSaleGross();
// "syisdiscper": a sale line takes a discount percentage.
bool saleDiscountPercent();
// "sysalshwBal": the patient's balance is shown while billing.
bool patientBalanceShown();
// "syisMRP": sales show the MRP per pack.
bool saleMrpShown();
// "syisPack": sales show the packing.
bool salePackingShown();
// "syisPatTyp": patient types are shown.
bool patientTypeShown();
// "syispaymd": a bill asks its payment mode.
bool askPaymentMode();
// "syspartpay": a sale takes a partial payment.
bool partialPaymentShown();
// "syUseMYExp": expiry dates are kept as month and year.
bool monthYearExpiry();
// "syisalchcr": a sale may change between cash and credit.
bool cashCreditChangeable();
// "syisbilltype": the sale bill's print format letter, as stored.
QString saleBillFormat();
// "syisbunit": the places after the point of a sale bill's units, as stored.
QString saleBillUnits();
// "syiscodefl1": the caption of the batch field, as stored.
QString batchCaption();

} // namespace drav
