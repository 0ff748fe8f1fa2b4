#pragma once

#include "billing/salebill/SaleBillDraft.h"
#include "core/Outcome.h"

#include <QList>
#include <QString>
#include <optional>

namespace drav {

class Connection;
class HospitalOnce;

// Whether saving the bill would drive an item batch below zero: the bill's quantities are summed per item
// and batch (ignoring case and outer blanks) and each sum is held against the batch's stock without this
// bill; an edited bill is judged only where its quantity went up. Only sales are checked, and only while
// "syisqtbal" is yes. The refusal of the first shortage, or nothing.
std::optional<QString> negativeBalanceRefusal(const SaleBillDraft &bill, Connection &conn);

// The stock checks of OK as the save repeats them, inside its transaction under the bill's stock locks
// (another PC may have sold the same batch since OK): a sale line of an item kept by batch that takes more
// than its batch holds ("sysbatvalid"), then negativeBalanceRefusal; what both read is asked once per bill,
// in a few statements whatever its length. The refusal, or nothing.
std::optional<QString> saleStockRefusal(const SaleBillDraft &bill, Connection &conn);

// A line whose price differs from the one the program gave it at its item or batch, by whatever cell (the
// rate, or a packing that derived it; SaleBillDraft::ratesTypedOver), or whose Tax % differs from the one
// the program gave it (SaleBillDraft::taxesTypedOver), is saved only by a user who may change rates now
// (mayChangeRates, read from the database); a rate of 0 may be typed over by anyone, a tax of 0 may not.
// The refusal naming the first such line, or nothing.
std::optional<QString> typedRateRefusal(const SaleBillDraft &bill, Connection &conn);

// What the form knows of its grid and settings that the final checks need.
struct FinalCheckContext {
    bool useCounters = false;      // "syusecontr": a new bill may go without a number
    bool panelMandatory = false;   // the panel must be filled for this code and kind
    bool salesTaxInUse = false;    // "syipstaxreq"
    bool hospitalLinked = false;   // "sylinkzu"
    bool admittedPatients = false; // "syISIPD"
    bool hasExpiryColumn = false;
    bool hasDiscountColumn = false;
    bool hasQuantityColumn = true;
};

// The box of the bill's head, or its grid, that a refusal sends the clerk to; each bill window maps it to its
// own control.
enum class RefusedBox {
    None,
    BillNo,
    Party,
    SaleAccount,
    Panel,
    RegNo,
    PatientId,
    PartPayment,
    TaxCategory,
    Grid,
};

// The answer of the final checks: the rows to paint yellow (grid row numbers, the first line being 1), the
// box to put the focus in, and the reorder warnings gathered for after the save.
struct FinalCheckResult {
    bool passed = false;
    QList<int> yellowRows;
    RefusedBox refusedBox = RefusedBox::None;
    QString refusedColumn;   // a line refused: the cell that mends it (empty: the line's item)
    bool clearRegNo = false; // the hospital refused the registration number: the form clears it
    QString reorderText;
    Outcome outcome; // the refusal the form shows when the checks did not pass
};

inline const QString kBlankSaleAccount = QStringLiteral("Cannot leave the Sale A/c field blank");

// The checks of OK in their fixed order; the first that fails ends them with its refusal in the outcome.
// The checks of a hospital patient are passed over when the hospital cannot be reached; what says why is in
// the outcome, passed or not, before any refusal. `hosp` is the hospital as this press of OK reaches it,
// handed on to the save so that it is reached and told once; without it the checks reach it afresh.
FinalCheckResult finalCheckSaleBill(const SaleBillDraft &bill, const FinalCheckContext &context,
                                    Connection &conn, HospitalOnce *hosp = nullptr);

// Before a save: items typed twice (ignoring case and outer blanks) are asked about, once for every pair in
// order. The outcome asks the next unanswered pair, or stops after a No; nothing when every pair may stay.
std::optional<Outcome> repeatedItemsOutcome(const SaleBillDraft &bill, const Answers &answers);
// A running bill saved again: only the lines added now (those after its `keptLines`) are asked about, once
// for each item that stands on another line of the bill; the saved lines were answered for when they were
// added.
std::optional<Outcome> repeatedAddedItemsOutcome(const SaleBillDraft &bill, const Answers &answers);

} // namespace drav
