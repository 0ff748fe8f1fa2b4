#pragma once

#include <QString>

namespace drav {

// Settings that exist before any database: kept in dravolin.ini in the application folder (mode 0600),
// never in the database, a log or an export.
struct InstallSettings {
    QString managerName;          // the default manager account
    QString managerPassword;      // its initial password, changed at the manager's first log-on
    int maintenanceKey = 0;       // the administrator's key behind the maintenance codes
    QString errorReportUrl;       // where error reports are posted; empty: none are sent
    QString errorReportNamespace; // the error service's namespace

    static QString defaultManagerName() { return QStringLiteral("MANAGER"); }
    static QString defaultManagerPassword() { return QStringLiteral("MANAGER1"); }
    // Reads dravolin.ini from the application folder; missing manager values take their defaults. The
    // maintenance key is the installation's own: drawn at random and written there when it is missing.
    static InstallSettings load();
    static QString path();
};

} // namespace drav
