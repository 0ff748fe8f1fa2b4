# The database layer: `Connection` (SQLite or PostgreSQL; it knows no prompt: its idle callbacks, which the
# prompt service registers, show the messages held back during a save; a lost server session, a full disk and
# another computer's long write lock are told apart as a `DbFailure` of the `DbError`, which `runSave` tells in
# plain words (after a full disk the SQLite log is copied into the file and cut to nothing, so that it does not
# take the space freed for the saves), and a damaged SQLite file is told in words of its own
# (`SqliteFailure.h`); the shared
# connection, set reconnecting by the start routine, opens a new session at the next statement outside a
# transaction, in `ConnectionReopen`; the hold on writes until the file's check has passed, which keeps the
# saves in the write-ahead log and out of the file and does what waits for the first write before it starts,
# in `WriteHold`, the connection's side of it in `ConnectionWriteHold`), `Transaction`, `Recordset`, the SQL `Dialect` (with `sqlIIf` and condition
# building), the schema registry types, the table builder, the read and write doors (`openRecordset`,
# `execQuery`, lookups, `chkTableExists`, the row writer `writeTableRow` with its statement plans (an amount is
# stored at its column's declared places, halves away from zero, on both kinds), and `insertRows` in `RowBatch`
# for several rows in one statement), query and error logs, the statement observer (`StatementObserver`: slow
# and failed statements kept in COMM_LONG_Query on PostgreSQL over the logs' own connection, with a clock tests
# can replace; while "Query Analyzer" is on, every statement and setting look-up kept in vunQueryAnalyse under
# the session code, read back per session by the analyser), type-ahead search, connections through a data source
# name (a PostgreSQL service), the first statement of a typed text (`StatementText`: quotes, dollar quotes and
# comments read as each kind reads them), the sessions of typed statements (`TypedSqlSession`: on PostgreSQL a
# log-on role of its own in the database's group, short timeouts, no lock kept past a statement; secret columns
# and settings rows fenced on both kinds; on both kinds a time limit, a few seconds for a statement that may
# change rows, no FOR UPDATE or FOR SHARE, and one bound on a row and on the result, in the bytes the database
# sends, kept before a row is held: PostgreSQL's server measures each row, SQLite's values are bounded as they
# are made); the connection files of the application folder (`ConnectionFile`:
# "DRAVCONN.txt", the hospital's "VEZERE.txt", the export's "fromdb.txt") and the pgpass file beside them;
# `blankAsText` (`BoundText.h`): a text bound against COALESCE(column, '') is bound as '', never Null; a check of
# the process's own over what each SQLite statement writes, asked by every connection's authorizer before its
# own, and the homes' scopes on the thread (`StatementGuard`: the tests' guard of the kept stock figures).
list(APPEND DRAV_LOGIC_SOURCES
  src/core/db/Connection.cpp
  src/core/db/ConnectionReopen.cpp
  src/core/db/ConnectionWriteHold.cpp
  src/core/db/WriteHold.cpp
  src/core/db/ConnectionFile.cpp
  src/core/db/Criterion.cpp
  src/core/db/DbAccess.cpp
  src/core/db/DbKind.cpp
  src/core/db/DeclaredColumns.cpp
  src/core/db/DsnConnection.cpp
  src/core/db/FittedValue.cpp
  src/core/db/Dialect.cpp
  src/core/db/QueryLog.cpp
  src/core/db/Recordset.cpp
  src/core/db/SpillingReads.cpp
  src/core/db/UnboundedStatements.cpp
  src/core/db/StatementText.cpp
  src/core/db/RecordsetSearch.cpp
  src/core/db/RowWriter.cpp
  src/core/db/SchemaTypes.cpp
  src/core/db/StatementGuard.cpp
  src/core/db/StatementObserver.cpp
  src/core/db/TableBuilder.cpp
  src/core/db/TypedSqlConnection.cpp
  src/core/db/TypedSqlRoles.cpp
  src/core/db/TypedSqlSqlite.cpp
)
