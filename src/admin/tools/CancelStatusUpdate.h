#pragma once

#include "core/Outcome.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// A cancelled sale bill, as the cancellation status list shows it.
struct CancelledBill {
    QDateTime date;
    QString billNo;
    QString patient;
};

// The cancelled sale bills ("SA", CancelBill 1) dated from the first day to the end of the last, by date.
QList<CancelledBill> cancelledSaleBills(const QDate &from, const QDate &to, Connection *conn = nullptr);

struct CancelStatusResult {
    bool refused = false; // the user is no manager: nothing was tried
    Outcome outcome;      // the refusal's message, or what the cancellations told, for the form to show
    int cancelled = 0;    // vouchers cancelled (all or none)
    QStringList failures; // "bill: reason" for each bill that could not be cancelled
    bool ok() const { return !refused && failures.isEmpty(); }
};

// Cancels the accounting product's voucher of each bill on the books connection, in one transaction: any
// failure is listed and rolls every bill back. Only managers may; a user is refused with a message
// in the outcome.
CancelStatusResult updateCancelStatus(const QList<CancelledBill> &bills, Connection &books);

} // namespace drav
