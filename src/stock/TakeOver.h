#pragma once

#include "core/numbering/TxCode.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace drav {

class Connection;

// The one judge of a document another document has taken over (a challan billed on a purchase, a sale bill a
// return or refund was made against, a purchase order received on a purchase, an indent issued on a sale
// bill): every road that changes the taken document asks it, and every road that takes one over asks it too,
// each inside its own transaction under the taken document's lock, so a take-over and a change made on two
// PCs at once never both pass. The tables below are the program's own list of such documents, their roads
// and their links, for whatever must go through all of them.

// A road that changes a saved document.
enum class DocumentRoad { Edit, Delete, Cancel, Renumber };
QString documentRoadName(DocumentRoad road);

// A kind of document that another may take over: its code, its name in the refusals, the table of its head
// row and that row's cancellation mark (empty: it has none), and every road by which it is changed once
// saved.
struct TakenKind {
    TxCode tc;
    QString what;
    QString table;
    QString cancelledColumn;
    QList<DocumentRoad> roads;
};
const QList<TakenKind> &takenKinds();
// The kind of that code; none when no document takes one of its documents over.
const TakenKind *takenKindOf(TxCode tc);
// The roads of documents of that code that the judge answers (empty: none is ever taken over).
QList<DocumentRoad> documentRoads(TxCode tc);

// Where a taking document names the document it took.
enum class LinkPlace {
    TakenRow,  // the taken document's head row holds the taker's number (a challan's OURBILLNO)
    TakerHead, // the taker's bill row holds the taken number
    TakerRows, // some of the taker's item rows hold it
};

// One way a document of code `taken` is taken over by one of code `taker`: `column` of `table` holds the
// link. A cancelled taker takes nothing over.
struct TakeOverLink {
    TxCode taken;
    TxCode taker;
    QString takerWhat;
    LinkPlace place;
    QString table;
    QString column;
};
const QList<TakeOverLink> &takeOverLinks();

// Who has taken the saved document over: the first link that holds it and the taker's number (the lowest).
struct TakenBy {
    TakeOverLink link;
    QString takerNo;
};
std::optional<TakenBy> takenBy(Connection &conn, TxCode tc, const QString &billNo);

// The refusal of the road on the document when another has taken it over, in the judged kind's words: "This
// Challan has been taken into Purchase Bill PU7, Hence Can Not Be Deleted" (an edit of a challan "..., Hence
// Can Not Be Changed"); nothing when the road may go on. Inside the road's transaction: takes the document's
// lock (lockBillRows) and reads it under it.
std::optional<QString> takenOverRefusal(Connection &conn, TxCode tc, const QString &billNo,
                                        DocumentRoad road);

// The refusal of taking the document over into the taker `takerNo` of code `taker`: it is cancelled ("Sale
// Bill S2 is cancelled"), or, where the document holds its one taker itself (TakenRow), it is no longer
// saved ("Challan CH0009 is not saved any more") or another has taken it ("This Challan has been taken into
// Purchase Bill PU7, Hence Can Not Be Taken"); nothing when it may be taken. Inside the taker's transaction,
// before its stock: takes the document's lock and reads it under it, so a change of the document waits for
// the take-over or finds it.
std::optional<QString> takeOverRefusal(Connection &conn, TxCode tc, const QString &billNo, TxCode taker,
                                       const QString &takerNo);
// The same for every document of that code one taker takes over (blank and repeated numbers left out), their
// locks taken in one order, so two takers of the same documents never wait on each other crosswise. The
// first refusal met, in that order.
std::optional<QString> takeOverRefusal(Connection &conn, TxCode tc, const QStringList &billNos, TxCode taker,
                                       const QString &takerNo);

} // namespace drav
