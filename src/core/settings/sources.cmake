# Settings: the settings store (`settingValue`, `setSettingValue`), the settings catalogue, how a setting is
# read (`TypedSettings`: `settingOn`, `settingText`, the catalogue's default) and the named readers beside each
# catalogue list (`CommonSettings`: `hospitalLinkOn()`, `lakhGrouping()`, …; `SaleSettings`, `ItemSettings`,
# `AccountSettings`), default data (with the item columns of the two sale bill layouts), the one row of billing
# defaults `dravsetvars` written whole (`BillingDefaults`) and the lines a refusal adds to name the window where
# a missing default is set; the installation's settings that exist before any database (`InstallSettings`,
# dravolin.ini in the application folder, mode 0600), where registration moves a secret it finds in the database.
list(APPEND DRAV_LOGIC_SOURCES
  src/core/settings/AccountSettings.cpp
  src/core/settings/BillingDefaults.cpp
  src/core/settings/CommonSettings.cpp
  src/core/settings/DefaultData.cpp
  src/core/settings/InstallSettings.cpp
  src/core/settings/ItemSettings.cpp
  src/core/settings/MandatoryFields.cpp
  src/core/settings/NumberSettings.cpp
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
