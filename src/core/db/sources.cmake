list(APPEND DRAV_LOGIC_SOURCES
  src/core/db/Connection.cpp
  src/core/db/Criterion.cpp
  src/core/db/DbAccess.cpp
  src/core/db/DbKind.cpp
  src/core/db/DsnConnection.cpp
  src/core/db/Dialect.cpp
  src/core/db/QueryLog.cpp
  src/core/db/Recordset.cpp
  src/core/db/SpillingReads.cpp
  src/core/db/StatementText.cpp
  src/core/db/RecordsetSearch.cpp
  src/core/db/RowWriter.cpp
  src/core/db/SchemaTypes.cpp
  src/core/db/StatementObserver.cpp
  src/core/db/TableBuilder.cpp
  src/core/db/TypedSqlConnection.cpp
)
