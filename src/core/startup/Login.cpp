/*
 * Checks a typed name and password against a `userrole` row and records a good log-on under a
 * newly drawn session code. tryLogin runs its checks one after another, and the first that fails
 * sets the outcome and message and returns. A log-on that passes becomes a LogOnRecord, which goes
 * to recordLogOn at once or back to the caller to hand over later, so both ways write the same
 * rows. recordLogOn opens a transaction around the password's rehash and recordLogin, which draws
 * the codes and inserts the rows.
 */
#include "core/startup/Login.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/BoundText.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/db/TableBuilder.h"
#include "core/db/TypedSqlConnection.h"
#include "core/format/NumberFormat.h"
#include "core/links/HostInfo.h"
#include "core/numbering/NextCode.h"
#include "core/settings/InstallSettings.h"
#include "core/startup/Passwords.h"

namespace drav {

namespace {

const TableDef &loginStatTable()
{
    // Built and registered once, on the first call; later calls return the same object, so the
    // reference stays valid.
    static const TableDef t = [] {
        TableDef d = tableFromSpecs(QStringLiteral("progLoginStat"),
                                    {QStringLiteral("code,code char(10) not null"),
                                     QStringLiteral("progLogID,progLogID varchar(20) null"),
                                     QStringLiteral("progLoginTime,progLoginTime datetime null"),
                                     QStringLiteral("progLoginOut,progLoginOut datetime null"),
                                     QStringLiteral("progName,progName varchar(50) null"),
                                     QStringLiteral("progver,progver varchar(50) null"),
                                     QStringLiteral("descr,descr varchar(255) null"),
                                     QStringLiteral("machineName,machineName varchar(255) null"),
                                     QStringLiteral("machineID,machineID varchar(255) null"),
                                     QStringLiteral("PORTNO,PORTNO integer null")});
        SchemaRegistry::instance().addTable(d);
        return d;
    }();
    return t;
}

const TableDef &erpLoginStateTable()
{
    static const TableDef t = [] {
        // External scope: nothing here creates this table, and recordLogin writes to it only after
        // tableExists has found it.
        TableDef d = tableFromSpecs(QStringLiteral("ERP_LoginState"),
                                    {QStringLiteral("Code,Code varchar(10) null"),
                                     QStringLiteral("UID,UID varchar(50) null"),
                                     QStringLiteral("LoginTime,LoginTime datetime null"),
                                     QStringLiteral("APPNAME,APPNAME varchar(50) null"),
                                     QStringLiteral("machineName,machineName varchar(255) null"),
                                     QStringLiteral("machineID,machineID varchar(255) null")},
                                    TableScope::External);
        SchemaRegistry::instance().addTable(d);
        return d;
    }();
    return t;
}

// The successor of the highest code of a series; a blank series starts after its first code.
QString successor(const QString &highest, const QString &whenBlank)
{
    // Trimmed because a char(10) column comes back padded with blanks on PostgreSQL: "S0000041  "
    // goes to nextCode as "S0000041".
    return nextCode(highest.trimmed().isEmpty() ? whenBlank : highest.trimmed());
}

QString highestCode(Connection &conn, const QString &table, const QString &column)
{
    // On a text column max compares character by character, so it finds the latest code as long as
    // the codes of a series share prefix and width: S0000009 sorts below S0000010, but S9 would
    // sort above both.
    SqlResult r = conn.run(QStringLiteral("select max(%1) from %2").arg(column, table));
    // max without a group returns one row even for an empty table, so an empty series arrives as a
    // null value in that row and not as a missing row.
    return r.next() ? toText(r.value(0)) : QString();
}

// Writes the session row and, when the link is on, the second row with the same `now`, so the two
// log-on times agree. Fills only the session code of `result`; the outcome is the caller's to set.
void recordLogin(Connection &conn, const QString &userName, const QDateTime &now, LoginResult &result)
{
    ensureLoginStatTable(conn);
    Transaction tx(conn);
    // Several PCs logging on at once must not draw the same session code.
    if (conn.isPostgresDb())
        conn.run(QStringLiteral("select pg_advisory_xact_lock(hashtext('progLoginStat'))"));
    // On PostgreSQL the lock above is held until the transaction ends, so another log-on waits
    // here until this row is committed and then reads it as the highest code. Reading the maximum
    // before taking the lock would let two sessions draw the same code.
    result.sessionId = successor(highestCode(conn, QStringLiteral("progLoginStat"), QStringLiteral("code")),
                                 QStringLiteral("S0000001"));
    const QString progName = app().progId.trimmed().isEmpty() ? QStringLiteral("Zuvanta") : app().progId;
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("code"), result.sessionId);
    addUpdCol(cols, QStringLiteral("progLogID"), userName);
    addUpdCol(cols, QStringLiteral("progLoginTime"), now);
    addUpdCol(cols, QStringLiteral("progName"), progName);
    addUpdCol(cols, QStringLiteral("progver"), app().version);
    addUpdCol(cols, QStringLiteral("machineName"), getMachineName());
    addUpdCol(cols, QStringLiteral("machineID"), getMachineIP());
    writeTableRow(QStringLiteral("progLoginStat"), WriteMode::Insert, cols, {}, &conn);

