#pragma once

#include "core/numbering/TxCode.h"
#include "reports/bills/TextBillParts.h"

#include <QList>
#include <QString>
#include <optional>

namespace drav::billtext {

// What a text layout prints, decided once from the bill's facts before a line is laid out: which columns and
// how wide, which totals, which page breaks. The layouts follow their plan.

// The bill kind's line at the top of the page.
enum class KindLine {
    None,
    Blank, // layout D: a line of spaces (pay mode, bill kind "O")
    SaleReturn,
    PurchaseReturn,
    CashBill,
    CreditBill,
    CashMemo, // layout D: a sale to a party of the "CASH" group, outside pay mode
    CashRefund,
    CreditRefund,
};
QString kindCaption(KindLine line);

// Which of an item row's amounts the amount column and the sub total show (layouts S and C).
enum class AmountBasis { Amount, AfterTax, BeforeDiscount };

// The caption block under the head: printed, or kept as empty lines for stationery that has it.
enum class CaptionBlock { Printed, KeptEmpty };

// Layout D.
enum class TaxCaption { None, CentralSalesTax, Vat, HeadName, Tax };
enum class InputTaxNote { None, Valid, NotValid };
enum class NetBlock {
    Hidden,            // "hideamt": no totals at all
    NetAmount,         // the net between rules
    CashDiscountOffer, // the net with the cash discount for early payment
};

struct FactsD {
    PageLayoutRow pg;
    PrintStyle style;
    std::optional<TxCode> code; // the bill's code as stored; nothing for a code the program does not name
    bool payMode = false;
    QString billType;   // "C" "R" "O"
    QString partyGroup; // the party's sub group, upper case
    QString taxType;    // the bill's tax head's type, upper case; empty without a tax head
    bool taxHead = false;
    bool vat = false;          // "syvatenable"
    bool billTime = false;     // "syshdtime": the bill's date with its time
    QString additionalCaption; // "syimaddfl1"
    QString payableAt;         // "SYPAYABLEAT", in the cash discount offer
    bool validForInputTax = false;
    double cashDiscountPercent = 0;
    bool discountFound = false; // a row carries a discount
    bool freeQtyFound = false;  // a row carries free items
    int itemCodeWidth = 10;
};

struct PlanD {
    bool noRoom = false;          // the description has no room: the compressed style is offered
    QList<PlannedColumn> columns; // every column, width 0 when not printed
    KindLine kindLine = KindLine::None;
    bool kindLineWide = false; // printed wide, in half the page
    TaxCaption taxCaption = TaxCaption::None;
    InputTaxNote inputTax = InputTaxNote::None;
    NetBlock net = NetBlock::NetAmount;
    bool partyAddress = false; // "paddr": the party's three address lines
    bool serialOrder = false;
    bool mrp = false;           // the rate's second line: the MRP
    bool effectiveRate = false; // the balance's second line: the effective rate
    bool freeQtyLine = false;   // the quantity's second line: the free items
    bool rateFromAmount = false;
    int itemsPerPage = 0;    // closes the page after that many items; 0: no limit
    bool padToItems = false; // fills the last page with blank rows up to the item count
    bool grandTotal = false; // "showtotamt"
    bool transport = false;  // the transport details, when the bill has any
    bool narration = false;
    bool amountInWords = false;
};
PlanD planD(const FactsD &f);

// Layout C.
struct FactsC {
    PageLayoutRow pg;
    std::optional<TxCode> code; // the bill's code as stored; nothing for a code the program does not name
    bool payMode = false;
    bool cash = false; // the bill kind "C"
    bool noBreaks = false;
    bool discountFound = false;
    bool billTime = false;  // "syshdtime"
    bool inPatient = false; // in-patient billing: the registration number instead of the patient's ID
};

struct PlanC {
    int pageWidth = 40;
    QString separator;
    QList<PlannedColumn> columns;
    bool manualWidths = false;
    KindLine kindLine = KindLine::None;
    AmountBasis basis = AmountBasis::Amount;
    CaptionBlock captions = CaptionBlock::Printed;
    bool preprint = false;    // empty lines kept where the stationery prints a caption
    bool serialOrder = false; // else by item group; a serial order keeps returned rows
    bool groupFirst = false;  // the item group before the description
    bool rateFromAmount = false;
    int itemsPerPage = 0;
    bool closeByCount = false;
    bool padToItems = false;
    bool amountInWords = false;
    bool eject = true;
};
PlanC planC(const FactsC &f);

// Layouts S and M.
enum class SubTotalText {
    TaxNoteFirst,     // a bill of no sale: the tax head's name (and form) before the sub total
    GrossAndDiscount, // the bill's gross and its discount
    SubTotal,
    SubTotalNoTax, // "SubTotal : " of a bill without a tax head
};
enum class FooterAt { EveryPage, LastPage, None }; // "repfooter" 0, 1, else

struct FactsS {
    PageLayoutRow pg;
    PrintStyle style;
    std::optional<TxCode> code; // the bill's code as stored; nothing for a code the program does not name
    bool payMode = false;
    bool cash = false;
    bool noBreaks = false;
    bool discountFound = false;
    bool taxHead = false;
    bool taxAmount = false; // the bill's tax amount is not 0
    bool billTime = false;  // "syshdtime"
    bool inPatient = false;
    bool showRoom = false; // "sysrshowroom"
};

struct PlanS {
    bool noRoom = false;
    QList<PlannedColumn> columns;
    KindLine kindLine = KindLine::None;
    AmountBasis basis = AmountBasis::Amount;
    bool grossKept = false; // the gross is added up (a sale or its return)
    CaptionBlock captions = CaptionBlock::Printed;
    SubTotalText subTotal = SubTotalText::SubTotal;
    FooterAt footer = FooterAt::EveryPage;
    bool consultant = true; // beside the name, unless the page is 70 wide or less
    bool serialOrder = false;
    bool groupFirst = false;
    bool groupColumn = false;
    bool rateFromAmount = false;
    int itemsPerPage = 0;
    bool closeByCount = false;
    bool holdLastItems = false; // "xitems": the last item is kept with the one before it
    bool padToItems = false;
    bool taxInclusive = false;
    bool amountInWords = false;
};
PlanS planS(const FactsS &f);

} // namespace drav::billtext
