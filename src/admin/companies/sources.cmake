# The company list (its own SQLite file) and the making of a new company database.
list(APPEND DRAV_LOGIC_SOURCES
  src/admin/companies/CompanyCreate.cpp
  src/admin/companies/CompanyList.cpp
)
