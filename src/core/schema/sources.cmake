# The schema registry, the login upgrade, keys and indexes, work tables and bill history.
list(APPEND DRAV_LOGIC_SOURCES
  src/core/schema/SpecsBills.cpp
  src/core/schema/SpecsAccounts.cpp
  src/core/schema/SpecsLayouts.cpp
  src/core/schema/SpecsMasters.cpp
  src/core/schema/SpecsSettings.cpp
  src/core/schema/SpecsOrders.cpp
  src/core/schema/SpecsHospital.cpp
  src/core/schema/SchemaRegistry.cpp
  src/core/schema/SchemaIndexes.cpp
  src/core/schema/SchemaCatalogue.cpp
  src/core/schema/SchemaUpgrade.cpp
  src/core/schema/SchemaMark.cpp
  src/core/schema/WorkTables.cpp
  src/core/schema/BillHistory.cpp
  src/core/schema/IcodeLength.cpp
  src/core/schema/IndexTools.cpp
  src/core/schema/BillCopies.cpp
  src/core/schema/CodeTags.cpp
)
