#pragma once

#include "billing/hospital/HospCancel.h"
#include "core/Outcome.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace drav {

class Connection;

// A saved bill: its number and transaction code, and, where a window loaded it, the stamp it carried then
// (readBillStamp): a cancellation of a bill changed since is refused. Absent: the stamp is not compared.
struct BillKey {
    QString billNo;
    QString tc;
    std::optional<QDateTime> loadedStamp = std::nullopt;
};

// What the cancellation form shows of a saved bill, and what the cancellation decides on.
struct SavedBill {
    QString billNo; // as stored
    QDateTime date;
    double amount = 0; // ramt
    QString partyName;
    QString patNo;
    QString trid;
    bool cancelled = false;
    // Linked with the hospital product: both its transaction id and registration number are given.
    bool linkedWithHospital() const { return !trid.trimmed().isEmpty() && !patNo.trimmed().isEmpty(); }
};

// The saved bill of that number (trailing blanks ignored) and code; nothing when there is none.
std::optional<SavedBill> findSavedBill(const BillKey &key, Connection *conn = nullptr);

// Whether the hospital lets this pharmacy cancel a bill linked with it ("sydravcanbl" in the hospital's own
// settings). A bill that is not linked needs no authorisation. The form has opened the hospital link first
// (and said why when it could not); without it the hospital is out of reach.
enum class HospitalAuthorisation { NotNeeded, Allowed, Unreachable, Refused };
HospitalAuthorisation hospitalCancelAuthorisation(const SavedBill &bill);

enum class CancelOutcome {
    Cancelled,
    NotFound,         // no saved bill of that number and code
    AlreadyCancelled, // also by another PC a moment before
    Refused,          // a locked ledger or the hospital's checks
    Failed,           // a step failed; nothing was changed
};

// How a cancellation ended, and the messages for the form in order (done when the bill was cancelled).
struct BillCancellation {
    CancelOutcome result = CancelOutcome::Failed;
    Outcome outcome;
};

// The message for a bill number that names no saved bill.
QString billNotFoundMessage(const QString &billNo);

// Cancels a saved bill: the bill row, its heads and its item rows keep their former figures in their "Org"
// columns and are zeroed in place (every other column stays as it was), the bill is marked cancelled with
// the server's time and the reason, the stock its rows moved is taken back, and its postings leave the
// accounts (with their amounts taken back from the ledgers). The bill row and its item rows are copied into
// the history first. A bill linked with the hospital product (transaction id and registration number) must
// pass the hospital's checks, and its hospital rows are zeroed in the same go. All of it lands in one
// transaction, or nothing does; with the hospital, the main database commits after the hospital's writes
// succeeded, then the hospital's. A bill under the old-bill lock is refused (managers pass). Every result
// but Cancelled carries its message (a locked ledger's refusal is shown by the ledger check itself); a
// Cancelled bill whose hospital commit failed carries the message that Zu is behind. The cancelling user is
// recorded with the reason. Refused inside, with nothing changed, when the bill was changed, cancelled or
// deleted since the window loaded it (the key's stamp), or when taking its stock back out would leave a batch
// below zero (a purchase whose goods were sold since, a return sold again; batchShortfall). `alsoInside`,
// when given, runs in the same transaction after the rows are cancelled (a document's own follow-ups, e.g.
// releasing what it took); a throw there undoes everything. `hospRecalc`, when given, stands in for the
// hospital bill's recomputation (cancelInHosp).
BillCancellation cancelBill(const BillKey &key, const QString &reason, Connection *conn = nullptr,
                            const std::function<void(Connection &)> &alsoInside = {},
                            const ServiceChargeRecalc &hospRecalc = {});

} // namespace drav
