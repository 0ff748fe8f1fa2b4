#pragma once

#include <QString>
#include <QStringList>

namespace drav {

// Settings that exist before any database: kept in dravolin.ini in the application folder (mode 0600),
// never in the database, a log or an export.
struct InstallSettings {
    QString managerName;          // the default manager account
    QString managerPassword;      // its initial password, changed at the manager's first log-on
    QString oneTimePassword;      // drawn when a manager was restored on an existing database; empty: none
    int maintenanceKey = 0;       // the administrator's key behind the maintenance codes
    QString errorReportUrl;       // where error reports are posted; empty: none are sent
    QString errorReportNamespace; // the error service's namespace

    static QString defaultManagerName() { return QStringLiteral("MANAGER"); }
    static QString defaultManagerPassword() { return QStringLiteral("MANAGER1"); }
    // Reads dravolin.ini from the application folder; missing manager values take their defaults. The
    // maintenance key is the installation's own: drawn at random and written there when it is missing.
    static InstallSettings load();
    static QString path();
    // Writes one entry (the file made private first; it is created when missing). Throws AppError when the
    // file cannot be written, so a secret is never taken from the database without landing here.
    static void store(const QString &key, const QString &value);
    static QString value(const QString &key);
    // Removes one entry; throws AppError when the file cannot be written.
    static void remove(const QString &key);
    // The keys of the entries in a group ("mail"), with the group in front ("mail/password").
    static QStringList keys(const QString &group);
    static QString oneTimePasswordKey() { return QStringLiteral("manager/onetimepassword"); }

    // The initial passwords a manager logs on with before choosing one: the one-time password when one was
    // drawn, and the installation's initial password.
    QStringList initialPasswords() const;
};

} // namespace drav
