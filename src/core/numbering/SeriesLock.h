#pragma once

#include <QString>

namespace drav {

class Connection;

// Serialises the writers of one number series until the open transaction ends: a PostgreSQL advisory
// transaction lock keyed by the series; on SQLite the IMMEDIATE transaction already holds the write lock.
// Outside a transaction the lock ends with the statement, so what is found then is a proposal only.
void lockSeries(Connection &conn, const QString &series);

} // namespace drav
