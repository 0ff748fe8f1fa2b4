list(APPEND DRAV_LOGIC_SOURCES
  src/hospital/indents/Indent.cpp
  src/hospital/indents/IndentCancel.cpp
  src/hospital/indents/LabComments.cpp
  src/hospital/indents/LinkedStoreBatches.cpp
  src/hospital/indents/PendingIndents.cpp
  src/hospital/indents/ReceiptSearch.cpp
  src/hospital/indents/RoomBoard.cpp
  src/hospital/indents/StoreBatches.cpp
)
