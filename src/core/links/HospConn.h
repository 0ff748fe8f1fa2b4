#pragma once

#include "core/db/DbKind.h"

#include <QString>
#include <functional>

namespace drav {

class Connection;

// The file in the application folder that names the hospital product's database: one line, the connection
// text, "||", SQLITE or POSTGRES (the same form as DRAVCONN.txt; never a password).
extern const char *const kHospConnFile;

// True when the hospital connection is open, opening it on first need; a failure to open shows
// "CONNECTION WITH zu FAILED" and the next call tries again.
bool connectHospDb();
// True when the hospital connection is open, opening it on first need without a word: no form for a missing
// file and no message on failure, for a caller that says in one message of its own that it is out of reach.
bool tryHospDb();
// Opens the hospital connection from the file; shows the connection form first when the file is missing.
// A connection that fails shows "No connection can be made based on entry in VEZERE.txt" and the reason.
bool openHospConn();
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
