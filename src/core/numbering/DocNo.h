#pragma once

#include <QDate>
#include <QString>

namespace drav {

class Connection;

// Document numbers of the hospital side, from the rows of the document counter table (prefix + "counter":
// name, value) on the connection given (the shared one when none). The counter row is locked first, inside
// the caller's transaction or one of its own; each number handed out is recorded in prefix + "COUNTERDETAIL".
// The number comes with the value the counter row held before it (`previous`; empty for a daily general
// number, which no counter row gives). Failures raise error 1122 (no counter row, blank number, number
// taken) or 111 (used-up series, no unique number).
struct DrawnDocNo {
    QString number;
    QString previous;
};
DrawnDocNo newDocNo(const QString &kind, Connection *conn = nullptr, const QDate &docDate = {},
                    const QString &serviceGroup = {}, const QString &prefix = {});

// True when no row of prefix + table has the number in the field; else tries the next five numbers, and
// writes the first free one to the kind's counter row. `number` holds the last number tried.
bool ensureFreeDocNo(const QString &kind, QString &number, const QString &table, const QString &field,
                     const QString &prefix = {}, Connection *conn = nullptr);

} // namespace drav
