#pragma once

#include "core/Outcome.h"
#include "core/numbering/TxCode.h"

#include <QList>
#include <QString>
#include <functional>

namespace drav {

class Connection;
class HospitalCommitFailed;

// The Zu numbers our transaction gave a bill in a linked save.
struct HospitalMarks {
    bool trid = false; // its transaction id (a posting into the patient's hospital bill)
    bool crNo = false; // its credit note number
};

// Zu's commit failed after ours: the bill is saved here, but its marks name nothing in Zu and the vouchers
// Zu's part posted into our linked books (`failure`) stand for nothing either, so both are taken off
// again, together, in a transaction of their own and the bill can be sent once more, drawing Zu's link
// numbers again. Answers what the user is told: what is saved where, Zu's error and, when the marks
// stayed, why.
Notice hospitalBehindNotice(Connection &conn, const QString &billNo, TxCode tc, HospitalMarks marks,
                            const HospitalCommitFailed &failure);

// Zu's part of a saved bill as it was written again: what the postings into the linked books told, and the
// marks it gave the bill.
struct HospitalPart {
    QList<Notice> books;
    HospitalMarks marks;
};

// Sends a saved bill's part to Zu again in a linked save of its own: only a saved bill that carries no Zu
// number yet is sent (one that does is refused with `linkedRefusal`); `write` writes Zu's part on the
// hospital connection it is given, then ours commits and Zu's, and nothing of the pharmacy's is written
// again but the bill's Zu number. When Zu's commit fails again the marks are taken off and the user told.
// `sent` tells whether Zu now has the bill; the outcome carries what the books told, then what Zu told or
// every failure.
struct HospitalResend {
    bool sent = false;
    Outcome outcome;
};
HospitalResend resendToHospital(const QString &billNo, TxCode tc, const Notice &linkedRefusal,
                                const std::function<HospitalPart(Connection &hosp)> &write);

} // namespace drav
