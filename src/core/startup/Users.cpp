/*
 * Keeps the accounts of the userrole table: it makes sure one of them is a manager, serves the
 * users form and changes passwords. The form reads a record with findUser, passes it to checkUser
 * and then to saveUser, which repeats none of those checks. Passwords go into the lpass column
 * through hashPassword and are compared through verifyPassword. Refusals a user can correct come
 * back as message texts, while an update that finds no row in saveUser is thrown. The writes run
 * inside a Transaction that is committed last.
 */
#include "core/startup/Users.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/settings/InstallSettings.h"
#include "core/startup/Passwords.h"
#include "core/util/UserLevel.h"

#include <QRandomGenerator>

namespace drav {

namespace {

// Compared with the trimmed length, so blanks around a password do not count: " abcd " has 6
// characters but only 4 that count, and is refused. The message below spells the number out and
// has to change with it.
const int kMinPasswordLength = 5;
const QString kPasswordTooShort = QStringLiteral("Password minimum length is 5.?");

double count(Connection &conn, const QString &sql, const QVariantList &params = {})
{
    SqlResult r = conn.run(sql, params);
    return r.next() ? toNumber(r.value(0)) : 0.0;
}

// Opens no transaction of its own: ensureManagerAccount calls it inside the one it holds, so the
// row stands or falls with that commit. The notinuse and ratechange columns are left unset.
void insertManager(Connection &conn, const QString &name, const QString &password)
{
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("username"), name);
    addUpdCol(cols, QStringLiteral("lpass"), hashPassword(password));
    addUpdCol(cols, QStringLiteral("role"), userLevelText(UserLevel::Manager));
    writeTableRow(QStringLiteral("userrole"), WriteMode::Insert, cols, {}, &conn);
}

// Twelve letters and digits without the look-alikes (0/O, 1/I/L), read from a file and typed by hand.
QString drawOneTimePassword()
{
    // 31 characters, so bounded(31) draws an index from 0 to 30, always within the string. The
    // draw comes from the system's random source rather than a seeded generator, whose sequence
    // could be repeated.
    static const QString letters = QStringLiteral("ABCDEFGHJKMNPQRSTUVWXYZ23456789");
    QString out;
    for (int i = 0; i < 12; ++i)
        out += letters.at(int(QRandomGenerator::system()->bounded(int(letters.size()))));
    return out;
}

} // namespace

QStringList ensureManagerAccount(Connection &conn, const QString &managerName, const QString &initialPassword)
{
    // Roles are compared trimmed and in upper case, so " admin " counts as a manager here. The
    // same query runs again inside the transaction, because another program may have added a
    // manager between the first read and the lock; then nothing is written and no message is
    // returned.
    const QString managers =
        QStringLiteral("select count(*) from userrole where upper(trim(role)) in ('MANAGER', 'ADMIN')");
    // Read first: nearly every start finds its manager, and a transaction at every start would take SQLite's
    // write lock (waiting behind any save, and for the file's check).
    if (count(conn, managers) > 0) return {};
    QStringList messages;
    Transaction tx(conn);
    if (count(conn, QStringLiteral("select count(*) from userrole")) == 0) {
        // A new database: the documented initial password, changed at the first log-on.
        insertManager(conn, managerName, initialPassword);
    } else if (count(conn, managers) == 0) {
        // An existing database never gets a password everyone knows: whoever logged on first would take
        // the manager's rights. A one-time one goes to the private installation file instead.
        const QString oneTime = drawOneTimePassword();
        // Stored before the row is written: if this throws, the account is not touched, and no
        // password is committed that nobody could read. The table gets only its hash, so this
        // entry is the one place to find the text.
        InstallSettings::store(InstallSettings::oneTimePasswordKey(), oneTime);
        const QString where = QStringLiteral(" with a one-time password written to ") +
                              InstallSettings::path() + QStringLiteral(" (") +
                              InstallSettings::oneTimePasswordKey() +
                              QStringLiteral("). Log on with it and choose a new password ");
        // Decides between insert and update: a user of that name without the role is upgraded in
        // place. The update replaces that user's password too, so the old one stops working.
        if (!userExists(conn, managerName)) {
            messages << QStringLiteral("There is no user with MANAGER role. So creating a new user ") +
                            managerName + QStringLiteral(" with MANAGER role") + where;
            insertManager(conn, managerName, oneTime);
        } else {
            messages << QStringLiteral("There is no user with MANAGER role. So upgrading user ") +
                            managerName + QStringLiteral(" to MANAGER role") + where;
            UpdateCollection cols;
            addUpdCol(cols, QStringLiteral("role"), userLevelText(UserLevel::Manager));
            addUpdCol(cols, QStringLiteral("lpass"), hashPassword(oneTime));
            writeTableRow(QStringLiteral("userrole"), WriteMode::Update, cols,
                          SqlPart{QStringLiteral("username = ?"), {rtrim(managerName)}}, &conn);
        }
    }
    tx.commit();
    return messages;
}

