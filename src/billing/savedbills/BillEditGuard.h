#pragma once

#include "core/numbering/TxCode.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// A saved bill's stamp: the last-change time in its `lastmod`, moved on by every save of the bill (invalid
// while no save has stamped it, or when there is no such bill). An edit reads it with the bill it loads.
QDateTime readBillStamp(Connection &conn, const QString &billNo, TxCode tc);

// What an edit finds when it takes the bill inside its own transaction.
struct BillEditLock {
    QString refusal;  // empty: the edit may go on
    QDateTime stored; // the stamp the bill carries now
};

// What a window does to a saved bill it loaded: the refusals say what was not done.
enum class BillChange { Edit, Cancel, Delete };

// Inside an edit's (or a cancellation's, a deletion's) transaction, before it writes anything: takes the
// bill's lock and its row's lock (the bill's place in the lock order: after the numbers, before stock and the
// books), then reads the bill again. Refused, with the text to show, when the bill is gone, cancelled, or
// carries another stamp than the one the window loaded (`loaded` absent: the stamp is not compared).
BillEditLock lockBillForEdit(Connection &conn, const QString &billNo, const QString &tc,
                             const std::optional<QDateTime> &loaded, BillChange change = BillChange::Edit);
inline BillEditLock lockBillForEdit(Connection &conn, const QString &billNo, TxCode tc,
                                    const std::optional<QDateTime> &loaded,
                                    BillChange change = BillChange::Edit)
{
    return lockBillForEdit(conn, billNo, txCodeText(tc), loaded, change);
}

// The stamp an edit writes: the server's time, or a second after the stored one when that is not earlier,
// so a window that loaded the bill before this save always sees that it changed.
QDateTime nextBillStamp(const QDateTime &now, const QDateTime &stored);

} // namespace drav
