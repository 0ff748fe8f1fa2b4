#include "core/settings/InstallSettings.h"

#include "core/AppError.h"
#include "core/AppState.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSettings>

namespace drav {

namespace {

const QString kKeyEntry = QStringLiteral("maintenance/key");

void makePrivate(const QString &file)
{
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The file is made private before a secret is written into it; the rewrite keeps its mode.
bool writeEntry(const QString &file, const QString &key, const QVariant &value)
{
    if (!QFile::exists(file)) {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) f.close();
    }
    makePrivate(file);
    QSettings ini(file, QSettings::IniFormat);
    ini.setValue(key, value);
    ini.sync();
    makePrivate(file);
    return ini.status() == QSettings::NoError;
}

int writeNewKey(const QString &file)
{
    const int key = int(QRandomGenerator::system()->bounded(100000, 1000000));
    writeEntry(file, kKeyEntry, key);
    return key;
}

} // namespace

void InstallSettings::store(const QString &key, const QString &value)
{
    if (!writeEntry(path(), key, value))
        throw AppError(ErrGeneral,
                       QStringLiteral("The file ") + path() + QStringLiteral(" could not be written."));
}

QString InstallSettings::value(const QString &key)
{
    const QString file = path();
    if (!QFile::exists(file)) return {};
    makePrivate(file);
    return QSettings(file, QSettings::IniFormat).value(key).toString();
}

void InstallSettings::remove(const QString &key)
{
    const QString file = path();
    if (!QFile::exists(file)) return;
    makePrivate(file);
    QSettings ini(file, QSettings::IniFormat);
    ini.remove(key);
    ini.sync();
    makePrivate(file);
    if (ini.status() != QSettings::NoError)
        throw AppError(ErrGeneral,
                       QStringLiteral("The file ") + file + QStringLiteral(" could not be written."));
}

QStringList InstallSettings::keys(const QString &group)
{
    const QString file = path();
    if (!QFile::exists(file)) return {};
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(group);
    QStringList out;
    for (const QString &k : ini.childKeys())
        out << group + QLatin1Char('/') + k;
    return out;
}

QStringList InstallSettings::initialPasswords() const
{
    QStringList out;
    if (!oneTimePassword.isEmpty()) out << oneTimePassword;
    out << managerPassword;
    return out;
}

QString InstallSettings::path()
{
    return appFolder() + QStringLiteral("/dravolin.ini");
}

InstallSettings InstallSettings::load()
{
    InstallSettings s;
    const QString file = path();
    // Whoever wrote it, it holds secrets: keep it private.
    if (QFile::exists(file)) makePrivate(file);
    int key = 0;
    {
        QSettings ini(file, QSettings::IniFormat);
        s.managerName = ini.value(QStringLiteral("manager/user"), defaultManagerName()).toString();
        s.managerPassword =
            ini.value(QStringLiteral("manager/password"), defaultManagerPassword()).toString();
        s.oneTimePassword = ini.value(oneTimePasswordKey()).toString();
        key = ini.value(kKeyEntry, 0).toInt();
        s.errorReportUrl = ini.value(QStringLiteral("errorreport/url")).toString().trimmed();
        s.errorReportNamespace =
            ini.value(QStringLiteral("errorreport/namespace"), QStringLiteral("http://tempuri.org/"))
                .toString();
    }
    s.maintenanceKey = key > 0 ? key : writeNewKey(file);
    return s;
}

} // namespace drav
