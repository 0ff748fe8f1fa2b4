#include "core/settings/TypedSettings.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunCatalogue.h"
#include "core/settings/TunRegistration.h"
#include "core/util/SettingsCache.h"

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
    if (std::optional<QString> atSave = SettingsAtSave::read(code)) {
        if (notes) *notes << code;
        return *atSave;
    }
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

namespace {

thread_local SettingsAtSave *openAtSave = nullptr;

} // namespace

SettingsAtSave::SettingsAtSave(Connection &conn)
    : m_conn(conn), m_outer(openAtSave),
      m_reading(m_outer && &m_outer->m_conn == &conn ? m_outer->m_reading : this)
{
    openAtSave = this;
}

SettingsAtSave::~SettingsAtSave()
{
    openAtSave = m_outer;
}

std::optional<QString> SettingsAtSave::read(const QString &code)
{
    if (!openAtSave) return std::nullopt;
    SettingsAtSave *scope = openAtSave->m_reading;
    // The whole table in one statement at the save's first read: a save reads many codes.
    if (!scope->m_loaded) {
        try {
            scope->m_stored = storedSettings(scope->m_conn);
        } catch (const AppError &) {
            // A database that cannot answer is met by the save's own statements, which say so in its words.
        }
        scope->m_loaded = true;
    }
    const auto it = scope->m_stored.constFind(SettingsCache::key(code));
    if (it != scope->m_stored.constEnd()) return *it;
    return app().tun.value(code, catalogueDefault(code).value_or(QString()));
}

} // namespace drav
