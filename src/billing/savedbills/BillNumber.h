#pragma once

#include "core/Outcome.h"
#include "core/numbering/TxCode.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

namespace drav {

class Connection;

// Whether a bill of transaction code `tc` is saved under the number: both are looked up as given, so the
// caller trims them as its own numbers are kept.
// The text form serves a code the user chose from the stored ones (the renumber tool, the new-number window).
bool billExists(Connection &conn, const QString &billNo, const QString &tc);
inline bool billExists(Connection &conn, const QString &billNo, TxCode tc)
{
    return billExists(conn, billNo, txCodeText(tc));
}

// The number proposed for a new bill of the code in the series (empty: any series). The highest number that
// begins with the series, stepped on; the series followed by "00001" when it has none. A series that is
// used up (all nines) or whose next number is taken is refused: `billNo` empty and `refused` set, and the
// caller says noUniqueBillNoText. The proposal is not reserved: the save confirms it. A next number that
// another computer saved between the two reads is no refusal: the highest is read again and stepped on.
struct BillNoProposal {
    QString billNo;
    bool refused = false;
};
// `first` is the number when the series has none, when it is not the series followed by "00001".
// `passedOver`: the save's own key (provisionalNumber), which its rows carry until the number is drawn.
BillNoProposal proposeBillNo(Connection &conn, TxCode tc, const QString &series, const QString &first = {},
                             const QString &passedOver = {});
// The proposal's rule over its two reads: the highest number of the series now, and whether a number is
// saved.
BillNoProposal nextFreeBillNo(const QString &series, const std::function<QString()> &highestNow,
                              const std::function<bool(const QString &)> &saved, const QString &first = {});
// What the clerk is told when a series gives no new number: "Sorry No unique Billno can be generated. Plase
// set the series".
QString noUniqueBillNoText();

// Confirms the number a new bill was proposed, inside the save's open transaction and under the series'
// lock: a number still free is kept; one another PC saved meanwhile gives way to the next free number of the
// series (`changed`; the caller tells the user with billNoChangedMessage when the clerk typed the number,
// a proposed one moves unasked). A used-up series is refused.
struct BillNoConfirmation {
    QString billNo;
    bool changed = false;
    bool refused = false;
};
BillNoConfirmation confirmBillNo(Connection &conn, TxCode tc, const QString &series, const QString &proposed,
                                 const QString &passedOver = {});
QString billNoChangedMessage(const QString &proposed, const QString &saved);

// The number after the highest bill of the code in the series; empty when there is none or the series is
// used up.
QString nextBillNoOf(Connection &conn, TxCode tc, const QString &series);

// A new bill's rows, written under its save's provisional key, take the number drawn just before the
// commit: the bill row (with `billCols`, what was drawn with the number: the program's own columns and
// values), its item rows and its heads; with `voucherCode`, the voucher posted ahead under the key too
// (postBillVoucherAhead) takes that code and the number. On PostgreSQL, where the number is drawn last.
void numberNewBill(Connection &conn, TxCode tc, const QString &key, const QString &billNo,
                   const QList<QPair<QString, QString>> &billCols = {}, const QString &voucherCode = {});

// Gives a saved bill (old number and transaction code) a new number in bill, billhd, billtr, its own postings
// and the account lines that refer to it by `refno` (lines of the same transaction code, or of the ledgers
// the bill is posted to, so a bill of another code with the same number keeps its references).
// Refused, with its message in the outcome and nothing changed, when the new number is taken for that code,
// is blank, or the old bill does not exist. The updates run in one transaction: an error rolls them all back
// and passes to the caller.
Outcome changeBillNo(Connection &conn, const QString &oldBillNo, const QString &newBillNo, const QString &tc);
// The same, and challan-sale bills ("CS") that pointed at the old number through OURBILLNO follow it.
Outcome renameBillNo(Connection &conn, const QString &oldBillNo, const QString &newBillNo, const QString &tc);
inline Outcome renameBillNo(Connection &conn, const QString &oldBillNo, const QString &newBillNo, TxCode tc)
{
    return renameBillNo(conn, oldBillNo, newBillNo, txCodeText(tc));
}

// Removes a saved bill in one transaction: its item rows and bill row are copied into the history, then the
// bill row, its heads, its item rows (their stock taken back) and its postings (taken back from the ledgers)
// are deleted, with a purchase's or purchase return's cash voucher (`vcodecash`). A posting that touches a
// locked ledger refuses the whole deletion and nothing is deleted (not done; the ledger check has shown its
// message), and so does the old-bill lock for all but managers (its message in the outcome). Refused too,
// inside and with nothing deleted, when the bill was changed, cancelled or deleted since the window loaded it
// with the stamp `loaded` (absent: not compared), and when taking its stock back out would leave a batch
// below zero (batchShortfall). An error rolls everything back and passes to the caller.
Outcome deleteBill(Connection &conn, const QString &billNo, const QString &tc,
                   const std::optional<QDateTime> &loaded = std::nullopt);
inline Outcome deleteBill(Connection &conn, const QString &billNo, TxCode tc,
                          const std::optional<QDateTime> &loaded = std::nullopt)
{
    return deleteBill(conn, billNo, txCodeText(tc), loaded);
}

} // namespace drav
