/*
 * Numbers, saves, deletes and cancels documents kept as a bill row with item rows in billtr, for
 * the code the caller passes. A save is one transaction in a fixed order: judgement, number under
 * the series lock, rows built for that number, stock check, and then the writes of the bill and
 * its items. Refusals travel back as text, empty meaning go on, and return before the commit so
 * that nothing is kept. Cancelling only checks the document here and leaves the work to the
 * function it is given.
 */
#include "masters/stock/StockDocument.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/RowWriter.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/SeriesLock.h"
#include "core/schema/Schema.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Prepare.h"
#include "stock/BillItems.h"
#include "stock/StockLocks.h"
#include "stock/StockShortfall.h"
#include "stock/TakeOver.h"

#include <optional>

namespace drav {

namespace {

// A code's documents are numbered in one series, keyed by the code.
void lockDocumentSeries(Connection &conn, TxCode tc)
{
    lockSeries(conn, txCodeText(tc));
}

} // namespace

QString firstDocumentNo(Connection &conn, TxCode tc)
{
    SqlResult q = conn.run(QStringLiteral("select min(billno) from bill where tc = ?"), {txCodeText(tc)});
    // An aggregate without grouping gives one row even when no bill matches; its null then reads
    // as empty text.
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

// The comparisons are strict, so the number started from is never returned, and it need not be
// saved itself: from "SZ0005", with 0003 and 0008 saved, forward gives "SZ0008" and back gives
// "SZ0003".
QString nextDocumentNo(Connection &conn, TxCode tc, const QString &from, bool forward)
{
    SqlResult q =
        conn.run(forward ? QStringLiteral("select min(billno) from bill where tc = ? and billno > ?")
                         : QStringLiteral("select max(billno) from bill where tc = ? and billno < ?"),
                 {txCodeText(tc), from.trimmed()});
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

namespace {

// One past the highest saved number of the code, `first` when there is none; none when the series is used
// up (it is never wrapped back to a number a saved document holds).
std::optional<QString> followingDocumentNo(Connection &conn, TxCode tc, const QString &first)
{
    SqlResult q = conn.run(QStringLiteral("select max(billno) from bill where tc = ?"), {txCodeText(tc)});
    const QString top = q.next() ? toText(q.value(0)).trimmed() : QString();
    if (top.isEmpty()) return first;
    const std::optional<QString> next = tryNextCode(top);
    // A following code equal to the highest one also counts as used up, since it would name a bill
    // already saved.
    if (!next || next->trimmed() == top) return std::nullopt;
    return next->trimmed();
}

QString usedUpText(const QString &first)
{
    // The first two characters name the series: "SZ0001" gives "SZ".
    return QStringLiteral("No new number can be generated in series ") + first.left(2);
}

} // namespace

// Only the edit stop is worded here; other refusals keep the judge's own text. With adding true,
// the stop holds a stock adjustment but lets other codes through.
SaveVerdict judgeStockDocumentSave(TxCode tc, bool adding, Connection &conn)
{
    const bool adjustment = tc == TxCode::StockAdjustment;
    SaveCase c;
    c.rules = {.rightsKind = std::nullopt, .editStop = true, .editStopHoldsNew = adjustment};
    c.isNew = adding;
    const StoredRefusal refusal = judgeStoredSave(c, conn);
    if (refusal != StoredRefusal::EditStopped) return judgedVerdict(refusal, {});
    return {refusal, adjustment ? QStringLiteral("No Stock Adjustment is Allowed in the Software.")
                                : QStringLiteral("No Editing/Deletion of bill is allowed")};
}

// Takes no lock and reserves nothing, so two windows may propose the same number; takeDocumentNo
// settles it at the save.
QString proposeDocumentNo(Connection &conn, TxCode tc, const QString &first)
{
    const std::optional<QString> next = followingDocumentNo(conn, tc, first);
    if (!next) throw AppError(ErrExhausted, usedUpText(first));
    return *next;
}

DocumentNumber takeDocumentNo(Connection &conn, TxCode tc, const QString &first, const QString &proposed)
{
    // The lock comes before the count. Otherwise two saves could both find the same number free
    // and both write it.
    lockDocumentSeries(conn, tc);
    DocumentNumber n;
    n.billNo = proposed.trimmed();
    SqlResult q = conn.run(QStringLiteral("select count(*) from bill where billno = ?"), {n.billNo});
    const bool taken = q.next() && toNumber(q.value(0)) > 0;
    // A blank proposal falls through to the next number as a taken one does. If SZ0005 was
    // proposed but has been saved since and is the highest, the document gets SZ0006.
    if (!n.billNo.isEmpty() && !taken) return n;
    n.billNo = followingDocumentNo(conn, tc, first).value_or(QString());
    if (n.billNo.isEmpty()) n.refusal = usedUpText(first);
    return n;
}

DocumentState documentState(Connection &conn, const QString &billNo, TxCode tc)
{
    DocumentState s;
    SqlResult q =
        conn.run(QStringLiteral("select CancelBill, OURBILLNO from bill where billno = ? and tc = ?"),
                 {billNo.trimmed(), txCodeText(tc)});
    if (!q.next()) return s;
    s.saved = true;
    s.cancelled = toNumber(q.value(0)) == 1;
    s.ourBillNo = toText(q.value(1)).trimmed();
    return s;
}

DocumentNumber documentNoForSave(Connection &conn, TxCode tc, const QString &first, const QString &shown,
                                 bool adding, const QString &what)
{
    DocumentNumber n{shown.trimmed(), {}};
    if (adding) return takeDocumentNo(conn, tc, first, n.billNo);
    // An edit locks the series too, before reading the state, so a deletion through
    // deleteStockDocument cannot slip in between this check and the write.
    lockDocumentSeries(conn, tc);
    const DocumentState state = documentState(conn, n.billNo, tc);
    if (n.billNo.isEmpty() || !state.saved)
        n.refusal = QStringLiteral("Please select the ") + what + QStringLiteral(" to be edited");
    else if (state.cancelled)
        n.refusal = QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Edited");
    else if (const std::optional<QString> taken = takenOverRefusal(conn, tc, n.billNo, DocumentRoad::Edit))
        n.refusal = *taken;
    else
        copyBillToHistory(conn, n.billNo, tc);
    return n;
}

QString documentStockRefusal(Connection &conn, const QString &billNo, TxCode tc, const QString &what,
                             const QList<BillItemRow> &rows)
{
    QStringList items;
    for (const BillItemRow &r : rows)
        items << r.icode;
    // The locks are taken before the balances are read, so the figures judged still hold when the
    // rows are written. The items of the new rows are passed because an edit may bring in items
    // the saved rows do not have.
    lockDocumentStock(conn, billNo, tc, items);
    if (QString gone = itemsGoneRefusal(conn, items); !gone.isEmpty()) return gone;
    const std::optional<BatchShortfall> s = batchShortfall(conn, billNo, tc, rows);
    // Fifteen significant digits in 'g' format print 5 as "5" and 2.5 as "2.5", without trailing
    // zeros.
    if (!s) return {};
    return what + QStringLiteral(" cannot be saved for ") + QString::number(s->quantity, 'g', 15) +
           QStringLiteral(" in the Item ") + s->icode + QStringLiteral("\r\n") +
           QStringLiteral(" for Batch no ") + s->batch +
           QStringLiteral(" as it will create the negative balance ") + QString::number(s->left, 'g', 15) +
           QStringLiteral("  for this item");
}

DocumentSaveResult saveStockDocument(Connection &conn, const StockDocumentSave &doc)
{
    const SettingsAtSave settingsAtSave(conn);
    DocumentSaveResult r;
    Transaction tx(conn);
    // Judged again inside: another PC may have stopped editing since OK.
    if (const SaveVerdict judged = judgeStockDocumentSave(doc.tc, doc.head.adding, conn); judged.refused()) {
        r.message = judged.text;
        r.storedRefusal = judged.refusal;
        return r;
    }
    const DocumentNumber number =
        documentNoForSave(conn, doc.tc, doc.first, doc.head.billNo, doc.head.adding, doc.what);
    if (!number.refusal.isEmpty()) {
        r.message = number.refusal;
        return r;
    }
    const QString &billNo = number.billNo;
    const QList<BillItemRow> rows = doc.rows(billNo);
    // An edit that lowers a batch whose goods were used since is refused.
    if (const QString refusal = documentStockRefusal(conn, billNo, doc.tc, doc.what, rows);
        !refusal.isEmpty()) {
        r.message = refusal;
        return r;
    }
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("billno"), billNo);
    addUpdCol(cols, QStringLiteral("acode"), doc.head.acode.trimmed());
    addUpdCol(cols, QStringLiteral("date"), doc.head.date);
    addUpdCol(cols, QStringLiteral("tc"), txCodeText(doc.tc));
    for (const auto &[name, value] : doc.billColumns)
        addUpdCol(cols, name, value);
    // An edit rewrites the existing bill row, found by number and code together; a new document
    // inserts one.
    if (doc.head.adding)
        writeTableRow(QStringLiteral("bill"), WriteMode::Insert, cols, {}, &conn);
    else
        writeTableRow(QStringLiteral("bill"), WriteMode::Update, cols,
                      SqlPart{QStringLiteral("billno = ? and tc = ?"), {billNo, txCodeText(doc.tc)}}, &conn);
    saveBillItems(rows, doc.head.adding, &conn);
    // The result is marked saved only after the commit, so an error thrown before that never
    // reports a saved number.
    tx.commit();
    r.saved = true;
    r.billNo = billNo;
    return r;
}

QString deleteStockDocument(Connection &conn, const QString &billNo, TxCode tc, const QString &what)
{
    if (!isEditAllowed(conn)) return QStringLiteral("No Editing/Deletion of bill is allowed");
    const QString no = billNo.trimmed();
    Transaction tx(conn);
    lockDocumentSeries(conn, tc);
    const DocumentState state = documentState(conn, no, tc);
    if (no.isEmpty() || !state.saved)
        return QStringLiteral("Please select the ") + what + QStringLiteral(" to be deleted");
    if (const std::optional<QString> taken = takenOverRefusal(conn, tc, no, DocumentRoad::Delete))
        return *taken;
    lockDocumentStock(conn, no, tc);
    // Called without rows, this judges taking the saved ones away. If the document received 10 of
    // a batch and 4 were issued since, 6 are left; removing the 10 would leave -4, so the deletion
    // is refused.
    if (const std::optional<BatchShortfall> shortfall = batchShortfall(conn, no, tc))
        return removalRefusal(*shortfall, tc, StockRemoval::Delete);
    // Both copies come before the deletions, while there are still rows to copy.
    copyBillToHistory(conn, no, tc);
    copyBilltrToHistory(conn, no, tc);
    deleteBillItems(no, tc, {}, &conn);
    conn.execute(QStringLiteral("delete from bill where billno = ? and tc = ?"), {no, txCodeText(tc)});
    tx.commit();
    return {};
}

Outcome cancelStockDocument(Connection &conn, const QString &billNo, TxCode tc, const QString &reason,
                            const std::function<bool(const QString &billNo, const QString &reason)> &cancel)
{
    const QString no = billNo.trimmed();
    const DocumentState state = documentState(conn, no, tc);
    QString refusal;
    // The checks run in this order and only the first refusal is told, so a cancelled bill with a
    // blank reason is reported as already cancelled.
    if (no.isEmpty() || !state.saved)
        refusal = QStringLiteral("Please select the Bill to be cancelled");
    else if (state.cancelled)
        refusal = QStringLiteral("Bill already Cancelled");
    else if (reason.trimmed().isEmpty())
        refusal = QStringLiteral("Please provide reason for cancellation");
    if (!refusal.isEmpty()) return Outcome::refused(refusal);
    Outcome o;
    // A false answer returns without a message here, because the canceller has already shown its
    // own.
    if (!cancel(no, reason.trimmed())) return o;
    o.done = true;
    o.tell(QStringLiteral("Bill Cancelled"));
    return o;
}

} // namespace drav
