#pragma once

#include "core/Outcome.h"
#include "masters/stock/StockDocument.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace drav {

class Connection;

// One line of a challan: the item received, its batch and rates, quantity and amount.
struct ChallanLine {
    QString icode;
    QString name;
    QString batch;
    QDateTime expiry; // invalid: none
    double rpack = 0;
    double packing = 0;
    double mrp = 0;
    double rate = 0;
    double qty = 0;
    double amt = 0;
};

// A challan as the form holds it: the number (proposed at Add, or the one shown when editing), party,
// supplier's challan number, date and lines.
struct ChallanDraft : StockDocumentHead {
    QString partyName;
    QString partyChallanNo;
    QList<ChallanLine> lines;
};

using ChallanSaveResult = DocumentSaveResult;

// The number Add proposes: "CH0001", then one past the highest saved challan number.
QString proposeChallanNo(Connection &conn);

// The lowest saved challan number, and the next or previous one in text order ("" when there is none).
QString firstChallanNo(Connection &conn);
QString nextChallanNo(Connection &conn, const QString &from, bool forward);

// Saves the challan in one transaction: its bill row (amount: the sum of the lines with an item) and its
// item rows received into stock through the stock posting; an edit takes its old rows back and keeps the
// history. A new challan takes its number under the series lock (another PC's number gives way to the next
// free one; CH9999 is the last). Refused with the message and nothing written: no line with an item, an
// edit of a number not saved, of a cancelled challan, or of one a purchase bill has taken over (OURBILLNO).
ChallanSaveResult saveChallan(const ChallanDraft &draft, Connection &conn);

// Deletes a challan and the stock it brought in, in one transaction with the history kept. Refused (false,
// with the message): editing of saved documents stopped, no challan of that number, or one taken over by a
// purchase bill.
bool deleteChallan(const QString &billNo, Connection &conn, QString *message = nullptr);

// Frees the challans a purchase bill had taken over (their OURBILLNO), so they can be billed again once that
// bill is gone.
void releaseChallans(const QString &purchaseBillNo, Connection &conn);

// A saved challan: number, party, date, cancelled, taken over, lines in stored order; billNo empty when none.
struct SavedChallan {
    QString billNo;
    QString acode;
    QString partyChallanNo;
    QDateTime date;
    bool cancelled = false;
    QString ourBillNo;
    QList<ChallanLine> lines;
};
SavedChallan loadChallan(const QString &billNo, Connection &conn);

// Cancels a challan through the billing area's cancellation, which takes its quantities off the balances;
// refuses a blank number, a cancelled challan and a blank reason with their messages. The cancellation's own
// messages (a failure, say) are in the outcome for the form to show.
Outcome cancelChallan(const QString &billNo, const QString &reason, Connection &conn);

} // namespace drav
