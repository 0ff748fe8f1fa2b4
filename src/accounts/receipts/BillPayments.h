#pragma once

#include "accounts/posting/Payments.h"
#include "core/Outcome.h"
#include "core/util/Result.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace drav {

class Connection;

// The time ranges the payment window offers, in the order of its list.
enum class PayRange { Today, Yesterday, Week, Specified, Typed };

// A range of bill dates: `from` (inclusive; invalid means no lower bound) up to `until` (exclusive).
struct BillDateRange {
    QDateTime from;
    QDateTime until;
};

// The range of a choice, `today` being the server's date. Every range ends with the whole of its last day.
BillDateRange payRange(PayRange range, const QDate &today, const QDate &first = {}, const QDate &last = {});

// A sale bill not yet fully paid by receipts.
struct UnpaidBill {
    QString billNo;
    QString patNo;
    QString partyName;
    QString ledger;
    QString saleAccount;
    double balance = 0;
};

// The sale bills of the range whose net amount exceeds what receipts paid against them, by bill number.
QList<UnpaidBill> unpaidSaleBills(const BillDateRange &range, Connection *conn = nullptr);

// What the marked bills hand to the receipt entry.
struct PaymentSelection {
    QList<BillPayment> bills;
    QString ledger;
    QStringList payers; // distinct names, trimmed and in capitals, in order
    double total = 0;
};

// The marked bills as one receipt: refused with "Please Select At least one Payment Entry" when none is
// marked, and with "Ledger Code Not Same" unless every bill carries the first bill's non-blank ledger.
Result<PaymentSelection> selectForPayment(const QList<UnpaidBill> &marked);

// The kinds of a receipt, in the order of the entry window's list.
struct PaymentKind {
    const char *caption;
    const char *code;
};
const QList<PaymentKind> &paymentKinds();

// The ledger a payment mode debits: "CASH" for C, "BANK" for B and D, "CCARD" for R; empty for any other.
QString ledgerForMode(const QString &mode);

// A card number is kept only by its last four digits; an authorisation number as typed.
QString cardNumberToKeep(const QString &typed);

// A receipt as typed in the entry window.
struct ReceiptEntry {
    QList<BillPayment> bills; // in list order, each with its open balance as `amount`
    QDateTime payDate;
    double amount = 0;
    QString mode; // a PAYTYPE code
    QString kind; // "PA", "BD", ...
    QString ledger;
    QString chequeNo;
    QDateTime chequeDate;
    QString bank;
    QString payer;
    double tendered = 0;
    double refund = 0;
};

// Spreads the amount over the bills in order, each up to its balance; the last bill takes what remains.
// Empty when the amount is not above 0 or exceeds the bills' balances together.
std::optional<QList<BillPayment>> spreadReceipt(const QList<BillPayment> &bills, double amount);

// A receipt number drawn for a save: empty when there is none, with what says why.
struct ReceiptNumber {
    QString rectno;
    QList<Notice> refusal;
};
// The next receipt number from the counter "REC", inside the caller's transaction; empty when the counter
// gives none (the counter's own message) or the number is taken already, for the caller to show once its
// transaction is over.
ReceiptNumber nextReceiptNo(Connection &c);

// A receipt's save: its number (empty when not saved) and what the form shows.
struct ReceiptSave {
    QString rectno;
    Outcome outcome;
};

// Checks and saves the receipt in one transaction: the number comes from the counter "REC" inside it, so a
// failure leaves neither rows nor a used number. Returns the number, or the refusal for the form to show.
ReceiptSave saveBillReceipt(const ReceiptEntry &entry, Connection *conn = nullptr);

} // namespace drav
