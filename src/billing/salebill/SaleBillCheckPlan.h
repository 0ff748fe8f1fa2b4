#pragma once

#include <QList>

namespace drav {

// The final checks of a sale bill's OK, in their fixed order. Some read the stock or the hospital; the others
// refuse whenever they apply, so the plan ends with the first of those.
enum class SaleCheck {
    ItemsHeld,               // every line's item still in the master, before any check of its stock
    Rows,                    // line by line: the reorder warning, a quantity of 0 with an amount, the batch
    StockLeft,               // the stock the bill would leave ("syisqtbal")
    HospitalItems,           // the items the hospital must know, when it can be reached
    RunningBillLinked,       // a running bill bound for the patient's hospital bill, when it can be reached
    LinkedWithHospital,      // the bill is in the hospital's database already
    PanelBlank,              // the panel must be filled for this code and kind
    HospitalBillOpen,        // the patient's hospital bill is not being edited nor discharged
    PartPayOnCash,           // a part payment is only made against a credit bill
    PartPayWithoutRegNo,     // ... and names the admitted patient
    PartPayWithoutPatientId, // ... or the outdoor patient
    ReturnWithinBalance,     // a return takes back only what the patient holds ("sysronsamed")
    BillNoBlank,
    TaxCategoryBlank,
    DiscountWithoutPanel, // "syissldipan"
    NoItem,               // no line sells anything
    QuantityWithoutItem,  // lines with a quantity and no item: their rows come back yellow
    PartyBlank,
    SaleAccountBlank,
};

// What the checks are told before any of them runs: the bill as typed, the form's grid and the settings.
struct SaleCheckFacts {
    bool sale = true;        // "SA"
    bool saleReturn = false; // "SR"
    bool newBill = true;
    bool runningBill = false;
    bool cash = true;           // the bill's Cash choice
    bool postingExempt = false; // its kind is kept out of the hospital ("syzucashent", "syzucrdtent")
    bool hasRegNo = false;
    bool hasOutPatient = false;
    bool hasTrid = false;
    bool hasBillNo = true;
    bool hasPanel = false;
    bool hasParty = true;
    bool hasSaleAccount = true;
    bool partPayment = false; // a part payment above zero
    bool taxed = false;       // a sales tax amount above zero
    bool hasTaxCategory = false;
    bool discountedLine = false;      // a line with an item and a discount
    bool anyItemSold = true;          // a line with an item and a quantity
    bool quantityWithoutItem = false; // a line with a quantity and no item
    bool lineWithoutAccount = false;  // a line with an item and no sale account of its own
    // the form and the settings
    bool panelMandatory = false;
    bool useCounters = false;
    bool salesTaxInUse = false;
    bool linked = false;
    bool admittedPatients = false;
    bool hasExpiryColumn = false;
    bool hasDiscountColumn = false;
    bool hasQuantityColumn = true;
    bool reorderWarn = false; // "sywrnrrlvl"
    bool batchValid = false;  // "sysbatvalid"
    bool discountNeedsPanel = false;
    bool returnLimitOn = false;
    bool perItemAccounts = false; // each line may carry its own sale account
};

// The checks that apply to a bill, in order; the row check's choices.
struct SaleChecksPlan {
    QList<SaleCheck> checks;
    bool reorderWarn = false;
    bool batchStock = false; // a sale's lines of items kept by batch need a batch that holds them
    bool expiry = false;     // a sale's lines must not be past their expiry on the bill's date
};

SaleChecksPlan planSaleBillChecks(const SaleCheckFacts &f);

} // namespace drav