bool userExists(Connection &conn, const QString &userName)
{
    // A local copy is passed on, so the caller's name stays as it was whatever the lookup does
    // with its argument.
    QString name = userName;
    return !isRecAbsent(KeyKind::Text, name, QStringLiteral("username"), QStringLiteral("userrole"), {},
                        &conn);
}

std::optional<UserRecord> findUser(Connection &conn, const QString &userName)
{
    // Trailing blanks are cut from the name looked for, so "ANN  " finds the row "ANN". The
    // password column is not selected: password and retyped stay empty, which saveUser takes as
    // keeping the stored one.
    SqlResult q = conn.run(
        QStringLiteral("select username, role, notinuse, ratechange from userrole where username = ?"),
        {rtrim(userName)});
    if (!q.next()) return std::nullopt;
    UserRecord u;
    u.userName = toText(q.value(0));
    // True for the Manager level alone. An ADMIN comes back as false, and saveUser relies on its
    // own lookup to keep that role when the record is saved again.
    u.manager = userLevelFrom(toText(q.value(1))) == UserLevel::Manager;
    u.notInUse = int(toNumber(q.value(2))) == 1;
    u.noRateChange = int(toNumber(q.value(3))) == 1;
    return u;
}

QString neighbourUser(Connection &conn, const QString &from, bool next)
{
    // The strict comparison leaves `from` itself out, and it need not exist. With ANN, BOB and
    // CAT, the next after BOB is CAT and the one before is ANN. After CAT, min() still yields one
    // row, holding NULL, which becomes the empty text.
    SqlResult q = conn.run(next ? QStringLiteral("select min(username) from userrole where username > ?")
                                : QStringLiteral("select max(username) from userrole where username < ?"),
                           {from});
    return q.next() ? toText(q.value(0)) : QString();
}

QString firstUser(Connection &conn)
{
    SqlResult q = conn.run(QStringLiteral("select min(username) from userrole"));
    return q.next() ? toText(q.value(0)) : QString();
}

QString checkUser(Connection &conn, const UserRecord &user, bool adding)
{
    // Tested first and for edits too: a record from findUser has both fields empty, so they match,
    // and the length rule is then skipped because no new password was typed.
    if (user.retyped != user.password) return QStringLiteral("Password does not matches");
    // A new user, or a password typed over an old one, follows the rule of Change Password.
    if ((adding || !user.password.isEmpty()) && user.password.trimmed().size() < kMinPasswordLength)
        return kPasswordTooShort;
    if (user.userName.trimmed().isEmpty()) return QStringLiteral("Please enter the username");
    if (adding && userExists(conn, user.userName))
        return QStringLiteral("User already exists. Please try using different Name");
    return {};
}

// Call checkUser first. On an edit the name only selects the row and is not among the columns
// written, so a user cannot be renamed here; a changed name would address another row or none.
void saveUser(Connection &conn, const UserRecord &user, bool adding)
{
    UserLevel level = user.manager ? UserLevel::Manager : UserLevel::User;
    // Editing an ADMIN user keeps that role; the form only offers Manager and User.
    if (!adding && !user.manager &&
        userLevelFrom(lookupValue(QStringLiteral("username"), user.userName, QStringLiteral("userrole"),
                                  QStringLiteral("role"), {}, {}, &conn)) == UserLevel::Admin)
        level = UserLevel::Admin;
    UpdateCollection cols;
    // Without this condition, an edit that leaves the password field empty would overwrite the
    // stored hash with the hash of an empty password.
    if (adding || !user.password.isEmpty())
        addUpdCol(cols, QStringLiteral("lpass"), hashPassword(user.password));
    addUpdCol(cols, QStringLiteral("role"), userLevelText(level));
    addUpdCol(cols, QStringLiteral("notinuse"), user.notInUse ? 1 : 0);
    addUpdCol(cols, QStringLiteral("ratechange"), user.noRateChange ? 1 : 0);
    Transaction tx(conn);
    if (adding) {
        addUpdCol(cols, QStringLiteral("username"), user.userName);
        writeTableRow(QStringLiteral("userrole"), WriteMode::Insert, cols, {}, &conn);
    } else if (writeTableRow(QStringLiteral("userrole"), WriteMode::Update, cols,
                             SqlPart{QStringLiteral("username = ?"), {rtrim(user.userName)}}, &conn) != 1) {
        throw AppError(ErrGeneral,
                       QStringLiteral("The user ") + user.userName + QStringLiteral(" was not found."));
    }
    tx.commit();
}

