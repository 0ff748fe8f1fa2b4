# Amounts in words, number and date formats (`fmtDateVal`), printer codes, text procedures.
list(APPEND DRAV_LOGIC_SOURCES
  src/core/format/AmountWords.cpp
  src/core/format/NumberFormat.cpp
  src/core/format/PrintCodes.cpp
  src/core/format/TextProcs.cpp
)
