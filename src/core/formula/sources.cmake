# Template formulas: the layout templates evaluated (`Formula`), their argument slots (`DynFunc`) and their
# queries in a session for typed statements (`TemplateQuery`).
list(APPEND DRAV_LOGIC_SOURCES
  src/core/formula/DynFunc.cpp
  src/core/formula/Formula.cpp
  src/core/formula/TemplateQuery.cpp
)
