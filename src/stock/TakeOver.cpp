/*
 * Answers, from two fixed tables (the kinds of document that can be taken over and the links that
 * record it), whether a document is already held by another. A road that changes a document comes
 * in through takenOverRefusal, a document about to take others over through takeOverRefusal. Both
 * lock the document's rows before they read anything about it, and both return either the
 * refusal's text or nothing. The links are read by one statement per link, built in takerQuery.
 */
#include "stock/TakeOver.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "stock/StockLocks.h"

#include <QMap>

namespace drav {

namespace {

QString text(const char *s)
{
    return QString::fromLatin1(s);
}

// The words of a road that had none of its own: the kind's delete refusal.
QString refusalEnding(const TakenKind &kind, DocumentRoad road)
{
    // A challan's edit has always said so in words of its own.
    if (road == DocumentRoad::Edit && kind.tc == TxCode::ChallanPurchase)
        return QStringLiteral(", Hence Can Not Be Changed");
    // A renumbering or cancellation of a sale bill ends in these words too, since only the
    // challan's edit is told apart.
    return QStringLiteral(", Hence Can Not Be Deleted");
}

// The statement that finds the lowest taker of a link; bound: the taker's code (or the taken one's, for a
// link on the taken row) and the taken number. The table and column come from the program's own table of
// links (takeOverLinks), never from what is typed.
QString takerQuery(const TakeOverLink &l)
{
    // All three statements take their two values in the same order, code then number, so callers
    // can bind one pair whatever the place.
    switch (l.place) {
    case LinkPlace::TakenRow:
        // Gives a row whenever the document is saved, even if nobody has taken it; a blank or NULL
        // column then means untaken.
        return QStringLiteral("SELECT %1 FROM bill WHERE tc = ? AND billno = ?").arg(l.column);
    case LinkPlace::TakerHead:
        // MIN gives one row even when nothing matches, holding NULL. COALESCE keeps a taker whose
        // CancelBill is NULL among the live ones.
        return QStringLiteral("SELECT MIN(billno) FROM %1 WHERE tc = ? AND %2 = ? "
                              "AND COALESCE(CancelBill, 0) <> 1")
            .arg(l.table, l.column);
    case LinkPlace::TakerRows:
        break;
    }
    // The cancellation mark is read from the head row, so the item rows are joined to it by number
    // and code together; by number alone, a bill of another code could lend its mark.
    return QStringLiteral("SELECT MIN(t.billno) FROM %1 t INNER JOIN bill b ON b.billno = t.billno "
                          "AND b.tc = t.tc WHERE t.tc = ? AND t.%2 = ? AND COALESCE(b.CancelBill, 0) <> 1")
        .arg(l.table, l.column);
}

} // namespace

QString documentRoadName(DocumentRoad road)
{
    switch (road) {
    case DocumentRoad::Edit:
        return QStringLiteral("edit");
    case DocumentRoad::Delete:
        return QStringLiteral("delete");
    case DocumentRoad::Cancel:
        return QStringLiteral("cancel");
    case DocumentRoad::Renumber:
        break;
    }
    return QStringLiteral("renumber");
}

const QList<TakenKind> &takenKinds()
{
    using R = DocumentRoad;
    // Built once, on the first call. takenKindOf hands out pointers into this list, so it must
    // stay constant. The purchase order's empty cancelledColumn makes takeOverRefusal read a plain
    // 0 as its mark.
    static const QList<TakenKind> kinds = {
        {TxCode::ChallanPurchase,
         text("Challan"),
         text("bill"),
         text("CancelBill"),
         {R::Edit, R::Delete, R::Cancel}},
        {TxCode::Sale,
         text("Sale Bill"),
         text("bill"),
         text("CancelBill"),
         {R::Edit, R::Delete, R::Cancel, R::Renumber}},
        {TxCode::PurchaseOrder, text("Purchase Order"), text("orderm"), {}, {R::Edit}},
        {TxCode::SaleOrder, text("Indent"), text("orderm"), text("Indentcancel"), {R::Edit, R::Cancel}},
    };
    return kinds;
}

const TakenKind *takenKindOf(TxCode tc)
{
    for (const TakenKind &k : takenKinds())
        if (k.tc == tc) return &k;
    return nullptr;
}

QList<DocumentRoad> documentRoads(TxCode tc)
{
    const TakenKind *kind = takenKindOf(tc);
    return kind ? kind->roads : QList<DocumentRoad>{};
}

const QList<TakeOverLink> &takeOverLinks()
{
    // The order decides which taker is named: a sale bill both refunded and returned is reported
    // as taken by the refund, whose link comes first.
    static const QList<TakeOverLink> links = {
        {TxCode::ChallanPurchase, TxCode::Purchase, text("Purchase Bill"), LinkPlace::TakenRow, text("bill"),
         text("OURBILLNO")},
        {TxCode::Sale, TxCode::SaleRefund, text("Sale Refund"), LinkPlace::TakerRows, text("billtr"),
         text("agnsbill")},
        {TxCode::Sale, TxCode::SaleReturn, text("Sale Return"), LinkPlace::TakerHead, text("bill"),
         text("prvbillno")},
        {TxCode::PurchaseOrder, TxCode::Purchase, text("Purchase Bill"), LinkPlace::TakerRows, text("billtr"),
         text("orderno")},
        {TxCode::SaleOrder, TxCode::Sale, text("Sale Bill"), LinkPlace::TakerRows, text("billtr"),
         text("indentno")},
    };
    return links;
}

// Takes no lock of its own, so the answer lasts only as long as the caller holds the document's
// lock.
std::optional<TakenBy> takenBy(Connection &conn, TxCode tc, const QString &billNo)
{
    const QString no = billNo.trimmed();
    if (no.isEmpty()) return std::nullopt;
    for (const TakeOverLink &l : takeOverLinks()) {
        if (l.taken != tc) continue;
        // A TakenRow link is looked up on the taken document's own row: for a challan the
        // challan's code is bound and the purchase number comes back. For the other places the
        // taker's code is bound, such as the sale refund's for a sale bill.
        const TxCode bound = l.place == LinkPlace::TakenRow ? l.taken : l.taker;
        SqlResult q = conn.run(takerQuery(l), {txCodeText(bound), no});
        // No row, a NULL and a blank all come out as an empty text, and the next link is tried.
        const QString taker = q.next() ? toText(q.value(0)).trimmed() : QString();
        if (!taker.isEmpty()) return TakenBy{l, taker};
    }
    return std::nullopt;
}

std::optional<QString> takenOverRefusal(Connection &conn, TxCode tc, const QString &billNo, DocumentRoad road)
{
    const TakenKind *kind = takenKindOf(tc);
    if (!kind) return std::nullopt;
    const QString code = txCodeText(tc);
    // Must come before takenBy: read without the lock, the document could be taken over between
    // the answer and the change.
    lockBillRows(conn, billNo.trimmed(), code);
    const std::optional<TakenBy> by = takenBy(conn, tc, billNo);
    if (!by) return std::nullopt;
    return QStringLiteral("This ") + kind->what + QStringLiteral(" has been taken into ") +
           by->link.takerWhat + QLatin1Char(' ') + by->takerNo + refusalEnding(*kind, road);
}

std::optional<QString> takeOverRefusal(Connection &conn, TxCode tc, const QString &billNo, TxCode taker,
                                       const QString &takerNo)
{
    const TakenKind *kind = takenKindOf(tc);
    const QString no = billNo.trimmed();
    if (!kind || no.isEmpty()) return std::nullopt;
    const QString code = txCodeText(tc);
    lockBillRows(conn, no, code);
    // A kind with no cancellation mark selects the constant 0, so the statement still tells
    // whether the row exists.
    const QString mark = kind->cancelledColumn.isEmpty() ? QStringLiteral("0") : kind->cancelledColumn;
    SqlResult q = conn.run(
        QStringLiteral("SELECT COALESCE(%1, 0) FROM %2 WHERE billno = ? AND tc = ?").arg(mark, kind->table),
        {no, code});
    const QString named = kind->what + QLatin1Char(' ') + no;
    const bool found = q.next();
    const bool cancelled = found && toNumber(q.value(0)) == 1;
    // Closes this result before the link's statement runs on the same connection.
    q.finish();
    if (cancelled) return named + QStringLiteral(" is cancelled");
    for (const TakeOverLink &l : takeOverLinks()) {
        // Only a link with room for a single taker is judged further. An order or a sale bill is
        // linked from the takers' side, so an earlier taker does not stop another one here.
        if (l.taken != tc || l.taker != taker || l.place != LinkPlace::TakenRow) continue;
        // A link the taken document holds itself needs the document; a number typed on a taker's rows may
        // name none.
        if (!found) return named + QStringLiteral(" is not saved any more");
        SqlResult t = conn.run(takerQuery(l), {code, no});
        const QString other = t.next() ? toText(t.value(0)).trimmed() : QString();
        // Saving the same taker again finds its own number and must pass: with PU7 stored, "pu7 "
        // goes through and PU8 is refused.
        if (!other.isEmpty() && other.compare(takerNo.trimmed(), Qt::CaseInsensitive) != 0)
            return QStringLiteral("This ") + kind->what + QStringLiteral(" has been taken into ") +
                   l.takerWhat + QLatin1Char(' ') + other + QStringLiteral(", Hence Can Not Be Taken");
    }
    return std::nullopt;
}

std::optional<QString> takeOverRefusal(Connection &conn, TxCode tc, const QStringList &billNos, TxCode taker,
                                       const QString &takerNo)
{
    // Numbers with the same stockKey fall together into one entry, which keeps the spelling met
    // last.
    QMap<QString, QString> byKey; // in the order of the locks' keys
    for (const QString &no : billNos)
        if (!no.trimmed().isEmpty()) byKey.insert(stockKey(no), no.trimmed());
    for (const QString &no : std::as_const(byKey))
        if (std::optional<QString> refusal = takeOverRefusal(conn, tc, no, taker, takerNo)) return refusal;
    return std::nullopt;
}

} // namespace drav
