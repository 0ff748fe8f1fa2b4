list(APPEND DRAV_LOGIC_SOURCES
  src/core/numbering/Counters.cpp
  src/core/numbering/DocNo.cpp
  src/core/numbering/NextCode.cpp
  src/core/numbering/PatientNo.cpp
  src/core/numbering/SeriesLock.cpp
  src/core/numbering/TxCode.cpp
  src/core/numbering/VoucherCode.cpp
)
