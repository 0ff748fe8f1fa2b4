#pragma once

#include "core/numbering/TxCode.h"
#include "stock/BillItemRow.h"

#include <QList>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// What a registered patient holds of one item batch: issued to the patient less what the patient returned.
struct PatientBatchBalance {
    QString icode;
    QString batch;
    double balance = 0;
};

// The patient's balance per item and batch over the saved item rows of the bills of that registration
// number, by the one stock rule (issues count up, returns down, cancelled rows and other marks nothing),
// leaving out the rows of the bill on the screen (number and code together). Item and batch come trimmed
// and in capitals, each pair once whatever its spellings.
QList<PatientBatchBalance> patientBatchBalances(const QString &patNo, const QString &billNo, TxCode tc,
                                                Connection &conn);

// One of a bill's lines as it moves what the patient holds: issued counts up, given back down.
struct HeldLine {
    QString icode;
    QString batch;
    double qty = 0;
};

// What is done to the bill whose lines `leaving` are.
enum class HeldChange { Save, Delete, Cancel };

// The one rule that a registered patient never gives back more of an item batch than was issued: with the
// bill's saved rows replaced by `leaving` (none for a deletion or cancellation), the patient's net of each
// item batch (issued less returned and refunded) stays at 0 or above. A batch the change leaves as it stood
// or raises is not judged, so an older shortfall refuses nothing else. The refusal in words, or nothing. A
// save judges it inside its transaction, under the stock locks of its items.
std::optional<QString> patientHeldRefusal(const QString &patNo, const QString &billNo, TxCode tc,
                                          const QList<HeldLine> &leaving, HeldChange change,
                                          Connection &conn);

// The same for a saved bill deleted or cancelled: its patient and rows as the database holds them now.
std::optional<QString> removalHeldRefusal(const QString &billNo, TxCode tc, HeldChange change,
                                          Connection &conn);

// A refusal of the rule with the item batch it is about (trimmed, in capitals).
struct HeldRefusal {
    QString message;
    QString icode;
    QString batch;
};
std::optional<HeldRefusal> patientHeldShortfall(const QString &patNo, const QString &billNo, TxCode tc,
                                                const QList<HeldLine> &leaving, HeldChange change,
                                                Connection &conn);

// The same for an edit's save of a stored bill: its rows as the save writes them (their stock marks), for
// the patient it names and, when the edit moved it to another, for the patient the database holds it under.
std::optional<QString> editHeldRefusal(const QString &patNo, const QString &billNo, TxCode tc,
                                       const QList<BillItemRow> &rows, Connection &conn);
std::optional<HeldRefusal> editHeldShortfall(const QString &patNo, const QString &billNo, TxCode tc,
                                             const QList<BillItemRow> &rows, Connection &conn);

} // namespace drav
