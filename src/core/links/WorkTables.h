#pragma once

#include <QString>

namespace drav {

class Connection;

// The name of a work table: "xt", the prefix, the time as "hhmmss" and the digits of the extra text. A name
// already handed out in this run gets a serial behind it, so two work tables never share a name.
QString newTempName(const QString &prefix, const QString &extra = {});

// Creates a page-number work table (descr, pgno) as a TEMP table of the connection, seen by it alone, and
// returns its name.
QString createPageNoTable(Connection *conn = nullptr);

} // namespace drav
