# Here and in src/hospital/forms: a panel's own item rates (`panelitemrate`: load by group, -1 fill, import from
# another panel by item code, checked save in one transaction, menu right at save), panel item discounts
# (`PANELTR`: replaced per item in one transaction), the manager's patient-name update from the hospital (one
# transaction); their forms (`PanelRateForm`, `ItemListForm`/`PanelDiscountForm`, `PatientNameUpdateForm`).
list(APPEND DRAV_LOGIC_SOURCES
  src/hospital/panels/PanelItemRates.cpp
  src/hospital/panels/PanelItemDiscounts.cpp
  src/hospital/panels/PatientNameUpdate.cpp
)
