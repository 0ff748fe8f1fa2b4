#pragma once

#include "accounts/vouchers/JournalVoucher.h"
#include "core/db/Recordset.h"

#include <QList>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// "RCPT": references with a debit balance are open (money received); "PAYMENT": those with a credit balance.
enum class AdjustKind { Receipt, Payment };

// What a caller hands the bill-wise adjustment.
struct AdjustRequest {
    QString acode;
    double total = 0; // the amount to adjust
    AdjustKind kind = AdjustKind::Receipt;
    QString vcode; // the document's key: voucher code, or bill number when `tc` is set
    QString tc;
    QString supplier;
    bool newEntry = true; // a new document has no saved shares to show
    QString newRefNo;     // when not blank, a new-reference row of `newRefAmount`
    double newRefAmount = 0;
};

// One row of the adjustment grid.
struct AdjustRow {
    QString date;       // of the bill of that number, "dd/MMM/yyyy", or blank
    QString refNo;      // as stored
    QString billAmount; // of that bill, or blank
    double balance = 0; // open balance without this document
    double current = 0; // the part of the total put against it
    QString partyBillNo;
    bool newRef = false;
};

// The open references of the party (the document's own shares included), then the new-reference row.
// Builds the list in this connection's TMPBILLTRL, so two PCs never see each other's lists.
QList<AdjustRow> loadAdjustRows(const AdjustRequest &request, Connection *conn = nullptr);

// The on-account reference, "ONACC" right-aligned in the bill-number width.
QString onAccountRef();
// "ONACC" and "ADVANCE" references are always listed and never warned about.
bool isOpenEndedRef(const QString &refNo);

double adjustedSum(const QList<AdjustRow> &rows);
// The adjustment is complete when the shares add up to the total within half a paisa.
bool adjustmentComplete(double total, const QList<AdjustRow> &rows);
// Enter on a row without a share proposes the smaller of its balance and what is still unadjusted.
double proposedShare(const QList<AdjustRow> &rows, int row, double total);
// The warnings of a typed share, empty when none: over the row's balance, then over the total.
QStringList shareWarnings(const QList<AdjustRow> &rows, int row, double amount, double total);
// The confirmed shares: every row with a non-zero share.
QList<RefShare> sharesOf(const QList<AdjustRow> &rows);

// The posting lines of one party under one reference (the reference details window), in database order.
Recordset referenceLines(const QString &acode, const QString &refNo, Connection *conn = nullptr);

// One posting line of a party as the adjustments window lists it; a bill line with a reference carries the
// reference's open balance.
struct PartyLine {
    QDateTime date;
    double amount = 0;
    QString refNo;
    QString vcode;
    QString tc;
    QString narration;
    std::optional<double> refBalance;
};
// The party's receipts (credit lines, `debit` false) or bills (debit lines), by date then voucher code, or by
// reference.
QList<PartyLine> partyLines(const QString &acode, bool debit, bool byDate, Connection *conn = nullptr);

// The warning for a cheque number already recorded on the account in another voucher; nothing when none.
std::optional<QString> chequeWarning(const QString &chequeNo, const QString &acode, const QString &vcode,
                                     Connection *conn = nullptr);

} // namespace drav
