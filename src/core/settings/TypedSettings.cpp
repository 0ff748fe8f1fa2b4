#include "core/settings/TypedSettings.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunCatalogue.h"
#include "core/settings/TunRegistration.h"
#include "core/util/SettingsCache.h"

#include <QHash>

namespace drav {

namespace {

const QHash<QString, QString> &catalogueDefaults()
{
    static const QHash<QString, QString> defaults = [] {
        QHash<QString, QString> d;
        for (const TunCatalogueList &list : tunCatalogue()) {
            for (const QString &record : list.records()) {
                const TunRecord r = parseTunRecord(record);
                // Registration keeps the first list's row for a code: so does its default.
                const QString key = SettingsCache::key(r.code);
                if (!d.contains(key)) d.insert(key, r.value);
            }
        }
        return d;
    }();
    return defaults;
}

// Codes the program reads but the catalogue never registers, whose value has always been taken as other
// than an empty text when no row holds it.
const QHash<QString, QString> &unregisteredDefaults()
{
    static const QHash<QString, QString> defaults = {
        {QStringLiteral("syisntcatat"), QStringLiteral("Y")},
        {QStringLiteral("syipdef"), QStringLiteral("PURC")},
        {QStringLiteral("syppamtmul"), QStringLiteral("1")},
        {QStringLiteral("sylmcacode"), QStringLiteral("Y")},
        {QStringLiteral("sypuaddexcs"), QStringLiteral("Y")},
        {QStringLiteral("sydisc"), QStringLiteral("0")},
        {QStringLiteral("syissavebill"), QStringLiteral("N")},
        {QStringLiteral("sydailrsop"), QStringLiteral("N")},
        {QStringLiteral("syopnumfmt"), QStringLiteral("YYMMDDXXX")},
        {QStringLiteral("ssnocap"), QStringLiteral("Aadhar No")},
        {QStringLiteral("sybwoppcale"), QStringLiteral("PCA")},
        {QStringLiteral("sybwippcale"), QStringLiteral("PCA")},
    };
    return defaults;
}

} // namespace

std::optional<QString> catalogueDefault(const QString &code)
{
    const QString key = SettingsCache::key(code);
    const auto &d = catalogueDefaults();
    if (const auto it = d.constFind(key); it != d.constEnd()) return *it;
    const auto &u = unregisteredDefaults();
    if (const auto it = u.constFind(key); it != u.constEnd()) return *it;
    return std::nullopt;
}

QString settingText(const QString &code, QStringList *notes)
{
    return settingValue(code, catalogueDefault(code).value_or(QString()), notes);
}

bool settingOn(const QString &code)
{
    return isYes(settingText(code));
}

QString settingTextUntraced(const QString &code)
{
    return app().tun.value(code, catalogueDefault(code).value_or(QString()));
}

QString settingTextFrom(Connection &conn, const QString &code)
{
    return settingValueFrom(conn, code, catalogueDefault(code).value_or(QString()));
}

bool settingOnFrom(Connection &conn, const QString &code)
{
    return isYes(settingTextFrom(conn, code));
}

} // namespace drav
