#pragma once

#include "core/Outcome.h"

#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// One registration record: "code`description`default`type`position`remarks". Fields are taken by the
// token rule: a record with fewer fields repeats its last one, so a five-field record stores its position
// also as remarks and a four-field record its fourth field as type, position and remarks.
struct TunRecord {
    QString code; // trimmed
    QString descr;
    QString value;
    QString type;
    QString pos;
    QString remarks;
};
TunRecord parseTunRecord(const QString &record);

// Inserts the records whose code systun lacks (ignoring case and blanks); an existing row is never
// changed. One transaction on the connection given, or the shared one. Returns what it has to tell (as
// registerSettings).
Outcome setTunVars(const QStringList &records, Connection *conn = nullptr);

// Registers the whole catalogue in its fixed order of thirteen lists, in one transaction: the first list
// that names a code decides its row. A list that fails is told ("Error in Setting tunning variables ") and
// left out; the others are registered. A code wider than the column is told and stored cut. The start
// routine shows what is told.
Outcome registerSettings(Connection *conn = nullptr);

// Moves the values of the password settings, which older releases kept in clear, to dravolin.ini
// ("settings/<code>") and empties them in the same transaction (passwords now live as hashes with the
// users); returns the rows emptied. Run with the registration at every start.
int clearSecretSettings(Connection &conn);

} // namespace drav
