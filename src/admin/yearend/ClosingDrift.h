#pragma once

#include "core/Outcome.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace drav {

class Connection;

// After a closing, other PCs may still save into the old year: a document dated past the closing day then
// stands only there, and one dated inside the closed year moves the old year's closing away from the new
// year's openings. The old year is never written; the new year, which records the closing that made it, is
// told and can carry the missing documents again.

// Records in the new year's database (inside the closing's transaction) the day the old year `current` was
// closed at, and where that year's database stands.
void recordClosing(Connection &next, const Connection &current, const QDate &closingDay);

// The day `next` was closed at from `current`; none when no closing of that database made it (a fresh
// database, one closed from another year, or one filled another way).
std::optional<QDate> closedFrom(Connection &current, Connection &next);

// A document of the old year as its rows store its key: a bill by its number and code, a voucher by its
// voucher code and code (by the bill's number and code where its lines carry no voucher code).
struct YearDocument {
    QString no;
    QString tc;
    bool byBill = false; // a voucher found by its bill's number
};

// What the old year and the new year closed from it no longer agree on.
struct ClosingDrift {
    QDate closingDay;
    QList<YearDocument> bills;    // dated after the day in the old year, missing from the new
    QList<YearDocument> vouchers; // voucher lines dated after the day in the old year, missing from the new
    QList<YearDocument> clashes; // the new year holds them otherwise: another of the number, or changed since
    QStringList ledgers;         // each ledger whose opening differs from its old closing, in words
    QStringList stock;           // each item and batch whose opening differs from its old closing
    bool missing() const { return !bills.isEmpty() || !vouchers.isEmpty(); }
    bool whole() const { return !missing() && clashes.isEmpty() && ledgers.isEmpty() && stock.isEmpty(); }
    // What the window tells, naming a few of each and their count.
    QString words() const;
};

// Compares the old year with the new year closed from it at `closingDay`: the documents dated after the
// day that the new year lacks, and each ledger's balance and each item and batch's stock at the end of the
// day against the new year's openings.
ClosingDrift closingDrift(Connection &current, Connection &next, const QDate &closingDay);

// Appends to the new year the bills (with their item rows and heads) and the voucher lines it lacks, and,
// where its openings no longer are the old year's closing, replaces its opening stock (of the items the old
// year carries) and its opening balances by what the closing carries now; in one transaction on it, the old
// year held as the closing holds it (its shop-wide stock lock and the books' lock) and the new year's stock
// and books locked against its own PCs; the kept stock and the ledgers' balances of the new year are brought
// to their rows. A document the new year holds is never written again; the old year is only read. Refused
// (AppError) when `next` was not closed from `current`, or when a ledger the openings name is not here.
// `compared` runs once the documents and openings are compared, the locks held: where a test lets another PC
// try to save meanwhile.
struct CarriedAgain {
    int bills = 0;
    int vouchers = 0;
    bool openings = false; // the openings were carried again
    Outcome outcome;
};
CarriedAgain carryAgain(Connection &current, Connection &next,
                        const std::function<void(const QString &)> &progress = {},
                        const std::function<void()> &compared = {});

} // namespace drav
