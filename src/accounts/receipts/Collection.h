#pragma once

#include "core/Outcome.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// What the payment collection lists.
struct CollectionFilter {
    QDateTime from;  // inclusive
    QDateTime until; // exclusive
    bool showCancelled = false;
    QStringList users; // empty: every user
};

// The range of the collection window: whole days, or the pickers' times cut to the minute (the last minute
// included) when "Require With Time" is ticked.
CollectionFilter collectionRange(const QDateTime &from, const QDateTime &to, bool withTime);

struct ReceiptBill {
    QString billNo;
    QString patNo;
    QString patName;
    double amount = 0;
};

struct CollectedReceipt {
    QString rectno;
    QDateTime payDate;
    double amount = 0;
    QString user;
    QString payer;
    QList<ReceiptBill> bills;
    QString billList() const; // "B1,B2,B3"
};

struct CreditSaleBill {
    QString billNo;
    QString partyName;
    QDateTime date;
    double amount = 0;
    QString saleAccount;
    QString ledger;
};

struct Collection {
    QList<CollectedReceipt> receipts; // by receipt number, each with its bills by bill number
    double total = 0;                 // each receipt counted once
    QList<CreditSaleBill> creditBills;
    double creditTotal = 0;
};

// The receipts of the range with the bills they paid, and the credit sale bills of the range. Receipts with
// no bill row are not listed.
Collection loadCollection(const CollectionFilter &filter, Connection *conn = nullptr);

// The users a collection may be limited to: those still in use.
QStringList activeUserNames(Connection *conn = nullptr);

// One receipt marked for cancellation with its reason.
struct ReceiptCancellation {
    QString rectno;
    QString reason;
};

// Cancels the receipts in one transaction: each not yet cancelled receipt gets amount 0 with the cancel
// date, user and reason, its bill rows amount 0, and its "RS" postings are removed with their effect on the
// ledger balances. Refused without the voucher cancel right; a refusal or failure anywhere cancels nothing.
// Answers how many receipts were cancelled now (-1 when refused) and the messages for the form.
struct ReceiptCancelling {
    int cancelled = -1;
    Outcome outcome;
};
ReceiptCancelling cancelReceipts(const QList<ReceiptCancellation> &marks, Connection *conn = nullptr);

} // namespace drav
