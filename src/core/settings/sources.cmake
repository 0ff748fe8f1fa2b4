list(APPEND DRAV_LOGIC_SOURCES
  src/core/settings/AccountSettings.cpp
  src/core/settings/BillingDefaults.cpp
  src/core/settings/CommonSettings.cpp
  src/core/settings/DefaultData.cpp
  src/core/settings/ItemSettings.cpp
  src/core/settings/MandatoryFields.cpp
  src/core/settings/SaleSettings.cpp
  src/core/settings/SettingsStore.cpp
  src/core/settings/TunCatalogue.cpp
  src/core/settings/TunCatalogueAccounts.cpp
  src/core/settings/TunCatalogueGeneral.cpp
  src/core/settings/TunCatalogueItems.cpp
  src/core/settings/TunCatalogueSale.cpp
  src/core/settings/TunRegistration.cpp
  src/core/settings/TypedSettings.cpp
)
