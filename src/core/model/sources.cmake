# Table models under the program's grids (Qt Core only).
# Table models under the grids (`GridModel`: lines with heading lines, per-cell looks as plain values, filled
# lazily from a recordset or from a text source that formats a cell only when it is read, as the registers' and
# the ledger's windows use it), the pick lists' type-ahead filter (`TypeAheadModel`, with a sampled index of
# every 50th row for long sorted lists) and the editable model over one registry table's rows found by their key
# (`KeyedTableModel`: each edited cell written at once through the row writer or a writer of the caller's, key
# and locked columns read-only); tested without widgets.
list(APPEND DRAV_LOGIC_SOURCES
  src/core/model/GridModel.cpp
  src/core/model/KeyedTableModel.cpp
  src/core/model/TypeAheadModel.cpp
)
