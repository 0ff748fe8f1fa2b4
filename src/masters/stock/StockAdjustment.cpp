/*
 * Fits stock adjustments to the shared stock document routines, handing them the code kTc and, for
 * a save, the first number and a function that turns the draft's lines into item rows. Loading
 * reads bill and billtr directly. Cancelling and picking a batch from the list go through
 * functions kept in static holders, which setBillCanceller and setAdjustmentBatchChooser must have
 * filled by then; an empty holder raises an error at the moment it is needed.
 */
#include "masters/stock/StockAdjustment.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/RowWriter.h"
#include "core/numbering/SeriesLock.h"
#include "core/schema/Schema.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Prepare.h"
#include "core/wiring/Doors.h"
#include "masters/stock/StockDocument.h"
#include "stock/BatchStock.h"
#include "stock/BillItems.h"

namespace drav {

namespace {

constexpr TxCode kTc = TxCode::StockAdjustment;
const QString kFirst = QStringLiteral("SZ0001");

// Party and date belong to the head and are repeated on each row. The R/I mark is trimmed and put
// in upper case, so a typed " r" becomes "R".
BillItemRow adjustmentRow(const AdjustmentDraft &d, const QString &billNo, const AdjustmentLine &l)
{
    BillItemRow row;
    row.icode = l.icode.trimmed();
    row.acode = d.acode.trimmed();
    row.qty = l.qty;
    row.billNo = billNo;
    row.tc = txCodeText(kTc);
    row.stockMark = l.ri.trimmed().toUpper();
    row.date = d.date;
    row.batchNo = l.batch.trimmed();
    row.expiryDate = l.expiry;
    return row;
}

// A function-local static is built on first use, so the holder exists even when code running
// during static initialisation asks for it.
BillCanceller &canceller()
{
    static BillCanceller c;
    return c;
}

} // namespace

QString proposeAdjustmentNo(Connection &conn)
{
    return proposeDocumentNo(conn, kTc, kFirst);
}

AdjustmentSaveResult saveStockAdjustment(const AdjustmentDraft &draft, Connection &conn)
{
    const SettingsAtSave settingsAtSave(conn);
    // Holds pointers into draft.lines, not copies. They stay valid because the rows function below
    // is used while saveStockDocument runs, and the draft outlives that call.
    QList<const AdjustmentLine *> kept;
    for (const AdjustmentLine &l : draft.lines)
        if (!l.removed && !l.icode.trimmed().isEmpty()) kept << &l;
    if (kept.isEmpty()) return {.message = QStringLiteral("Please enter at least one item to adjust")};
    // Only the StockDocumentHead part of the draft is copied into head; the lines reach the save
    // through the rows function, which needs the final number first.
    return saveStockDocument(conn, {.tc = kTc,
                                    .first = kFirst,
                                    .what = QStringLiteral("Stock Adjustment"),
                                    .head = draft,
                                    .rows = [&](const QString &billNo) {
                                        QList<BillItemRow> rows;
                                        for (const AdjustmentLine *l : kept)
                                            rows << adjustmentRow(draft, billNo, *l);
                                        return rows;
                                    }});
}

bool deleteStockAdjustment(const QString &billNo, Connection &conn, QString *message)
{
    // An empty refusal means the deletion was done, so on success the caller's message is cleared
    // as well.
    const QString refusal = deleteStockDocument(conn, billNo, kTc, QStringLiteral("Stock Adjustment"));
    if (message) *message = refusal;
    return refusal.isEmpty();
}

SavedAdjustment loadStockAdjustment(const QString &billNo, Connection &conn)
{
    SavedAdjustment a;
    SqlResult b = conn.run(QStringLiteral("select billno, acode, \"date\", CancelBill from bill "
                                          "where billno = ? and tc = ?"),
                           {billNo.trimmed(), txCodeText(kTc)});
    if (!b.next()) return a;
    a.billNo = toText(b.value(0)).trimmed();
    a.acode = toText(b.value(1)).trimmed();
    a.date = toDateTime(b.value(2));
    a.cancelled = toNumber(b.value(3)) == 1;
    SqlResult q = conn.run(QStringLiteral("select icode, codefld1, expdt, ri, qty from billtr "
                                          "where billno = ? and tc = ? order by sno"),
                           {a.billNo, txCodeText(kTc)});
    while (q.next()) {
        AdjustmentLine l;
        l.icode = toText(q.value(0)).trimmed();
        l.batch = toText(q.value(1)).trimmed();
        l.expiry = toDateTime(q.value(2));
        l.ri = toText(q.value(3)).trimmed();
        l.qty = toNumber(q.value(4));
        a.lines << l;
    }
    return a;
}

QString firstAdjustmentNo(Connection &conn)
{
    return firstDocumentNo(conn, kTc);
}

QString nextAdjustmentNo(const QString &from, bool forward, Connection &conn)
{
    return nextDocumentNo(conn, kTc, from, forward);
}

void setBillCanceller(BillCanceller c)
{
    canceller() = std::move(c);
}

// The constant exists for the call its initialiser makes. The lambda looks into the holder each
// time it is called, so a canceller installed later is seen.
[[maybe_unused]] const bool kBillCancellerDoor =
    declareDoor("BillCanceller", [] { return bool(canceller()); });

Outcome cancelStockAdjustment(const QString &billNo, const QString &reason, Connection &conn)
{
    // The holder is tested inside the callback, after the shared checks: a blank number or reason
    // gets its own refusal even when no canceller is installed.
    return cancelStockDocument(conn, billNo, kTc, reason, [](const QString &no, const QString &why) {
        if (!canceller()) throw AppError(ErrGeneral, QStringLiteral("Cancellation is not available."));
        return canceller()(no, kTc, why);
    });
}

namespace {

AdjustmentBatchChooser &batchChooser()
{
    static AdjustmentBatchChooser chooser;
    return chooser;
}

} // namespace

void setAdjustmentBatchChooser(AdjustmentBatchChooser chooser)
{
    batchChooser() = std::move(chooser);
}

[[maybe_unused]] const bool kAdjustmentBatchChooserDoor =
    declareDoor("AdjustmentBatchChooser", [] { return bool(batchChooser()); });

std::optional<AdjustmentBatch> chooseAdjustmentBatch(const QString &icode, const QString &typedBatch,
                                                     const QString &billNo, Connection &conn)
{
    QList<ItemBatch> batches;
    getBatchStock(batches, icode.trimmed(), {}, billNo.trimmed(), kTc, &conn);
    const QString typed = typedBatch.trimmed();
    // A typed batch is accepted without the chooser only if its balance is above zero. Case and
    // outer spaces are ignored in the match, but the text goes back as typed: "b1" matching a
    // stored "B1" returns "b1" with the expiry of B1.
    for (const ItemBatch &b : std::as_const(batches))
        if (b.bal > 0 && !typed.isEmpty() && b.batchNo.trimmed().compare(typed, Qt::CaseInsensitive) == 0)
            return AdjustmentBatch{typedBatch, b.expiryDate};
    if (!batchChooser()) throw AppError(ErrGeneral, QStringLiteral("The batch list is not available"));
    return batchChooser()(icode.trimmed(), batches);
}

} // namespace drav
