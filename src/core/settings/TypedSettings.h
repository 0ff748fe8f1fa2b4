#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace drav {

class Connection;

// How a setting is read: its value from the cache, or, when the code is not registered, the default its
// catalogue record gives (TunCatalogue*.cpp, the first list naming it, as registration takes it), so a code
// has one default wherever it is read. A flag is on when isYes of its value holds ("Y" or "True", any
// case, blanks around ignored). The named readers (CommonSettings.h, SaleSettings.h, ...) stand on these.

// The default the catalogue registers the code with; for the few codes read but never registered, the
// default their reading has always had; none for any other code.
std::optional<QString> catalogueDefault(const QString &code);
// The value, or the catalogue's default (an empty text for a code it does not register). A note list, when
// given, gathers every code read through it (a form collects the codes of its settings screen so).
QString settingText(const QString &code, QStringList *notes = nullptr);
// isYes of settingText: a code neither stored nor catalogued is off.
bool settingOn(const QString &code);
// settingText left out of the query trace: for the reads every formatted number makes, and the query log's
// own, which a traced read would flood or feed back into.
QString settingTextUntraced(const QString &code);

// The same read from another database's systun (the connection given, not the cache): its row's value,
// or the catalogue's default when it has no row.
QString settingTextFrom(Connection &conn, const QString &code);
bool settingOnFrom(Connection &conn, const QString &code);

// While a save runs, what it decides by is read as the database holds it now, not as the log-on read it:
// another PC may have changed a setting since. Inside the scope every settingText and settingOn on this
// thread (the named readers too) reads systun on the save's connection, as it stood at the save's first
// read; a code without a row, or a table the database cannot read, reads as the cache holds it (the
// catalogue's default when the cache lacks it too). The reads every formatted number makes
// (settingTextUntraced) stay on the cache. Each save's entry point opens one; a scope opened inside another
// on the same connection is the same save and reads what the outer one read (one reading of the table a
// save), one on another connection reads that connection's table.
class SettingsAtSave {
public:
    explicit SettingsAtSave(Connection &conn);
    ~SettingsAtSave();
    SettingsAtSave(const SettingsAtSave &) = delete;
    SettingsAtSave &operator=(const SettingsAtSave &) = delete;

    // The value the save reads: from the scope open on this thread, or nothing when none is.
    static std::optional<QString> read(const QString &code);

private:
    Connection &m_conn;
    SettingsAtSave *m_outer;
    SettingsAtSave *m_reading; // the outermost open scope on this connection, which holds the reading
    bool m_loaded = false;
    QHash<QString, QString> m_stored;
};

} // namespace drav
