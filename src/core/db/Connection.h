#pragma once

#include "core/db/DbKind.h"
#include "core/db/Dialect.h"
#include "core/db/SchemaTypes.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QSqlError;

namespace drav {

class DbError;
class WriteGate;
class WriteHold;

// The outcome of one statement: its rows (read with next and value) and the rows it changed. The statement is
// finished when the result goes out of scope.
//
// A PostgreSQL result is streamed: another statement on the same connection throws its unread rows away.
// So reading on after another statement ran throws there instead of ending short: read the rows first, then
// look things up. SQLite keeps the rows, and throws the same only where strict reads are on (the tests), so
// that its tests find what would fail on a server.
class SqlResult {
public:
    explicit SqlResult(std::shared_ptr<QSqlQuery> query, std::shared_ptr<const quint64> statementSerial = {})
        : m_query(std::move(query)), m_serial(std::move(statementSerial)),
          m_mySerial(m_serial ? *m_serial : 0)
    {
    }
    SqlResult(SqlResult &&) = default;
    SqlResult &operator=(SqlResult &&) = default;
    ~SqlResult() { finish(); }
    bool next();
    QVariant value(int i) const { return m_query->value(i); }
    QSqlRecord record() const { return m_query->record(); }
    int numRowsAffected() const { return m_query->numRowsAffected(); }
    // The driver's own handle of the statement (an SQLite statement, a PostgreSQL result), for the reader
    // of what the database declares of its columns (core/db/DeclaredColumns.h).
    QVariant driverHandle() const;
    void finish()
    {
        if (m_query) m_query->finish();
    }

private:
    std::shared_ptr<QSqlQuery> m_query;
    std::shared_ptr<const quint64> m_serial; // the connection's count of statements run
    quint64 m_mySerial = 0;
    bool m_done = false;
};

// One open database: an SQLite file (WAL, busy timeout, foreign keys) or a PostgreSQL session
// (statement timeout 400 s, the machine's time zone). The kind belongs to the connection.
class Connection {
public:
    // Reading a result on after another statement ran on its connection throws on SQLite too (see SqlResult).
    static void setStrictResultReads(bool on);
    // Opens the database named by the connection text; throws AppError when it cannot.
    static std::unique_ptr<Connection> open(const ConnectionSpec &connSpec);
    // The same with a PostgreSQL password handed to the driver alone: it never enters the connection text,
    // and stays in memory only for sibling connections.
    static std::unique_ptr<Connection> open(const ConnectionSpec &connSpec, const QString &password);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const ConnectionSpec &connSpec() const { return m_spec; }
    DbKind kind() const { return m_spec.kind; }
    bool isSqliteDb() const { return m_spec.kind == DbKind::Sqlite; }
    bool isPostgresDb() const { return m_spec.kind == DbKind::Postgres; }
    const Dialect &dialect() const { return m_dialect; }
    QSqlDatabase database() const;
    // The database's name: the file's base name, or the PostgreSQL database name.
    QString databaseName() const;

    // Runs one statement with its values bound in the order of its "?" marks. Throws DbError with the
    // driver's text on failure.
    SqlResult run(const QString &sql, const QVariantList &params = {});
    // Runs a statement and returns the rows it changed.
    int execute(const QString &sql, const QVariantList &params = {});
    // Forgets prepared statements; done after any change of the schema.
    void clearStatementCache();
    // The text of the statement being run (the last one run once it is done), for a check of SQLite's
    // authorizer (core/db/StatementGuard.h), which is told no text.
    const QString &statementText() const { return m_statementText; }

    // The shared connection of the program comes back by itself: once its server session was lost (a
    // restarted server, a session the server ended), the next statement outside a transaction opens a new
    // session, and a read or the start of a transaction that met the loss runs again on it. Off for other
    // connections: one whose session was changed after it opened (a read-only role) must not come back
    // without that change.
    void setReconnecting(bool on) { m_reconnects = on; }
    // True from a lost session until a new one is open.
    bool isLost() const { return m_lost; }
    // How long an SQLite statement waits for another computer's write lock (30 s unless set).
    void setBusyTimeout(int milliseconds);
    // Statements sent to the database through run and execute (transaction control included) since the
    // connection opened: the measure the save paths are held to.
    quint64 statementCount() const { return m_statementCount; }
    // How long the last outermost transaction held what it took, in nanoseconds: from the moment its BEGIN
    // returned (an SQLite IMMEDIATE transaction then holds the write lock) to the end of its COMMIT or
    // ROLLBACK. The measure of a save's locks the benchmarks give.
    qint64 lastTransactionNanos() const { return m_lastTransactionNanos; }

    // Transactions nest: the outermost is BEGIN (BEGIN IMMEDIATE on SQLite), inner ones savepoints.
    // Use the Transaction guard rather than these.
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    int transactionDepth() const { return m_depth; }
    bool inTransaction() const { return m_depth > 0; }
    // Runs once after the outermost transaction ends (commit or rollback); at once when none is open.
    void afterTransaction(std::function<void()> hook);
    // The write-ahead log's pages as SQLite's commit hook reports them: in the log since it last started
    // over, and written since this connection last copied it into the database.
    struct WalPages {
        int inLog = 0;
        qint64 sinceCopy = 0;
        std::atomic<int> *savesHeld = nullptr; // counts each commit while the file's check has not passed
    };

    // True while any connection of this process has a transaction open.
    static bool anyTransactionOpen();
    // Runs the callback each time the last open transaction of the process has ended, after that
    // transaction's own hooks (the prompt service shows the messages it held back during the save).
    static void addIdleCallback(std::function<void()> callback);

