# Settings tools: the settings screen's catalogue, the edit lock, running counters, the settings file,
# mail, message tags and the bill history.
# Here and in src/admin/forms/Settings*, Mail*, BillHistory*: the settings tools: the sale and purchase settings
# screen's bound controls and print formats (`SettingsScreen`), the edit lock (`MasterSettings`), the running
# counters, the settings file (`SettingsXml`: export of the system tables, import of allow-listed tables, one
# transaction per table), the mail account (`MAILSEND`, its password in the desktop's Secret Service through
# libsecret, `MailKeyring`, else in `dravolin.ini`, the settings window saying which) and sending over SMTP with
# TLS on `QSslSocket` (`MailSend`: a Message-ID and Date, a text and an HTML body as multipart/alternative), the
# message tags, the modified-bill history and a bill's versions (`BillVersions`); their windows, the bill forms'
# settings hub and the windows the bill forms ask for by name (`installSettingsForms`, through the named-form
# door); the mandatory panel of a kind of sale is `core/settings/MandatoryFields`; "Import Bill in Zu"
# (`BillImport`: the settings file's bills, payments, patients and bill items added to the hospital product's
# database in one transaction, other tables refused).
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
