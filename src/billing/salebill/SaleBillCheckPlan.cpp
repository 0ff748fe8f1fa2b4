/*
 * Turns the facts gathered about a bill into the ordered list of checks its OK must run, without
 * touching the database. Each check is paired with the condition under which it applies, and the
 * list is cut after the first one that is a refusal by itself. The row check's switches are set
 * apart from that list, straight from the facts.
 */
#include "billing/salebill/SaleBillCheckPlan.h"

#include <utility>

namespace drav {

namespace {

// The checks that need nothing more than the facts: whenever they apply, they refuse.
bool refusesWhenApplies(SaleCheck c)
{
    switch (c) {
    case SaleCheck::ItemsHeld:
    case SaleCheck::Rows:
    case SaleCheck::StockLeft:
    case SaleCheck::HospitalItems:
    case SaleCheck::RunningBillLinked:
    case SaleCheck::HospitalBillOpen:
    case SaleCheck::ReturnWithinBalance:
        return false;
    // A new check that has to read something before it can pass belongs in the cases above; left
    // to this default, it would end the plan and refuse every bill it applies to.
    default:
        return true;
    }
}

} // namespace

SaleChecksPlan planSaleBillChecks(const SaleCheckFacts &f)
{
    SaleChecksPlan p;
    p.reorderWarn = f.reorderWarn;
    p.batchStock = f.sale && f.batchValid;
    p.expiry = f.sale && f.hasExpiryColumn;
    const bool admitted = f.linked && f.admittedPatients && f.hasRegNo;
    // The patient's part of the checks is made for sales and returns of a linked shop only.
    const bool patient = (f.sale || f.saleReturn) && f.linked;
    const bool partPay = patient && f.partPayment;
    // The order decides which refusal the user sees first, since a later check is not reached once
    // one refuses.
    const std::pair<SaleCheck, bool> order[] = {
        {SaleCheck::ItemsHeld, true},
        {SaleCheck::Rows, true},
        {SaleCheck::StockLeft, true},
        {SaleCheck::HospitalItems, admitted},
        {SaleCheck::RunningBillLinked, !f.postingExempt && f.sale && admitted && f.runningBill},
        {SaleCheck::LinkedWithHospital, f.hasTrid},
        {SaleCheck::PanelBlank, f.panelMandatory && !f.hasPanel},
        {SaleCheck::HospitalBillOpen, patient && f.hasRegNo},
        {SaleCheck::PartPayOnCash, partPay && f.cash},
        {SaleCheck::PartPayWithoutRegNo, partPay && f.admittedPatients && !f.hasRegNo},
        {SaleCheck::PartPayWithoutPatientId, partPay && !f.admittedPatients && !f.hasOutPatient},
        {SaleCheck::ReturnWithinBalance, patient && f.hasRegNo && f.saleReturn && f.returnLimitOn},
        // A new bill may go without a number where the counters draw it.
        {SaleCheck::BillNoBlank, !(f.useCounters && f.newBill) && !f.hasBillNo},
        {SaleCheck::TaxCategoryBlank, f.salesTaxInUse && f.taxed && !f.hasTaxCategory},
        {SaleCheck::DiscountWithoutPanel,
         f.sale && f.discountNeedsPanel && !f.hasPanel && f.hasDiscountColumn && f.discountedLine},
        {SaleCheck::NoItem, !f.anyItemSold},
        {SaleCheck::QuantityWithoutItem, f.hasQuantityColumn && f.quantityWithoutItem},
        {SaleCheck::PartyBlank, !f.hasParty},
        {SaleCheck::SaleAccountBlank, !f.hasSaleAccount && (!f.perItemAccounts || f.lineWithoutAccount)},
    };
    // For example, a cash bill with a part payment in a linked shop that also lacks its mandatory
    // panel gets a plan ending at PanelBlank; PartPayOnCash is left out until the panel is filled.
    for (const auto &[check, applies] : order) {
        if (!applies) continue;
        p.checks << check;
        if (refusesWhenApplies(check)) break;
    }
    return p;
}

} // namespace drav
