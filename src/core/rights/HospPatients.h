#pragma once

#include "core/Outcome.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace drav {

class Connection;

// The admitted, undischarged patients, in the start page's column order: patno, name, admission, consultant,
// room, panel, discharge order date, additional consultant, isstay, isdischargeorder. `sortColumn` must be
// one of the list's sort columns (anything else sorts by registration number); `descending` sets the
// direction.
QString patientListSql(bool dischargeOrderOnly, const QString &sortColumn, bool descending);
// The rows of that list, read from the hospital's database: ten values a row, in the column order above.
QList<QVariantList> admittedPatients(Connection &hosp, bool dischargeOrderOnly, const QString &sortColumn,
                                     bool descending);
// The sort column of a list column (0-7); empty for the hidden flag columns.
QString patientSortColumn(int column);

// Why a patient can be neither held nor released ("Patient is dicharge", "Patient is locked"), or empty.
QString holdRefusal(Connection &hosp, const QString &patno);
// Holds the patient: the stay number is drawn from counter "STY" on `main` first; then the bills flag and the
// stay row are written in one transaction on `hosp`. Done when held; not done, writing nothing, when no
// number is given. The outcome carries what the counter said of the number, for the form to show.
Outcome holdPatient(Connection &main, Connection &hosp, const QString &patno, const QString &remark);
// Releases the patient: clears the bills flag and closes the latest stay row, in one transaction.
void releasePatient(Connection &main, Connection &hosp, const QString &patno);

} // namespace drav
