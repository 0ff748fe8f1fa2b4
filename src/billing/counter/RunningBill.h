#pragma once

#include "billing/grid/BillGridColumn.h"
#include "billing/salebill/SaleBillChecks.h"
#include "billing/salebill/SaleBillDraft.h"
#include "billing/salebill/SaleSavePlan.h"
#include "billing/savedbills/BillLock.h"
#include "core/Outcome.h"
#include "core/picklist/LookupCore.h"

#include <QDateTime>
#include <QSize>

namespace drav {

class BillLines;
class Connection;
class HospitalOnce;

// A running bill: a cash sale bill ("SA", bill type Null or "C") that the counter keeps open through the day,
// still marked running and not cancelled. Only such bills are chosen, loaded and saved again at the counter.
QString openRunningBillCondition();
bool isOpenRunningBill(const QString &billNo, Connection *conn = nullptr);
// The bill number chooser: a typed number of an open running bill is taken as stored; any other shows the
// list of open running bills ("Search form") to choose from.
LookupRequest runningBillLookup(const QString &typed, Connection *conn = nullptr);
// When the running bill's row last changed ("lastmod"); invalid when it never was stamped.
QDateTime runningBillStamp(const QString &billNo, Connection *conn = nullptr);

// The counter's item grid: the sale's columns as its settings choose them, where the batch and expiry come
// with the item and the cursor passes them by, without the tax-inclusive working columns, and with the
// hidden mark "IsoldEntry" of rows that came with the saved bill. A line's cursor ends where the sale's does.
BillGridColumns buildRunningBillColumns(QSize screenPixels, Connection *conn = nullptr);

// The checks of OK at the counter, in order: a quantity of 0 with an amount, the items the hospital must
// know, an already posted bill, a discount without a panel, no item, lines with a quantity and no item
// (their rows come back yellow), no ledger, and the stock the bill would leave. The first that fails ends
// them with its refusal in the outcome. A hospital that cannot be reached passes its check over; what says
// why is in the outcome, passed or not. `hosp` is the hospital as this press of OK reaches it, handed on to
// the save so that it is reached and told once; without it the checks reach it afresh.
FinalCheckResult finalCheckRunningBill(const SaleBillDraft &bill, const BillLines &grid, Connection &conn,
                                       HospitalOnce *hosp = nullptr);

// What a running bill's save is told before anything is written.
struct RunningSaveFacts {
    SaleSaveFacts sale; // as a cash sale, running until completed
    bool complete = false;
    bool hasNumber = true;
    bool mayModify = true; // the modify right of sales
    bool mayEdit = true;   // the edit stop, and the lock of an old bill for all but a manager
};

// A running bill's save, decided before anything is written: a refusal, or what the save writes.
struct RunningSavePlan {
    std::optional<Notice> refusal;
    bool hospitalBill = false; // completed: one line of the admitted patient's hospital bill
    bool books = false;        // completed: a cash sale into the linked books
    bool voucher = true;
    bool stopsRunning = false;

    bool writesHospital() const { return hospitalBill || books; }
};

RunningSavePlan planRunningBillSave(const RunningSaveFacts &f);

// Whether the stored running bill `billNo` may be saved again now, by the judge of a stored bill's save (the
// modify right, the edit stop and the lock; RunningSaveFacts' mayModify and mayEdit): what refused it, in the
// counter's words, or none. The save decides by the same, before it writes and again with the bill held; the
// window asks it before its save, since nothing typed can change it.
SaveVerdict runningBillEditRefusal(const QString &billNo, Connection &conn);

enum class RunningSaveResult { Saved, Refused, Stale };

// Saves the whole running bill again, in one transaction: the modify right, the edit stop and the lock are
// checked, and inside the transaction the bill must still be an open running bill whose row changed last at
// `seenStamp` (else Stale: another window saved it since it was loaded, and nothing is written). Then the
// bill's history, its amounts, the item rows with their stock as an edited bill, the heads, the voucher in
// place of the earlier one; with `complete` the bill stops running and, when linked, is posted once into the
// admitted patient's hospital bill and as a cash sale into the linked books. The bill's number, date, party
// and patient are not rewritten. Refusals and failures write nothing and leave their text in the outcome;
// the question about repeated items (once for each item of a line added now that stands on another line too;
// the bill's `keptLines` saved lines are not asked about again) is asked by the form, which calls again with
// `answers`. `hosp`: the hospital as the final checks of this press reached it (a failure they told is not
// told again).
struct RunningBillSave {
    RunningSaveResult result = RunningSaveResult::Refused;
    StoredRefusal storedRefusal = StoredRefusal::None; // refused by the judge with the bill held
    Outcome outcome;
};
RunningBillSave saveRunningBill(SaleBillDraft &bill, bool complete, const QDateTime &seenStamp,
                                Connection *conn = nullptr, const Answers &answers = {},
                                HospitalOnce *hosp = nullptr);

} // namespace drav
