#pragma once

#include "core/db/DbKind.h"

#include <QString>
#include <QVariant>

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace drav {

class Connection;
class Transaction;

// What statements a person types may do: Read (view only) or Edit (the unlocked tool: rows may change).
enum class TypedSqlMode { Read, Edit };

// A session for statements a person typed (Run Command, template queries), fenced by the database's own
// permissions rather than by looking at the words. Neither kind can read a column the schema registry marks
// secret, nor write one, nor read the secret settings' rows of systun.
// PostgreSQL: each session logs on as a role of its own, made for it and dropped when it ends (one left by a
// program that stopped is dropped by a later session once its log-on time has passed), a member of this
// database's group role ("drav_reader_<db>" or "drav_editor_<db>") that holds the table rights without the
// secret columns; no superuser, no other role to switch to, so no session can end another's (no
// pg_signal_backend, no shared role). systun keeps its secret rows from the group by a row policy. Read runs
// every transaction read-only, so it takes no row lock (FOR UPDATE, FOR SHARE) either. Neither mode takes the
// advisory locks the saves keep the books, series and stock by: PUBLIC loses EXECUTE on the locking
// functions and every other role of the server keeps it by name (the functions' owner, a superuser, may).
// The roles are made and their rights brought up to date here, with a fresh one-time password for each
// log-on; this needs CREATEROLE (and the ownership of systun), and without it AppError names what to grant.
// Making the group and fencing it (its attributes, the locking functions) needs a superuser once; a database
// user that is none is told so, and every other window works as before.
// SQLite: a second connection with an authorizer that refuses secret columns, every function off a short
// list, pragmas, attached files and transactions; systun is read through a view of the connection's own that
// leaves the secret rows out, and typed statements write it not at all (the settings windows do). Read is
// query_only as well.
// PostgreSQL: whether the connection's database user may take the advisory locks the log-on and every save
// take (the typed statements' fence took them from PUBLIC, so a role made since has none). A superuser first
// gives them back to every role but the typed statements' own, so such a role is mended by the next
// superuser's log-on. Empty when it may (always on SQLite), else the refusal naming the statement the
// database's administrator must run.
QString lockRightsRefusal(Connection &conn);

namespace typedsql {
struct StatementClock;
}

// The refusal of a typed statement that locks the rows it reads (FOR UPDATE, FOR SHARE): its lock ends with
// the statement itself, so it could only keep other computers' saves waiting. Empty for any other statement.
QString rowLockRefusal(const QString &sql, DbKind kind);

class TypedSqlSession {
public:
    TypedSqlSession(Connection &main, TypedSqlMode mode);
    ~TypedSqlSession();
    TypedSqlSession(const TypedSqlSession &) = delete;
    TypedSqlSession &operator=(const TypedSqlSession &) = delete;

    // Runs one typed statement, `sql`: `work` is handed the session's connection and runs it there, reading
    // its rows. A statement that locks rows is refused (AppError) before it runs. No lock outlives it: on
    // PostgreSQL it runs in a transaction of its own (rolled back for Read, committed for Edit) with a short
    // lock and statement timeout, and every session lock it took is released after it. On both kinds it is
    // cut at the mode's time limit (statementSeconds), and then AppError says so in the program's words.
    template <typename Work>
    auto statement(const QString &sql, Work &&work) -> std::invoke_result_t<Work, Connection &>
    {
        Connection &c = begin(sql);
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Work, Connection &>>) {
                std::forward<Work>(work)(c);
                end(true);
            } else {
                auto result = std::forward<Work>(work)(c);
                end(true);
                return result;
            }
        } catch (...) {
            failed(std::current_exception());
        }
    }

    // The statement as the session reads its rows: on PostgreSQL every statement that returns rows (a query,
    // however it opens: behind comments or brackets; unlocked, a change with RETURNING too) is read through a
    // bound on each row's size, so that the server refuses a row too large (in tooLargeText's words) before
    // sending it; any other statement as it is. SQLite's statements are bounded as they run
    // (kStatementMemory). `firstRowOnly`: the server makes no row past the first (a template query's value).
    QString readingStatement(const QString &sql, bool firstRowOnly = false) const;

    // The log-on role of the session (PostgreSQL), empty on SQLite.
    const QString &roleName() const { return m_role; }

    // The longest a typed statement runs (view only, template queries), and waits for a lock, on both kinds.
    static constexpr int kStatementSeconds = 30;
    static constexpr int kLockWaitSeconds = 2;
    // The longest a statement of the unlocked tool runs: it may change rows, and other computers' saves wait
    // for the rows (SQLite: the file) it holds.
    static constexpr int kWriteSeconds = 5;
    static int statementSeconds(TypedSqlMode mode);
    // What a statement cut at the mode's time limit tells.
    static QString cutText(TypedSqlMode mode);
    // The most one row of a typed statement may hold, in bytes as the database sends them (UTF-8 text), and
    // its result's rows together, in the memory the program holds them in: past either the statement is
    // stopped and AppError says so in tooLargeText's words, on every road that runs one. PostgreSQL's server
    // measures each row before it sends it; SQLite makes no value longer at all and is stopped once it
    // takes more than kStatementMemory with the rows read; the rows are read one at a time and counted
    // (TypedResultBudget).
    static constexpr qint64 kValueBytes = 16 * 1024 * 1024;
    static constexpr qint64 kResultBytes = 40 * 1024 * 1024;
    // What one value of a result costs the program besides its text: the value in the result's row, and
    // the grid cell and the number's or the date's text that show it (Run Command); a million values of
    // numbers hold about 150 MB so.
    static constexpr qint64 kValueCost = 160;
    // SQLite: the most a statement may take of SQLite's memory, less what its rows read so far hold of the
    // program's: a value within the bound fits with the room its making, a copy of it and its reading as
    // UTF-16 take (four times its length), a row of several such values does not, and no second row of one
    // is made once the first is held. The driver copies each row SQLite hands over before it is counted,
    // so SQLite's copy, the driver's and the rows held stay within twice this.
    static constexpr qint64 kStatementMemory = 4 * kValueBytes;
    static QString tooLargeText();

