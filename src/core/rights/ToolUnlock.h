#pragma once

#include "core/db/SchemaTypes.h"

#include <QString>

namespace drav {

class Connection;

// Unlocks a maintenance tool's stronger mode for the logged-on user: it needs the manager level and the
// user's own password typed again, with a few tries only. Every try leaves a row in vunToolAudit.
class ToolUnlock {
public:
    enum class Outcome { Unlocked, WrongPassword, NotAllowed, NoTriesLeft };
    static constexpr int kMaxTries = 3;

    ToolUnlock(Connection &conn, QString tool);
    Outcome attempt(const QString &typedPassword);
    int triesLeft() const { return kMaxTries - m_tries; }
    bool unlocked() const { return m_unlocked; }

private:
    Connection &m_conn;
    QString m_tool;
    int m_tries = 0;
    bool m_unlocked = false;
};

// Records what a maintenance tool did for whom (an unlock try, a statement run) in vunToolAudit, within the
// caller's connection.
void writeToolAudit(Connection &conn, const QString &tool, const QString &action, const QString &outcome);
const TableDef &toolAuditTable();

} // namespace drav
