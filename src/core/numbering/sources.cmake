# Document and voucher codes (a used-up voucher series goes on in the one XX series that every series shares,
# each XX code drawn under the XX series' own lock), the transaction codes (`TxCode` with its one table of
# stored texts).
list(APPEND DRAV_LOGIC_SOURCES
  src/core/numbering/Counters.cpp
  src/core/numbering/DocNo.cpp
  src/core/numbering/DocumentActions.cpp
  src/core/numbering/NextCode.cpp
  src/core/numbering/PatientNo.cpp
  src/core/numbering/SeriesLock.cpp
  src/core/numbering/TxCode.cpp
  src/core/numbering/VoucherCode.cpp
)
