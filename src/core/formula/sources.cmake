list(APPEND DRAV_LOGIC_SOURCES
  src/core/formula/DynFunc.cpp
  src/core/formula/Formula.cpp
  src/core/formula/TemplateQuery.cpp
)
