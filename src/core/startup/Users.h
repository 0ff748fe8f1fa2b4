#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace drav {

class Connection;

// Makes sure a manager can log on: with no user at all the default manager is added silently with the
// initial password; with users but no MANAGER or ADMIN the default manager is added, or given the MANAGER
// role, with a one-time password drawn at random and written to dravolin.ini (never the initial one).
// Returns the messages to show (after the writes have ended).
QStringList ensureManagerAccount(Connection &conn, const QString &managerName,
                                 const QString &initialPassword);

// One user as the users form edits it. An empty password on an existing user keeps the stored one.
struct UserRecord {
    QString userName;
    QString password;
    QString retyped;
    bool manager = false;
    bool notInUse = false;
    bool noRateChange = false;
};

// The checks before saving; empty when the record may be saved, else the message.
QString checkUser(Connection &conn, const UserRecord &user, bool adding);
// Saves the user (password stored as a hash). An existing ADMIN keeps that role when not made manager.
void saveUser(Connection &conn, const UserRecord &user, bool adding);
bool userExists(Connection &conn, const QString &userName);
// The stored user of that name, without any password (passwords are never read back); nothing when none.
std::optional<UserRecord> findUser(Connection &conn, const QString &userName);
// The user name after (or before) `from` in name order; empty at the end of the list.
QString neighbourUser(Connection &conn, const QString &from, bool next);
// The first user name in name order; empty when there is no user.
QString firstUser(Connection &conn);

// Changes the logged-on user's password; returns the message to show, "Password Changed Successfully."
// on success. The new password must have at least 5 characters once trimmed.
QString changePassword(Connection &conn, const QString &userName, const QString &oldPassword,
                       const QString &newPassword, const QString &retyped, bool *changed = nullptr);

// True while the default manager still has the initial password (from dravolin.ini or the default): the
// password every installation starts with, so it is changed before the main window opens.
bool mustChangeInitialPassword(Connection &conn, const QString &userName, const QString &managerName,
                               const QString &initialPassword);
// changePassword for that change: the new password may not be the initial one again.
QString changeInitialPassword(Connection &conn, const QString &userName, const QString &initialPassword,
                              const QString &oldPassword, const QString &newPassword, const QString &retyped,
                              bool *changed = nullptr);

// False when the user is marked "Disable Rate Change"; a missing row or NULL may change rates.
bool canChangeRate(Connection &conn, const QString &userName);
// The rate right of the logged-on user as the database holds it now: a manager passes, as at every gate;
// any other user as canChangeRate answers.
bool mayChangeRates(Connection &conn);

} // namespace drav
