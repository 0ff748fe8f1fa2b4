#pragma once

#include <QString>

namespace drav {

class Recordset;

// Type-ahead: positions a recordset sorted on `field` on a record whose value begins with `typed`, ignoring
// case, by halving the record positions (the same on both database kinds, and blind to quotes in the typed
// text). `count` holds the number of records on entry and the found record's number (from 1) on success.
// With order "ASC" it lands on the first matching record, with any other order on the last.
bool findInRs(const QString &field, QString &typed, int &count, Recordset &rs, const QString &order);
bool findInRs2(const QString &field, QString &typed, int &count, Recordset &rs, const QString &order);

} // namespace drav
