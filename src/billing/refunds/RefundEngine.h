#pragma once

#include "billing/savedbills/BillLock.h"
#include "core/Outcome.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace drav {

class Connection;

// Which refund window a refund belongs to: the indoor patient's (bill column hospsale "R") or the counter
// sale's (hospsale blank).
enum class RefundKind { Ipd, Sale };

// One line of a refund: a line of the sale bill it goes against, with what is given back.
struct RefundLine {
    QString icode;
    QString desc;
    QString batch;
    QDateTime expiry;
    double billedQty = 0; // the sale line's quantity
    double balance = 0;   // what is still open of it when the sale bill was loaded
    double qty = 0;       // returned now
    double rate = 0;
    double discPercent = 0;
    double taxPercent = 0;
    QString againstBill; // the sale bill of the line
};

// A line's amount after its discount, rounded to paise.
double refundLineAmount(const RefundLine &line);
// The line's amount with its tax, rounded to paise.
double refundLineAmountAfterTax(const RefundLine &line);

// A refund as its window holds it when saved.
struct RefundDraft {
    RefundKind kind = RefundKind::Sale;
    bool credit = false; // a credit refund (bill type "R"); else cash ("C")
    bool newRefund = true;
    // A saved refund: its stamp when it was loaded (readBillStamp); the save refuses one changed since.
    std::optional<QDateTime> loadedStamp;
    QString billNo;
    bool billNoTyped = false; // the clerk typed or changed the number: one taken meanwhile is told
    QDateTime date;
    QString partyCode;
    QString partyName;
    QString saleAccount;
    QStringList againstBills; // the sale bills taken into the refund, the first one first
    QString regNo;            // the admitted patient's registration number
    QString patientName;
    QString roomNo;
    QString narration;
    QString taxCategory;
    QString taxForm;
    double taxPercent = 0;
    double discPercent = 0; // of the gross with tax, as the discount box shows it
    double discAmount = 0;  // the discount taken: worked out from the percentage or typed
    double roundOff = 0;
    // A tax amount typed over the one the lines give; it stands until the lines change.
    std::optional<double> typedTax;
    bool creditCard = false;
    QString hospCrNo; // a loaded refund's hospital credit note
    QString hospTrid; // a loaded refund's hospital transaction id
    QList<RefundLine> lines;

    // Totals over the lines that take part (an item code and a quantity above 0).
    double gross() const;
    double taxAmount() const; // the typed amount when there is one
    double discountAmount() const;
    double net() const;
    double totalQty() const;
};

// The discount a percentage gives: that share of the gross with its tax, rounded to paise.
double refundDiscountFor(double percent, double gross, double tax);

// The refund's code and stock direction.
inline const QString kRefundTc = QStringLiteral("ST");

// What the judge of a stored bill's save (`judgeBillSave`) is asked about the refund: its right (the cash
// or credit refund's), the edit stop and a cancellation, in the refund window's words. The window asks it
// when a save key is pressed; the save asks it again inside its transaction.
BillSaveAsk refundSaveAsk(const RefundDraft &r);

// The start of the number series and the sale account a new refund takes from the shop's defaults
// (cash or credit); empty when there are none.
struct RefundDefaults {
    QString series;
    QString saleAccount;
};
RefundDefaults refundDefaults(bool credit, Connection *conn = nullptr);

// The ledger a cash refund paid back by credit card goes to, with its name (the code itself when no ledger
// has it); nothing when the shop's defaults have no row.
struct RefundParty {
    QString code;
    QString name;
};
std::optional<RefundParty> creditCardLedger(Connection *conn = nullptr);

// The number proposed for a new refund in the series; empty (after saying why) when none can be had. With
// the counter system the number is left for the save to draw.
struct RefundNoProposal {
    QString billNo;
    Outcome outcome; // why none could be proposed
};
RefundNoProposal proposeRefundNo(Connection &conn, const QString &series);

