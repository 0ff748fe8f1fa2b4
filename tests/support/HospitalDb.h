#pragma once

#include "core/db/DbKind.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace drav {
class Connection;
}

namespace drav::test {

// A hospital product's database as its own program leaves it, made before VEZERE.txt names it (the link
// never makes one): a new SQLite file at `file`, or a new database on the test server named from
// `serverPrefix`. `tables` builds what the test needs on a connection of the hospital's scope; the tables
// every hospital database holds are then made, or given the columns it left out, as the schema's external
// section defines them: every column of them the program reads. VEZERE.txt in the application folder names
// it; `serverDb` is the server database to drop ("" for a file).
struct HospitalDb {
    ConnectionSpec connection;
    QString serverDb;
};
HospitalDb makeHospitalDb(DbKind kind, const QString &file, const QString &serverPrefix,
                          const std::function<void(Connection &)> &tables = {});

// The files below a folder, the program's logs left out, in order: what a test compares to see that
// nothing was made.
QStringList filesUnder(const QString &folder);

} // namespace drav::test
