#pragma once

#include <QDateTime>
#include <QString>

namespace drav {

class Connection;

// Rooms of an admitted patient, from the room rows of the hospital bill lines (icode equal to power).

// The room of the latest stay; empty when the patient has no room row.
QString getPatLastRoomIcode(const QString &patNo, Connection &hosp);

struct PatientRoom {
    QString icode;
    QString patClass;     // the covering stay's patient class; empty when no stay covers the date
    bool covered = false; // a stay covered the date
};
// The room that covers the date (an open stay begun by then, or a stay whose days hold it); otherwise the
// room of the latest stay, read on the same connection.
PatientRoom getPatRoomIcode(const QString &patNo, const QDateTime &date, Connection &hosp);

} // namespace drav
