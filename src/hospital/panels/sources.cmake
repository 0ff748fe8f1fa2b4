list(APPEND DRAV_LOGIC_SOURCES
  src/hospital/panels/PanelItemRates.cpp
  src/hospital/panels/PanelItemDiscounts.cpp
  src/hospital/panels/PatientNameUpdate.cpp
)