// The sale bill a refund of that kind may be made against, loaded as refund lines with what is still open
// of each line (its quantity less what sale returns and other refunds took back of the same item and batch
// against the bill, the refund `refundNo` left out). A number that names no sale bill of the kind, a bill
// of another patient than `regNo` (when given) or one already in `taken` is refused with its message and
// nothing is answered.
struct LoadedSaleBill {
    bool ok = false;
    Outcome outcome; // why the sale bill was refused
    QString partyCode;
    QString partyName;
    QString regNo;
    QString patientName;
    QString roomNo;
    QString taxCategory; // the sale bill's sales tax category and form
    QString taxForm;
    QList<RefundLine> lines;
};
LoadedSaleBill loadSaleBillForRefund(const QString &saleBillNo, RefundKind kind, const QString &regNo,
                                     const QStringList &taken, const QString &refundNo,
                                     Connection *conn = nullptr);

// The check of a returned quantity as it is typed: never above the line's billed quantity.
Outcome refundQtyWithinBilled(const RefundLine &line, double qty);

// A saved refund of that kind as its window shows it, its lines with what is still open of each; nothing
// found: `newRefund` stays true and the number is empty.
RefundDraft loadRefund(const QString &billNo, RefundKind kind, Connection *conn = nullptr);
// Whether the saved refund of that number is cancelled (its own row only).
bool isRefundCancelled(const QString &billNo, Connection *conn = nullptr);

// What the save answers.
struct RefundSaveResult {
    bool saved = false;
    QString billNo;
    QString hospCrNo;
    QString hospTrid;
    // Saved here, but Zu's commit failed after ours: nothing of the refund is in Zu and it carries no Zu
    // number (the outcome says so); resendRefundToHospital sends it without saving the refund again.
    bool hospitalPending = false;
    Outcome outcome; // what the form shows, in order
    // What of the stored refund refused the save inside its transaction; None otherwise.
    StoredRefusal storedRefusal = StoredRefusal::None;
};

// Saves a refund in one transaction (with the hospital's, when linked): its number (drawn from the counter
// "SRR" or "SRC" when the counter system is on and none is shown, else the shown one confirmed), the history
// of an edited refund, the bill row, the item rows with the stock they bring back, the heads "RO", "STAX"
// and "aform", the voucher (the party credited with the net, the sale account debited with the gross, the
// discount credited to "DISCode", the round-off to "RO", the tax debited to the category's ledger) and, for
// an admitted patient of a linked shop, the hospital credit note or the negative entry on the patient's
// hospital bill. Refusals come before anything is written; a failure rolls everything back and puts back the
// number the refund had. Both leave their text in the outcome, as does a number moved at the save. When
// Zu's commit fails after ours the refund stays saved here (`hospitalPending`).
RefundSaveResult saveRefund(RefundDraft &refund, Connection *conn = nullptr);

// Sends a saved refund's part to Zu again (its credit note or its negative entries) when Zu's commit failed
// after ours: nothing of the pharmacy's is written again but the refund's Zu number. A refund that carries
// a Zu number already is refused. `saved` tells whether Zu now has it; the outcome carries every failure.
RefundSaveResult resendRefundToHospital(const RefundDraft &refund);

// The "0 quantity but amount" check of OK and Save & Print: the first line with no billed quantity but an
// amount is named and the answer is false.
Outcome refundLinesHaveQuantities(const RefundDraft &refund);

// Cancels a saved refund with the reason: refused while it is linked with the hospital ("CAN'T Cancel
// LINKED WITH ZU"); otherwise the bill's cancellation (figures kept in their "Org" columns, stock taken
// back, postings removed, history kept), refused too when the refund was changed since the window loaded it
// with the stamp `loaded` (absent: not compared). True when cancelled; every refusal has been shown.
Outcome cancelRefund(const QString &billNo, const QString &reason, Connection *conn = nullptr,
                     const std::optional<QDateTime> &loaded = std::nullopt);

} // namespace drav
