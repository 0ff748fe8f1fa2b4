#pragma once

#include <QString>

namespace drav {

class Connection;

// Serialises the writers of one number series until the open transaction ends: a PostgreSQL advisory
// transaction lock keyed by the series; on SQLite the IMMEDIATE transaction already holds the write lock.
// Outside a transaction the lock ends with the statement, so what is found then is a proposal only.
void lockSeries(Connection &conn, const QString &series);

// A key of the calling transaction's own, for the rows a document writes before its number is drawn: the
// series' lock is then taken just before the commit, so the shop's other counters wait on it for the
// number alone. Ten characters (a bill number's width) that no series hands out ("~" and nine of base 36),
// never committed: the number replaces it in the same transaction.
QString provisionalNumber();

} // namespace drav
