/*
 * Checks a manager's retyped password before a tool's stronger mode opens, and writes the audit
 * rows of tools. ToolUnlock::attempt settles the outcome, records it through writeToolAudit and
 * only then sets the unlocked flag, so an exception from the audit write leaves that flag as it
 * was.
 */
#include "core/rights/ToolUnlock.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/TableBuilder.h"
#include "core/rights/Rights.h"
#include "core/startup/Passwords.h"

namespace drav {

const TableDef &toolAuditTable()
{
    static const TableDef t = tableFromSpecs(
        QStringLiteral("vunToolAudit"),
        {QStringLiteral("auditTime,auditTime datetime null"),
         QStringLiteral("userName,userName varchar(50) null"),
         QStringLiteral("sessionid,sessionid varchar(20) null"), QStringLiteral("tool,tool varchar(50) null"),
         QStringLiteral("action,action memo null"), QStringLiteral("outcome,outcome varchar(50) null")});
    return t;
}

void writeToolAudit(Connection &conn, const QString &tool, const QString &action, const QString &outcome)
{
    ensureTable(conn, toolAuditTable());
    // Only the session id is cut, to the 20 characters of its column; tool and outcome go in as
    // given.
    conn.execute(QStringLiteral("insert into vunToolAudit (auditTime,userName,sessionid,tool,action,outcome) "
                                "values (?,?,?,?,?,?)"),
                 {getServerDate(&conn), app().userName, app().sessionId.left(20), tool, action, outcome});
}

ToolUnlock::ToolUnlock(Connection &conn, QString tool) : m_conn(conn), m_tool(std::move(tool)) {}

ToolUnlock::Outcome ToolUnlock::attempt(const QString &typedPassword)
{
    Outcome result;
    if (!isManager(app().userLevel)) {
        result = Outcome::NotAllowed;
    } else if (m_tries >= kMaxTries) {
        result = Outcome::NoTriesLeft;
    } else {
        // Counted before the password is compared. A wrong third try already answers NoTriesLeft,
        // a right third one still unlocks, and a fourth call never reaches the password.
        ++m_tries;
        SqlResult q = m_conn.run(QStringLiteral("select lpass from userrole where username = ?"),
                                 {rtrim(app().userName)});
        const QString stored = q.next() ? toText(q.value(0)) : QString();
        q.finish();
        // A missing user row and an empty stored password both leave `stored` empty, which no
        // typed password matches.
        const bool ok = !stored.isEmpty() && verifyPassword(stored, typedPassword);
        result =
            ok ? Outcome::Unlocked : (m_tries >= kMaxTries ? Outcome::NoTriesLeft : Outcome::WrongPassword);
    }
    // Indexed by the Outcome value, so the order must follow the enum.
    static const char *const names[] = {"unlocked", "wrong password", "not allowed", "no tries left"};
    writeToolAudit(m_conn, m_tool, QStringLiteral("unlock"), QLatin1String(names[int(result)]));
    m_unlocked = m_unlocked || result == Outcome::Unlocked;
    return result;
}

} // namespace drav
