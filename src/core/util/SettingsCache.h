#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace drav {

// One cached setting.
struct Syprop {
    QString varname; // the code as registered
    QString varcap;  // its description
    QString varval;  // its value
};

// Each PC's copy of the settings: codes match ignoring case and surrounding blanks.
class SettingsCache {
public:
    bool isEmpty() const { return m_items.isEmpty(); }
    void clear() { m_items.clear(); }
    void put(const Syprop &prop) { m_items.insert(key(prop.varname), prop); }
    const Syprop *find(const QString &code) const
    {
        const auto it = m_items.constFind(key(code));
        return it == m_items.constEnd() ? nullptr : &*it;
    }
    // The cached value, or the default when the code is not there.
    QString value(const QString &code, const QString &def = {}) const
    {
        const Syprop *p = find(code);
        return p ? p->varval : def;
    }
    static QString key(const QString &code) { return code.trimmed().toLower(); }
    int size() const { return int(m_items.size()); }

private:
    QHash<QString, Syprop> m_items;
};

// Settings whose value is never shown, exported, cached in clear or read by templates (the old password
// settings: passwords live as hashes with the users). Here, below the database, because the database's own
// guard of the settings' table keeps their rows out of sight too.
inline const QStringList &secretSettingCodes() // in small letters
{
    static const QStringList codes = {QStringLiteral("sypass"), QStringLiteral("symanpass")};
    return codes;
}

inline bool isSecretSetting(const QString &code)
{
    return secretSettingCodes().contains(SettingsCache::key(code));
}

} // namespace drav
