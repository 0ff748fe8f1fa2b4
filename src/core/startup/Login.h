#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// A log-on found good whose record is put off until the database may be written (its file's check still
// runs): what recordLogOn writes. `rehashed` is the new hash of a password an older release kept in clear.
struct LogOnRecord {
    QString userName; // as typed
    QDateTime at;
    QString rehashed;
    QString storedPassword;
};

// What a log-on attempt came to, with the message the log-on dialog shows.
struct LoginResult {
    enum Outcome { Ok, NoUser, NotInUse, BadPassword, Restricted, Error };
    Outcome outcome = Error;
    QString message;
    QString sessionId; // "S" and 7 digits, when Ok
    // When Ok and the default manager logged on with an initial password (the installation's or a one-time
    // one): that password, to be changed before going on. Found from the typed password, so a log-on
    // checks one password hash, not two.
    QString initialPassword;
    // When Ok and the record was put off (sessionId empty until recordLogOn has written it).
    std::optional<LogOnRecord> unrecorded;
};

enum class LogOnRecording { Now, Later };

// Checks the typed name and password against `userrole`; on success records the log-on in `progLoginStat`
// (and in the accounting product's `ERP_LoginState` when linked) and hands back the session code.
// `now` is the server's clock. With Later nothing is written: the result holds what recordLogOn writes.
LoginResult tryLogin(Connection &conn, const QString &userName, const QString &password, const QDateTime &now,
                     LogOnRecording recording = LogOnRecording::Now);

// Records a log-on tryLogin put off, as it records one at once; the session code. Throws AppError.
QString recordLogOn(Connection &conn, const LogOnRecord &logOn);

// The user's stored role, trimmed and in capitals (`userLevelFrom` reads it as a level); empty when the user
// has no row.
QString userLevelFor(Connection &conn, const QString &userName);

// The table of log-ons, created or completed before each use.
void ensureLoginStatTable(Connection &conn);

} // namespace drav
