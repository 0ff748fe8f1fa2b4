#include "core/settings/InstallSettings.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/util/FileWriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <functional>
#include <optional>

namespace drav {

namespace {

const QString kKeyEntry = QStringLiteral("maintenance/key");

// Only a file is made private: a folder standing in its place keeps its mode (0600 would shut its owner out).
void makePrivate(const QString &file)
{
    if (QFileInfo(file).isFile())
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Something other than a file where the file goes (a folder of its name) holds no settings and cannot be
// replaced by one: said with its path, and nothing changed in it.
std::optional<FileMade> notAFile(const QString &file)
{
    const QFileInfo at(file);
    if (!at.exists() || at.isFile()) return std::nullopt;
    return FileMade{false,
                    QStringLiteral("The settings file of this PC, %1, cannot be written: a %2 of that name "
                                   "stands in its place. Move it away or rename it (nothing in it has been "
                                   "changed), then try again.")
                        .arg(QDir::toNativeSeparators(file),
                             at.isDir() ? QStringLiteral("folder") : QStringLiteral("special file"))};
}

// Every entry of the file; as text to compare what was read back with what was written, since a number
// written reads back as its digits.
QVariantMap entriesOf(const QSettings &ini, bool asText)
{
    QVariantMap entries;
    for (const QString &key : ini.allKeys()) {
        const QVariant v = ini.value(key);
        const bool list = v.typeId() == QMetaType::QStringList;
        entries.insert(key, !asText ? v
                            : list  ? QVariant(v.toStringList().join(QChar(0)))
                                    : QVariant(v.toString()));
    }
    return entries;
}

bool endsItsLastLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    if (f.size() == 0) return true;
    return f.seek(f.size() - 1) && f.read(1) == "\n";
}

// The file rewritten with the change: into a private part file beside it, which replaces it only once it is
// read back whole, since the settings writer says nothing of a write cut short (a full disk). The part is
// read under a name never opened before, so what is read is what reached the disk, not what was kept in
// memory.
FileMade rewriteIni(const QString &file, const std::function<void(QSettings &)> &change)
{
    if (const std::optional<FileMade> refused = notAFile(file)) return *refused;
    QVariantMap wanted;
    if (QFile::exists(file)) {
        makePrivate(file);
        wanted = entriesOf(QSettings(file, QSettings::IniFormat), false);
    }
    const QString written =
        partFilePath(file) + QString::number(QRandomGenerator::system()->generate64(), 36);
    const QString readBack = written + QStringLiteral(".read");
    if (const FileMade made = makeEmptyPrivateFile(written); !made)
        return {false, QStringLiteral("The file %1 could not be written: %2").arg(file, made.why)};
    const FileMade cutShort{false, fileDiskFullText(file)};
    {
        QSettings ini(written, QSettings::IniFormat);
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
            ini.setValue(it.key(), it.value());
        change(ini);
        wanted = entriesOf(ini, true);
        ini.sync();
        if (ini.status() != QSettings::NoError) {
            QFile::remove(written);
            return cutShort;
        }
    }
    if (!QFile::rename(written, readBack)) {
        QFile::remove(written);
        return cutShort;
    }
    // The settings writer ends its last line: a file without that end was cut short, even where what is
    // left reads back as every entry.
    if (entriesOf(QSettings(readBack, QSettings::IniFormat), true) != wanted || !endsItsLastLine(readBack)) {
        QFile::remove(readBack);
        return cutShort;
    }
    if (!replaceWithPart(readBack, file))
        return {false, QStringLiteral("The file %1 could not be replaced.").arg(file)};
    return {true, {}};
}

// The file is private before a secret is written into it, and the part that replaces it is made private.
FileMade writeEntry(const QString &file, const QString &key, const QVariant &value)
{
    return rewriteIni(file, [&](QSettings &ini) { ini.setValue(key, value); });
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
    if (const FileMade made = writeEntry(path(), key, value); !made) throw AppError(ErrGeneral, made.why);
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
    if (const FileMade made = rewriteIni(file, [&](QSettings &ini) { ini.remove(key); }); !made)
        throw AppError(ErrGeneral, made.why);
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