    // Whose tables this connection reaches: ours (Main, with this connection's work tables) or the hospital
    // or accounting product's (External). Names are checked against that section of the schema registry.
    TableScope tableScope() const { return m_tableScope; }
    void setTableScope(TableScope scope) { m_tableScope = scope; }

    // A second connection to the same database, for work that must not join this one's transaction. It
    // shares this one's hold on writes.
    std::unique_ptr<Connection> openSibling() const;

    // How the file's check stands, as the hold on its writes asks it.
    enum class FileCheck { Running, Passed, Refused };
    // Until the file's check has passed (SQLite only) the file itself is not written: what is saved goes into
    // the write-ahead log, which no connection of this program to the file copies into it (no checkpoint,
    // none when it closes) while `check` says Running or Refused. A save does not wait for the check (unless
    // the log has reached its bound, see `whenHeldLogFull`). Once it says Refused every write, and the commit
    // of a save already begun, is refused with what `refuse` throws; what was saved before stays in the log
    // alone. Connections opened on the file later (siblings or not) share the hold (`WriteHold`).
    void holdWrites(std::function<FileCheck()> check, std::function<void()> refuse);
    // True while the hold keeps the file unwritten: until its check has passed (false when writes were never
    // held).
    bool writesHeld() const;
    // The saves committed into the log while the file's check had not passed, by every connection of the
    // hold (0 when writes were never held).
    int savesHeld() const;
    // The statements the hold refused, on every connection of it: only writes to a file the check refused,
    // and copies of the log into the file before it passed.
    int heldWritesRefused() const;
    // Runs `then` once, before the first write of the hold starts (on this connection or another of it),
    // outside any transaction; at once when writes are not held or that write has been. A write `then`
    // makes goes through.
    void beforeTheFirstWrite(std::function<void()> then);
    // While the check runs and the log holds its bound (`WriteHold::setLogBound`), a save starting waits in
    // `wait` (a window showing the check) and goes on once the check has passed; without one, or when the
    // check still runs after it, the save is refused in words.
    void whenHeldLogFull(std::function<void()> wait);

    // The value as it is bound: dates as ISO text (NULL when missing), booleans as 1/0.
    static QVariant bindValue(const QVariant &value);

private:
    explicit Connection(ConnectionSpec connSpec);
    void connect();
    // The session's settings, run once the database is open (again).
    void setUpSession();
    // A new server session in place of a lost one; throws DbError (Unreachable) while the server does not
    // answer.
    void reopen();
    SqlResult runOnce(const QString &sql, const QVariantList &params);
    // The error of a failed statement, its failure told apart (a lost session is noted).
    DbError failed(const QSqlError &e, const QString &sql);
    std::shared_ptr<QSqlQuery> prepared(const QString &sql);
    // Runs a transaction statement (begin, commit, savepoints).
    void control(const QString &sql);
    void runHooks();
    void checkpointLater();
    void checkpointNow();
    // SQLite: after a statement refused for a full disk, once no transaction is open, the log is copied
    // into the file and cut to nothing, so that its pages are free for the next save (and the space a clerk
    // frees goes to the saves, not to the log's growth). Tried again before the next transaction until it
    // succeeds.
    void truncateLogIfDue();
    // The hold on the file's writes (`WriteHold`), its gate on this connection's handle.
    void installWriteGate(std::shared_ptr<WriteHold> hold, bool owns);
    // The hold of the file a new connection opens, when one holds it.
    void joinWriteHold();
    // Before each statement; once the check has passed, this connection's gate is taken away.
    void settleWriteHold();
    // Where a write starts outside a transaction: the hold is asked first (see `WriteHold::beforeWrite`).
    void askWriteHold();
    // Whether a statement outside a transaction is prepared afresh, for SQLite's authorizer to tell whether
    // it writes the file before it runs: while the gate is on.
    bool asksBeforeWrites() const;
    // After a failed statement: throws what the hold refused of it, when it did.
    void throwHoldRefusal();

    ConnectionSpec m_spec;
    QString m_password;
    Dialect m_dialect;
    QString m_name;
    int m_depth = 0;
    TableScope m_tableScope = TableScope::Main;
    std::vector<std::function<void()>> m_hooks;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_statements;
    QString m_statementText;
    quint64 m_statementCount = 0;
    qint64 m_transactionStart = 0; // steady clock, nanoseconds
    qint64 m_lastTransactionNanos = 0;
    // Bumped by every statement; a result being read compares it with its own (see SqlResult).
    std::shared_ptr<quint64> m_statementSerial = std::make_shared<quint64>(0);
    bool m_checkpointQueued = false;
    bool m_logTruncateDue = false;
    bool m_truncatingLog = false;
    bool m_reconnects = false;
    bool m_lost = false;
    int m_busyTimeout = 30000;
    std::unique_ptr<WalPages> m_walPages = std::make_unique<WalPages>();
    int m_walPageBytes = 4096;
    std::shared_ptr<int> m_alive =
        std::make_shared<int>(0);           // lets a queued checkpoint see the connection went
    std::unique_ptr<WriteGate> m_writeGate; // set while writes are or were held
};

// Rolls back unless told to commit; nested guards are savepoints.
class Transaction {
public:
    explicit Transaction(Connection &conn);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();
    void rollback();
    Connection &connection() const { return m_conn; }

private:
    Connection &m_conn;
    bool m_open = true;
};

} // namespace drav