private:
    friend class TypedResultBudget;
    Connection &begin(const QString &sql);
    // SQLite: bounds SQLite's memory for the rest of the running statement, whose rows read so far hold
    // `held` bytes of the program's.
    void resultHolds(qint64 held);
    // Ends the statement; a failure to end it cleanly closes the connection, so that nothing it held stays.
    void end(bool ok);
    // Ends a failed statement and throws its error: the time limit's own words where the limit cut it.
    [[noreturn]] void failed(std::exception_ptr error);
    void open();
    void close();

    Connection &m_main;
    TypedSqlMode m_mode;
    std::unique_ptr<typedsql::StatementClock> m_clock; // SQLite: the running statement's time limit
    std::unique_ptr<Connection> m_admin; // PostgreSQL: the connection that made the session's role
    std::unique_ptr<Connection> m_conn;
    std::unique_ptr<Transaction> m_tx;
    QString m_role;
};

// Counts the values of a typed statement's result as they are read, a row in the bytes the database sent
// (UTF-8 for a text) and the rows together in what the program holds for them (kValueCost a value, and a
// text's characters), and stops it (AppError, in TypedSqlSession::tooLargeText's words) at a row or a total
// past the session's bounds. On PostgreSQL the statement is cancelled there first, so that the rows past the
// bound are not made and sent only to be thrown away (until the time limit). On SQLite what the rows hold
// narrows what SQLite may take for the rows still to come (kStatementMemory).
class TypedResultBudget {
public:
    explicit TypedResultBudget(TypedSqlSession &session) : m_session(session) {}
    void count(const QVariant &value);
    // The values counted from now on are of the row just read. On SQLite a row whose values the driver
    // could not copy for want of memory (the statement's bound) is refused here: it holds empty values.
    void nextRow();

private:
    TypedSqlSession &m_session;
    qint64 m_used = 0;
    qint64 m_row = 0;
};

// Opens a session for typed statements of that mode; AppError says what the administrator must grant.
std::unique_ptr<TypedSqlSession> openTypedSqlSession(Connection &main, TypedSqlMode mode);

// The group role whose rights a PostgreSQL database's typed statements of that mode have.
QString typedSqlRoleName(const QString &databaseName, TypedSqlMode mode);

} // namespace drav
