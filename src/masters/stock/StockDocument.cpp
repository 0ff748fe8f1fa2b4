#include "masters/stock/StockDocument.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/SeriesLock.h"
#include "core/schema/Schema.h"
#include "core/startup/Prepare.h"
#include "stock/BillItems.h"
#include "stock/StockLocks.h"
#include "stock/StockShortfall.h"

namespace drav {

QString firstDocumentNo(Connection &conn, const QString &tc)
{
    SqlResult q = conn.run(QStringLiteral("select min(billno) from bill where tc = ?"), {tc});
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

QString nextDocumentNo(Connection &conn, const QString &tc, const QString &from, bool forward)
{
    SqlResult q =
        conn.run(forward ? QStringLiteral("select min(billno) from bill where tc = ? and billno > ?")
                         : QStringLiteral("select max(billno) from bill where tc = ? and billno < ?"),
                 {tc, from.trimmed()});
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

QString proposeDocumentNo(Connection &conn, const QString &tc, const QString &first)
{
    SqlResult q = conn.run(QStringLiteral("select max(billno) from bill where tc = ?"), {tc});
    const QString top = q.next() ? toText(q.value(0)).trimmed() : QString();
    if (top.isEmpty()) return first;
    return tryNextCode(top).value_or(QString());
}

DocumentNumber takeDocumentNo(Connection &conn, const QString &tc, const QString &first,
                              const QString &proposed)
{
    lockSeries(conn, tc);
    DocumentNumber n;
    n.billNo = proposed.trimmed();
    SqlResult q = conn.run(QStringLiteral("select count(*) from bill where billno = ?"), {n.billNo});
    const bool taken = q.next() && toNumber(q.value(0)) > 0;
    if (!n.billNo.isEmpty() && !taken) return n;
    n.billNo = proposeDocumentNo(conn, tc, first);
    if (n.billNo.isEmpty()) {
        n.refusal = QStringLiteral("No new number can be generated in series ") + first.left(2);
        return n;
    }
    if (!proposed.trimmed().isEmpty())
        n.note = QStringLiteral("The number ") + proposed.trimmed() +
                 QStringLiteral(" has been taken meanwhile; this entry is saved as ") + n.billNo;
    return n;
}

DocumentState documentState(Connection &conn, const QString &billNo, const QString &tc)
{
    DocumentState s;
    SqlResult q =
        conn.run(QStringLiteral("select CancelBill, OURBILLNO from bill where billno = ? and tc = ?"),
                 {billNo.trimmed(), tc});
    if (!q.next()) return s;
    s.saved = true;
    s.cancelled = toNumber(q.value(0)) == 1;
    s.ourBillNo = toText(q.value(1)).trimmed();
    return s;
}

QString documentNoForSave(Connection &conn, const QString &tc, const QString &first, const QString &shown,
                          bool adding, const QString &what, QString &billNo, QString &note)
{
    billNo = shown.trimmed();
    if (adding) {
        const DocumentNumber n = takeDocumentNo(conn, tc, first, billNo);
        billNo = n.billNo;
        note = n.note;
        return n.refusal;
    }
    lockSeries(conn, tc);
    const DocumentState state = documentState(conn, billNo, tc);
    if (billNo.isEmpty() || !state.saved)
        return QStringLiteral("Please select the ") + what + QStringLiteral(" to be edited");
    if (state.cancelled) return QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Edited");
    if (!state.ourBillNo.isEmpty())
        return QStringLiteral("This ") + what + QStringLiteral(" has been taken into Purchase Bill ") +
               state.ourBillNo + QStringLiteral(", Hence Can Not Be Changed");
    copyBillToHistory(conn, billNo, tc);
    return {};
}

QString documentStockRefusal(Connection &conn, const QString &billNo, const QString &tc, const QString &what,
                             const QList<BillItemRow> &rows)
{
    QStringList items;
    for (const BillItemRow &r : rows)
        items << r.icode;
    lockDocumentStock(conn, billNo, tc, items);
    const std::optional<BatchShortfall> s = batchShortfall(conn, billNo, tc, rows);
    if (!s) return {};
    return what + QStringLiteral(" cannot be saved for ") + QString::number(s->quantity, 'g', 15) +
           QStringLiteral(" in the Item ") + s->icode + QStringLiteral("\r\n") +
           QStringLiteral(" for Batch no ") + s->batch +
           QStringLiteral(" as it will create the negative balance ") + QString::number(s->left, 'g', 15) +
           QStringLiteral("  for this item");
}

QString deleteStockDocument(Connection &conn, const QString &billNo, const QString &tc, const QString &what)
{
    if (!isEditAllowed()) return QStringLiteral("No Editing/Deletion of bill is allowed");
    const QString no = billNo.trimmed();
    Transaction tx(conn);
    lockSeries(conn, tc);
    const DocumentState state = documentState(conn, no, tc);
    if (no.isEmpty() || !state.saved)
        return QStringLiteral("Please select the ") + what + QStringLiteral(" to be deleted");
    if (!state.ourBillNo.isEmpty())
        return QStringLiteral("This ") + what + QStringLiteral(" has been taken into Purchase Bill ") +
               state.ourBillNo + QStringLiteral(", Hence Can Not Be Deleted");
    lockDocumentStock(conn, no, tc);
    if (const std::optional<BatchShortfall> shortfall = batchShortfall(conn, no, tc))
        return removalRefusal(*shortfall, tc, StockRemoval::Delete);
    copyBillToHistory(conn, no, tc);
    copyBilltrToHistory(conn, no, tc);
    deleteBillItems(no, tc, {}, &conn);
    conn.execute(QStringLiteral("delete from bill where billno = ? and tc = ?"), {no, tc});
    tx.commit();
    return {};
}

Outcome cancelStockDocument(Connection &conn, const QString &billNo, const QString &tc, const QString &reason,
                            const std::function<bool(const QString &billNo, const QString &reason)> &cancel)
{
    const QString no = billNo.trimmed();
    const DocumentState state = documentState(conn, no, tc);
    QString refusal;
    if (no.isEmpty() || !state.saved)
        refusal = QStringLiteral("Please select the Bill to be cancelled");
    else if (state.cancelled)
        refusal = QStringLiteral("Bill already Cancelled");
    else if (reason.trimmed().isEmpty())
        refusal = QStringLiteral("Please provide reason for cancellation");
    if (!refusal.isEmpty()) return Outcome::refused(refusal);
    Outcome o;
    if (!cancel(no, reason.trimmed())) return o;
    o.done = true;
    o.tell(QStringLiteral("Bill Cancelled"));
    return o;
}

} // namespace drav
