/*
 * Keeps purchase challans as a row in bill with their item lines in billtr, both told apart from
 * other documents by the code in kTc. Numbering, saving, deleting and cancelling go through the
 * shared stock document functions, to which the code here hands the challan's own columns, item
 * rows and cancelling step. Loading and releasing query the tables directly. OURBILLNO ties a
 * challan to the purchase bill that took it over, and releasing blanks it. Everything runs on the
 * connection the caller passes in.
 */
#include "purchase/challans/Challan.h"

#include "billing/savedbills/BillCancel.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/RowWriter.h"
#include "core/numbering/SeriesLock.h"
#include "core/schema/Schema.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Prepare.h"
#include "masters/stock/StockDocument.h"
#include "stock/BillItems.h"

namespace drav {

namespace {

constexpr TxCode kTc = TxCode::ChallanPurchase;
const QString kFirst = QStringLiteral("CH0001");

// Party and date come from the draft and are repeated on each row; the rest comes from the line.
// The number goes into both billNo and challanNo, and the two must stay equal.
BillItemRow challanRow(const ChallanDraft &d, const QString &billNo, const ChallanLine &l)
{
    BillItemRow row;
    row.billNo = billNo;
    row.challanNo = billNo;
    row.icode = l.icode.trimmed();
    row.desc = l.name.trimmed();
    row.batchNo = l.batch.trimmed();
    row.expiryDate = l.expiry;
    row.rpack = l.rpack;
    row.packing = l.packing;
    row.mrp = l.mrp;
    row.rate = l.rate;
    row.qty = l.qty;
    row.amt = l.amt;
    row.acode = d.acode.trimmed();
    row.date = d.date;
    row.tc = txCodeText(kTc);
    row.stockMark = QStringLiteral("R");
    return row;
}

} // namespace

QString proposeChallanNo(Connection &conn)
{
    return proposeDocumentNo(conn, kTc, kFirst);
}

QString firstChallanNo(Connection &conn)
{
    return firstDocumentNo(conn, kTc);
}

QString nextChallanNo(Connection &conn, const QString &from, bool forward)
{
    return nextDocumentNo(conn, kTc, from, forward);
}

ChallanSaveResult saveChallan(const ChallanDraft &draft, Connection &conn)
{
    const SettingsAtSave settingsAtSave(conn);
    // The rows are built before the number is known, so they start with an empty one and get it in
    // the callback below.
    QList<BillItemRow> rows;
    double amount = 0;
    for (const ChallanLine &l : draft.lines) {
        // A line without an item code adds neither a row nor its amount: lines of 100, 50 (no
        // code) and 25 give a total of 125.
        if (l.icode.trimmed().isEmpty()) continue;
        amount += l.amt;
        rows << challanRow(draft, {}, l);
    }
    if (rows.isEmpty()) return {.message = QStringLiteral("Please enter at least one item in the challan")};
    return saveStockDocument(conn,
                             {.tc = kTc,
                              .first = kFirst,
                              .what = QStringLiteral("Challan"),
                              .head = draft,
                              .billColumns = {{QStringLiteral("NAME"), draft.partyName.trimmed()},
                                              {QStringLiteral("saleac"), QStringLiteral("Challan")},
                                              {QStringLiteral("PBILLNO"), draft.partyChallanNo.trimmed()},
                                              {QStringLiteral("ramt"), amount},
                                              {QStringLiteral("amt"), amount}},
                              .rows = [&](const QString &billNo) {
                                  // All the rows are renumbered on each call, so a call with
                                  // another number leaves nothing of the earlier one. The lambda
                                  // works on this function's own list by reference, so it must not
                                  // be kept beyond this call.
                                  for (BillItemRow &row : rows)
                                      row.billNo = row.challanNo = billNo;
                                  return rows;
                              }});
}

bool deleteChallan(const QString &billNo, Connection &conn, QString *message)
{
    // An empty text means the challan was deleted. It is copied to message in that case too, which
    // clears whatever the caller had there.
    const QString refusal = deleteStockDocument(conn, billNo, kTc, QStringLiteral("Challan"));
    if (message) *message = refusal;
    return refusal.isEmpty();
}

void releaseChallans(const QString &purchaseBillNo, Connection &conn)
{
    // The test on tc keeps other kinds of document with the same OURBILLNO untouched. No
    // transaction is opened here, so a caller that needs this together with other writes must hold
    // one itself.
    conn.execute(QStringLiteral("update bill set OURBILLNO = ? where tc = ? and OURBILLNO = ?"),
                 {QString(), txCodeText(kTc), purchaseBillNo.trimmed()});
}

SavedChallan loadChallan(const QString &billNo, Connection &conn)
{
    SavedChallan c;
    SqlResult b =
        conn.run(QStringLiteral("select billno, acode, PBILLNO, \"date\", CancelBill, OURBILLNO from bill "
                                "where billno = ? and tc = ?"),
                 {billNo.trimmed(), txCodeText(kTc)});
    // With no bill row the default SavedChallan goes back, and its empty billNo is the caller's
    // sign that nothing was found.
    if (!b.next()) return c;
    c.billNo = toText(b.value(0)).trimmed();
    c.acode = toText(b.value(1)).trimmed();
    c.partyChallanNo = toText(b.value(2)).trimmed();
    c.date = toDateTime(b.value(3));
    c.cancelled = toNumber(b.value(4)) == 1;
    c.ourBillNo = toText(b.value(5)).trimmed();
    // The values below are read by position, so a change to this column list must be matched in
    // the loop. The batch is stored in codefld1.
    SqlResult q = conn.run(
        QStringLiteral("select icode, \"desc\", codefld1, expdt, rpack, packing, MRP, rate, qty, amt "
                       "from billtr where billno = ? and tc = ? order by sno"),
        {c.billNo, txCodeText(kTc)});
    while (q.next()) {
        ChallanLine l;
        l.icode = toText(q.value(0)).trimmed();
        l.name = toText(q.value(1)).trimmed();
        l.batch = toText(q.value(2)).trimmed();
        l.expiry = toDateTime(q.value(3));
        l.rpack = toNumber(q.value(4));
        l.packing = toNumber(q.value(5));
        l.mrp = toNumber(q.value(6));
        l.rate = toNumber(q.value(7));
        l.qty = toNumber(q.value(8));
        l.amt = toNumber(q.value(9));
        c.lines << l;
    }
    return c;
}

Outcome cancelChallan(const QString &billNo, const QString &reason, Connection &conn)
{
    QList<Notice> cancelling;
    // The lambda is the step that does the cancelling. Only the Cancelled result counts as
    // success, and the notices are moved out first so that they survive a failure as well.
    Outcome o = cancelStockDocument(conn, billNo, kTc, reason, [&](const QString &no, const QString &why) {
        BillCancellation cancelled = cancelBill({no, txCodeText(kTc)}, why, &conn);
        cancelling = std::move(cancelled.outcome.notices);
        return cancelled.result == CancelOutcome::Cancelled;
    });
    // What the cancellation itself said comes first, as it was shown while it ran.
    o.notices = cancelling + o.notices;
    return o;
}

} // namespace drav
