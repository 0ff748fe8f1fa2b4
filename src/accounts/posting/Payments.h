#pragma once

#include "core/Outcome.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace drav {

class Connection;

// One payment against one bill.
struct BillPayment {
    QString billno;
    QVariant amount;
    QString patno;
    QString patname;
    QString patientCode;
    QString rectno;
    QDateTime payDate;
    QString tc;
};

// What a receipt carries besides its payments.
struct ReceiptDetails {
    QDateTime date; // to the minute
    QString rectno;
    double amount = 0;
    QString paymode;      // a PAYTYPE code: C, B, D, R
    QString ptype;        // the receipt kind
    QString creditLedger; // the payer's account
    QString debitLedger;  // "CASH", "Bank", "CCARD"...
    QString chqno;
    QDateTime chqdt;
    QString bankname;
    QString cardBank;
    QString payer;
    QVariant tendered;
    QVariant refunded;
};

// Saves a receipt in one transaction (nested in the caller's): a paymenttr row per bill paid, the
// drav_Payment row and its two-line "RS" voucher. Any failure leaves nothing written and raises AppError 1122
// "Error in Saving Accounts entry", followed on the next line by the cause's number and message; a refused
// posting passes its Refusal on. Returns what the posting tells while going on.
[[nodiscard]] QList<Notice> addPayments(const QList<BillPayment> &payments, const ReceiptDetails &receipt,
                                        Connection *conn = nullptr);

// Sets a live receipt of one bill to a new amount inside the caller's transaction: its paid-bill row and its
// own row at once (so the receipt's rows are locked before the books), and answers the receipt for its "RS"
// voucher, which the caller posts with its other postings through `postReceiptVoucher`. Nothing, and no
// answer, when the receipt is cancelled or gone, pays more than one bill, has no voucher, or holds that
// amount already.
std::optional<ReceiptDetails> reviseReceiptAmount(const QString &rectno, double amount, Connection &c);

// The receipt's two-line "RS" voucher under its number, in place of the lines it had: the payer's account
// credited, the money's debited.
[[nodiscard]] QList<Notice> postReceiptVoucher(const ReceiptDetails &receipt, Connection &c);

// Refused, with the later receipts listed in its message, when the date is more than five minutes before the
// latest receipt of the usual receipt kinds.
Outcome chkReceiptDate(const QDateTime &date, Connection *conn = nullptr);

// The report engine's empty hook.
void noAction(QString &first, QString &second);

} // namespace drav
