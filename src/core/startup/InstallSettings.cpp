#include "core/startup/InstallSettings.h"

#include "core/AppState.h"

#include <QFile>
#include <QSettings>

namespace drav {

QString InstallSettings::path() { return appFolder() + QStringLiteral("/dravolin.ini"); }

InstallSettings InstallSettings::load()
{
    InstallSettings s;
    const QString file = path();
    if (QFile::exists(file)) {
        // Whoever wrote it, it holds secrets: keep it private.
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QSettings ini(file, QSettings::IniFormat);
    s.managerName = ini.value(QStringLiteral("manager/user"), defaultManagerName()).toString();
    s.managerPassword = ini.value(QStringLiteral("manager/password"), defaultManagerPassword()).toString();
    s.maintenanceKey = ini.value(QStringLiteral("maintenance/key"), defaultMaintenanceKey()).toInt();
    return s;
}

} // namespace drav
