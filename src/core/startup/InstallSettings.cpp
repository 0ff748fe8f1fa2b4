/*
 * Loads the settings needed before a database is open from an ini file, and gives the installation
 * a random maintenance key when the file has no usable one. The file is narrowed to its owner
 * before it is read, and again around the writing of a key.
 */
#include "core/startup/InstallSettings.h"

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

// The file is made private before the key is written into it; the rewrite keeps its mode.
int writeNewKey(const QString &file)
{
    if (!QFile::exists(file)) {
        QFile f(file);
        // NewOnly refuses a file that has appeared since the test, so its contents are not
        // truncated.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) f.close();
    }
    makePrivate(file);
    // The upper bound is exclusive: keys run from 100000 to 999999, always six digits.
    const int key = int(QRandomGenerator::system()->bounded(100000, 1000000));
    QSettings ini(file, QSettings::IniFormat);
    ini.setValue(kKeyEntry, key);
    // Forces the write out now, so the mode set next applies to the file as rewritten.
    ini.sync();
    makePrivate(file);
    return key;
}

} // namespace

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
        // This reader is gone before writeNewKey opens the same file for writing.
        QSettings ini(file, QSettings::IniFormat);
        s.managerName = ini.value(QStringLiteral("manager/user"), defaultManagerName()).toString();
        s.managerPassword =
            ini.value(QStringLiteral("manager/password"), defaultManagerPassword()).toString();
        key = ini.value(kKeyEntry, 0).toInt();
        s.errorReportUrl = ini.value(QStringLiteral("errorreport/url")).toString().trimmed();
        s.errorReportNamespace =
            ini.value(QStringLiteral("errorreport/namespace"), QStringLiteral("http://tempuri.org/"))
                .toString();
    }
    // A missing, zero, negative or non-numeric entry counts as no key and is replaced; a positive
    // one is kept.
    s.maintenanceKey = key > 0 ? key : writeNewKey(file);
    return s;
}

} // namespace drav
