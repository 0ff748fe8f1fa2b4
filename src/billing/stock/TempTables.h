#pragma once

#include <QString>
#include <QStringList>

namespace drav {

class Connection;
struct TableDef;

// A work table of one connection: registered once (so recordsets know its column kinds) and created
// as a TEMP table, which no other connection sees.
const TableDef &tempTableDef(const QString &name, const QStringList &specs);
// Drops this connection's copy when there is one and creates it empty. A shared table of the same
// name is never touched.
void recreateTempTable(Connection &conn, const TableDef &def);

} // namespace drav