    // Reads `value` of the `systun` row whose `code` is SYSLINKORVIK, on the same connection as
    // the writes.
    const QString linked = lookupValue(QStringLiteral("code"), QStringLiteral("SYSLINKORVIK"),
                                       QStringLiteral("systun"), QStringLiteral("value"), {}, {}, &conn);
    // Called for its effect alone: the first call registers the column definitions before
    // writeTableRow names the table below.
    erpLoginStateTable();
    // " y " switches the link on as "Y" does; with another value the log-on is recorded in
    // progLoginStat only.
    if (linked.trimmed().toUpper() == QLatin1String("Y") &&
        tableExists(conn, QStringLiteral("ERP_LoginState"))) {
        if (conn.isPostgresDb())
            conn.run(QStringLiteral("select pg_advisory_xact_lock(hashtext('ERP_LoginState'))"));
        const QString code =
            successor(highestCode(conn, QStringLiteral("ERP_LoginState"), QStringLiteral("Code")),
                      QStringLiteral("LS00000001"));
        const QString name = app().progId.trimmed().isEmpty() ? QStringLiteral("ZUVANTA") : app().progId;
        UpdateCollection erp;
        addUpdCol(erp, QStringLiteral("Code"), code);
        addUpdCol(erp, QStringLiteral("UID"), userName);
        addUpdCol(erp, QStringLiteral("LoginTime"), now);
        // Program and version share one column: a progId of "TILL" with version "4.2" is stored as
        // "TILL(4.2)".
        addUpdCol(erp, QStringLiteral("APPNAME"), name + QLatin1Char('(') + app().version + QLatin1Char(')'));
        // In capitals here, while progLoginStat keeps the name as getMachineName gives it.
        addUpdCol(erp, QStringLiteral("machineName"), getMachineName().toUpper());
        addUpdCol(erp, QStringLiteral("machineID"), getMachineIP());
        writeTableRow(QStringLiteral("ERP_LoginState"), WriteMode::Insert, erp, {}, &conn);
    }
    tx.commit();
}

} // namespace

void ensureLoginStatTable(Connection &conn)
{
    ensureTable(conn, loginStatTable());
}

QString recordLogOn(Connection &conn, const LogOnRecord &logOn)
{
    LoginResult recorded;
    Transaction tx(conn);
    // The update matches only while the row still holds the password text tryLogin read. If the
    // password was changed between the check and a put-off recording, no row matches: the newer
    // password stays and the log-on is still recorded.
    if (!logOn.rehashed.isEmpty())
        conn.execute(
            QStringLiteral("update userrole set lpass = ? where username = ? and coalesce(lpass, '') = ?"),
            {logOn.rehashed, rtrim(logOn.userName), blankAsText(logOn.storedPassword)});
    recordLogin(conn, logOn.userName, logOn.at, recorded);
    tx.commit();
    return recorded.sessionId;
}

