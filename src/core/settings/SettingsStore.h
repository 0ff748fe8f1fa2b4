#pragma once

#include "core/Outcome.h"
#include "core/db/Recordset.h"
#include "core/util/SettingsCache.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace drav {

class Connection;

// The settings store over table systun and the PC's cache (app().tun). Codes match ignoring case and
// surrounding blanks everywhere; reads are answered from the cache and never touch the database.

// The cached value of the setting, or `def` when it is not registered. A note list, when given, gathers
// every code read through it (a form collects the codes of its settings grid so).
QString settingValue(const QString &code, const QString &def = {}, QStringList *notes = nullptr);
// The value stored in another database's systun (a company or year database); `def` when it has no row,
// an empty text when the row's value is Null. The cache is not consulted.
QString settingValueFrom(Connection &conn, const QString &code, const QString &def = {});

// The value the setting's row holds now, or nothing when systun has no row of the code (an empty text for
// a Null value and for a secret). The cache is not consulted.
std::optional<QString> storedSettingValue(Connection &conn, const QString &code);

// Every setting's value as systun holds it now, by its code as the cache keys it (SettingsCache::key); of a
// code stored twice, the row the log-on keeps. Secrets read as empty texts. The cache is not consulted.
QHash<QString, QString> storedSettings(Connection &conn);

// Writes the value (Null as an empty text) to the setting's row, bound, and updates the cache at once.
// Throws AppError for a code that is not registered or that is a secret, and on a database failure (the
// cache then keeps its old value). Inside a transaction the cache is re-read from the row when the
// transaction ends, so a rollback does not leave the cache ahead of the database.
void setSettingValue(const QString &code, const QVariant &value, Connection *conn = nullptr);

// One edited value of the settings grid.
struct TunEdit {
    QString code;
    QString value;
};
// Saves a batch of edits through setSettingValue in one transaction (all or none), then reloads the cache.
void saveTunEdits(const QList<TunEdit> &edits, Connection *conn = nullptr);

// The rows the settings grid shows (code, descr, value) ordered by description, secrets left out:
// every setting, those whose code matches a LIKE pattern, or those of a list of codes.
struct TunFilter {
    QString likePattern;
    QStringList codes;
};
Recordset settingsGridRows(const TunFilter &filter = {}, Connection *conn = nullptr);

// Empties and refills the cache from systun, then runs the after-load hook (the page settings). A code stored
// twice (apart from case or blanks) is offered for reset: the outcome asks "The following code is repeated
// in System Tunning (...). Do you want to reset." (one code at a time) and, called again with Yes, its extra
// rows are deleted; the row read first stays, so the cache already holds what remains. The forms that load
// the settings for a person (the log-on, the settings screen, a settings import) run it asking; a reload
// inside other work refills the cache and leaves the offer to them.
Outcome loadTunVars(Connection *conn = nullptr, const Answers &answers = {});
// The reload inside other work: refills the cache as loadTunVars does and leaves the offer of a repeated
// code to the forms that load the settings for a person (the row read first is the one in the cache).
void reloadTunVars(Connection *conn = nullptr);
// The settings that change what a document does while it is typed: the order batches are offered in
// ("syslifodate") and bill-wise adjustment ("sylmadjst"). A window reads them again from systun at its Add,
// so a change made on another PC holds from the next document here, not only from the next log-on. A code
// with no row keeps what the cache holds.
const QStringList &documentSettingCodes();
void rereadDocumentSettings(Connection &conn);

// The report engine hands its reader of the page settings; loadTunVars runs it after every load.
void setAfterTunLoad(std::function<void()> hook);

// True when the cache holds the code.
bool chkTunCode(const QString &code);

// True when the logged-on user passes the manager gate (isManager: Manager and Admin). A logic step that
// refuses for want of it returns or throws managerOnlyText(); a form that only gates shows it
// (ui/dialogs/ManagerGate.h).
bool chkManager();
// "You need Manager password to access this option".
QString managerOnlyText();

} // namespace drav
