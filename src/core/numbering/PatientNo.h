#pragma once

#include <QDate>
#include <QString>

namespace drav {

class Connection;

// A general outpatient number from the pattern "syopnumfmt" (default "YYMMDDXXX"): date parts, the service
// group's suffix (N) and a running number (a run of X) that restarts every day per group. Reads the
// hospital tables on the connection given (the shared one when none), under the series lock of the day
// and group. The day's running numbers at the end of their width raise error 111.
QString newPatientNo(const QDate &docDate, const QString &serviceGroup, Connection *conn = nullptr);

// The day as one character: 1 to 9, then A for the 10th to V for the 31st.
QString dayCharacter(int day);

// The pattern filled in for the date and suffix, the run of X left in place.
QString fillPatientPattern(const QString &pattern, const QDate &date, const QString &suffix);

} // namespace drav