LoginResult tryLogin(Connection &conn, const QString &userName, const QString &password, const QDateTime &now,
                     LogOnRecording recording)
{
    LoginResult r;
    // An AppError from the checks or from the recording ends in the catch below, so the caller
    // gets outcome Error with the message and not an exception.
    try {
        // A database user without the locks' rights would meet the server's own refusal at the first save.
        if (const QString refusal = lockRightsRefusal(conn); !refusal.isEmpty()) {
            r.outcome = LoginResult::Error;
            r.message = refusal;
            return r;
        }
        // One read of the row serves the checks below. The lookup drops trailing blanks of the
        // typed name, while the log-on row keeps the name as typed.
        OpenOptions o;
        o.conn = &conn;
        Recordset rs =
            openRecordset(QStringLiteral("select * from userrole where username = ?"), {rtrim(userName)}, o);
        if (rs.isEmpty()) {
            r.outcome = LoginResult::NoUser;
            r.message = QStringLiteral("No User exists");
            return r;
        }
        // Just the value 1 shuts the user out; 0 or 2 lets the checks go on.
        if (int(toNumber(rs.value(QStringLiteral("notinuse")))) == 1) {
            r.outcome = LoginResult::NotInUse;
            r.message = QStringLiteral(" User is marked as NOT IN USE ");
            return r;
        }
        // Comes before the hours check, so the permitted hours are told only once the password has
        // matched.
        if (!verifyPassword(rs.text(QStringLiteral("lpass")), password)) {
            r.outcome = LoginResult::BadPassword;
            r.message = QStringLiteral("Password doesnot match");
            return r;
        }
        // Rounded, not cut: an hour held as 8.9999 becomes 9, where a plain cast would give 8.
        const int fh = int(std::lround(rs.number(QStringLiteral("fromHH"))));
        const int fm = int(std::lround(rs.number(QStringLiteral("fromMM"))));
        const int th = int(std::lround(rs.number(QStringLiteral("toHH"))));
        const int tm = int(std::lround(rs.number(QStringLiteral("toMM"))));
        const QString fs = rs.text(QStringLiteral("fromStatus"));
        const QString ts = rs.text(QStringLiteral("toStatus"));
        // Only the time of day is passed, so the same window holds on each date.
        if (!isTimeInWindow(now.time(), fh, fm, th, tm, fs, ts)) {
            r.outcome = LoginResult::Restricted;
            r.message = QStringLiteral("User is Restricted from %1 : %2 %3 To %4 : %5 %6")
                            .arg(fh)
                            .arg(fm)
                            .arg(fs)
                            .arg(th)
                            .arg(tm)
                            .arg(ts);
            return r;
        }
        // A password an older release stored in clear is kept as a hash from its first good log-on on.
        const QString stored = rs.text(QStringLiteral("lpass"));
        // An empty `rehashed` tells recordLogOn to leave lpass alone. For a password in clear the
        // new hash travels with the text it replaces, which the update compares before it writes.
        LogOnRecord logOn{userName, now, isPasswordHash(stored) ? QString() : hashPassword(password),
                          toText(rs.value(QStringLiteral("lpass")))};
        if (recording == LogOnRecording::Now)
            r.sessionId = recordLogOn(conn, logOn);
        else
            r.unrecorded = std::move(logOn);
        // Set only after the recording has come back, so a log-on whose row could not be written
        // does not pass as Ok.
        r.outcome = LoginResult::Ok;
        const InstallSettings install = InstallSettings::load();
        // Only the installation's manager is compared, ignoring case. Blank initial passwords are
        // skipped, so a blank typed one is not reported as initial. The result takes the
        // installation's spelling: with "Start1" set, a typed " start1 " gives "Start1".
        if (rtrim(userName).compare(install.managerName.trimmed(), Qt::CaseInsensitive) == 0)
            for (const QString &initial : install.initialPasswords())
                if (!initial.trimmed().isEmpty() &&
                    initial.trimmed().compare(password.trimmed(), Qt::CaseInsensitive) == 0)
                    r.initialPassword = initial;
        return r;
    } catch (const AppError &e) {
        r.outcome = LoginResult::Error;
        r.message =
            QStringLiteral("No connection,Either User Name or Password is incorrect, Please try again ") +
            e.message();
        return r;
    }
}

QString userLevelFor(Connection &conn, const QString &userName)
{
    // A role stored as " manager " comes back as "MANAGER".
    return lookupValue(QStringLiteral("username"), userName, QStringLiteral("userrole"),
                       QStringLiteral("role"), {}, {}, &conn)
        .trimmed()
        .toUpper();
}

} // namespace drav
