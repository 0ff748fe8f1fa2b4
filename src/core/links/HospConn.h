#pragma once

#include "core/Outcome.h"
#include "core/db/DbKind.h"

#include <QList>
#include <QString>
#include <functional>

namespace drav {

class Connection;
class SchemaCatalogue;

// The file in the application folder that names the hospital product's database: one line, the connection
// text, "||", SQLITE or POSTGRES (the same form as DRAVCONN.txt; never a password).
extern const char *const kHospConnFile;

// Whether the hospital connection is open and, when it is not, what tells the user why, in order.
struct HospReach {
    bool open = false;
    QList<Notice> why;
};

// Whether a connection names this shop's own SQLite file: never the hospital's, whose link would write its
// lines into the shop's tables.
bool namesShopDatabase(const ConnectionSpec &hospital);
// The sentence that refuses it.
extern const QString kHospIsShopDatabase;

// The hospital product's tables that every hospital database holds (its patients, their registrations and
// service lines, its services, consultants and panels, the patients' stays, and the tables the postings of a
// bill, a return and a refund write or read: its counters, payments, settings, patients' balances...), as
// the external section of the schema registry names them with every column of them that this program reads
// or writes.
QStringList hospitalCoreTables();
// The columns of those tables that the database read into `held` lacks, as "table.column"; the tables it
// lacks are left out (they are refused as missing tables).
QStringList hospitalColumnsLacking(const SchemaCatalogue &held);
// Why the connection cannot be the hospital's database, in the program's words; empty when it can. Read
// before anything is written: no name, this shop's own file, a file that is not there or holds no
// database (never made here), a database that does not open, one of this program's own (a shop's books),
// one without the hospital's own records, or one lacking a table or a column that this program writes or
// reads (each named). A relative file is taken against the application folder.
QString hospitalDatabaseRefusal(const ConnectionSpec &hospital, const QString &password = {});

// The hospital connection, opened on first need: the connection form is asked first for a missing file.
// A failure leaves the connection closed (the next call tries again) and says why: "No connection can be
// made based on entry in VEZERE.txt" and the reason when the file's entry did not open, then "CONNECTION
// WITH zu FAILED". A file that names no database there, this shop's, or a database without the hospital's
// tables or a column of them is such a failure, in hospitalDatabaseRefusal's words: the hospital's database
// is never made or written here. A logic caller puts `why` into its outcome or refusal; a form shows it
// (ui/HospConnect.h).
HospReach reachHospDb();
// True when the hospital connection is open, opening it on first need without a word: no form for a missing
// file and no message on failure, for a caller that says in one message of its own that it is out of reach.
bool tryHospDb();
// The open hospital connection; throws AppError when it is not open.
Connection &hospConn();
bool isHospConnOpen();
DbKind hospDbKind();
// Closes the hospital connection (end of the run, or a test).
void closeHospConn();

// The connection form that writes a missing connection file (installed by the start-up); it is given the
// file name and answers whether it wrote the file.
using ConnectionFileForm = std::function<bool(const QString &fileName)>;
void setConnectionFileForm(ConnectionFileForm form);

} // namespace drav
