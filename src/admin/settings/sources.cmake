# Settings tools: the settings screen's catalogue, the edit lock, running counters, the settings file,
# mail, message tags and the bill history.
list(APPEND DRAV_LOGIC_SOURCES
  src/admin/settings/BillImport.cpp
  src/admin/settings/BillVersions.cpp
  src/admin/settings/EditLock.cpp
  src/admin/settings/MailKeyring.cpp
  src/admin/settings/MailSend.cpp
  src/admin/settings/MailSettings.cpp
  src/admin/settings/MessageTags.cpp
  src/admin/settings/RunningCounters.cpp
  src/admin/settings/SettingsScreen.cpp
  src/admin/settings/SettingsXml.cpp
)
