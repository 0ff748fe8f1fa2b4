list(APPEND DRAV_LOGIC_SOURCES
  src/hospital/rates/RateTables.cpp
  src/hospital/rates/RateLookups.cpp
  src/hospital/rates/PanelDiscounts.cpp
  src/hospital/rates/ServiceRateEngine.cpp
  src/hospital/rates/ServiceRateStages.cpp
  src/hospital/rates/ServiceRateClassStages.cpp
)