QString changePassword(Connection &conn, const QString &userName, const QString &oldPassword,
                       const QString &newPassword, const QString &retyped, bool *changed)
{
    // Cleared first, so that every refusal below leaves it false; it turns true only after the
    // commit. Callers should go by this flag rather than the returned text, which is filled in
    // both cases.
    if (changed) *changed = false;
    const QString stored = lookupValue(QStringLiteral("username"), userName, QStringLiteral("userrole"),
                                       QStringLiteral("lpass"), {}, {}, &conn);
    if (!userExists(conn, userName)) return QStringLiteral("Error No User Exists..");
    // The old password is verified before the new one is looked at, so a caller who does not know
    // it learns nothing about the rest.
    if (!verifyPassword(stored, oldPassword)) return QStringLiteral("Old Password Invalid ?");
    if (newPassword.trimmed().size() < kMinPasswordLength) return kPasswordTooShort;
    if (retyped != newPassword) return QStringLiteral("Re-type Password does not matches. ?");
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("lpass"), hashPassword(newPassword));
    Transaction tx(conn);
    writeTableRow(QStringLiteral("userrole"), WriteMode::Update, cols,
                  SqlPart{QStringLiteral("username = ?"), {rtrim(userName)}}, &conn);
    tx.commit();
    if (changed) *changed = true;
    return QStringLiteral("Password Changed Successfully.");
}

bool mustChangeInitialPassword(Connection &conn, const QString &userName, const QString &managerName,
                               const QString &initialPassword)
{
    // Only the default manager's name is concerned, whatever its case or outer blanks: " Manager "
    // matches "MANAGER".
    if (userName.trimmed().compare(managerName.trimmed(), Qt::CaseInsensitive) != 0) return false;
    if (!userExists(conn, userName)) return false;
    const QString stored = lookupValue(QStringLiteral("username"), userName, QStringLiteral("userrole"),
                                       QStringLiteral("lpass"), {}, {}, &conn);
    // Judged from the stored password itself, not from a flag, so the answer stays true at each
    // log-on until the password has really been changed.
    return verifyPassword(stored, initialPassword);
}

QString changeInitialPassword(Connection &conn, const QString &userName, const QString &initialPassword,
                              const QString &oldPassword, const QString &newPassword, const QString &retyped,
                              bool *changed)
{
    // Needed here as well, since the refusal below returns before changePassword could clear it.
    if (changed) *changed = false;
    // A change of case or outer blanks alone is not a new password: with "Start1" as the initial
    // one, " START1 " is refused.
    if (newPassword.trimmed().compare(initialPassword.trimmed(), Qt::CaseInsensitive) == 0)
        return QStringLiteral("The new password must differ from the initial manager password.");
    return changePassword(conn, userName, oldPassword, newPassword, retyped, changed);
}

bool canChangeRate(Connection &conn, const QString &userName)
{
    const QString v = lookupValue(QStringLiteral("username"), userName, QStringLiteral("userrole"),
                                  QStringLiteral("ratechange"), {}, {}, &conn);
    // The column works in reverse: 1 takes the right away, and 0 or another number leaves it.
    return int(toNumber(v)) != 1;
}

bool mayChangeRates(Connection &conn)
{
    // The level comes from the running session, and a manager is let through without a query. For
    // others the row is read at each call, so a right withdrawn meanwhile takes effect without a
    // new log-on.
    return isManager(app().userLevel) || canChangeRate(conn, app().userName);
}

} // namespace drav
