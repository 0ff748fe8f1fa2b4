#pragma once

#include <QDate>
#include <QString>

namespace drav {

// The codes an administrator gives out for maintenance commands, derived from the installation's key.
// The daily code changes at midnight; a challenge code answers a number shown on screen.
qint64 dailyMaintenanceCode(const QDate &day, int key);
qint64 challengeMaintenanceCode(qint64 challenge, int key);
// A fresh six-digit challenge number.
qint64 newMaintenanceChallenge();
// True when the typed text, read as a number (blanks and leading zeros ignored), is the expected code.
bool maintenanceCodeMatches(const QString &typed, qint64 expected);

class Connection;

// True when the database holds a saved bill of any kind (the import of another program's data wants a
// blank database).
bool hasSavedBills(Connection *conn = nullptr);

// How many wrong codes one showing of the prompt accepts before it gives up.
inline constexpr int kMaintenanceTries = 3;

} // namespace drav
